// The plug-in loader, the folder scan, requirements, the listing and start-up registration, with
// the test plug-ins built from fixtures/fixture.c.
#include "runtime/plugins/plugins.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/vm.h"
#include "runtime/errors.h"
#include "runtime/os/qmos.h"
#include "runtime/vfile.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that was never written gives an empty string, which is
// what the cases expecting an empty log compare against.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A scratch folder of plug-ins and the log that the fixtures write.
class Plugins : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place, so the template must be a writable array; the log path
  // goes out through QMP_TEST_LOG with overwrite on, so each test's fixtures write to that test's
  // own log.
  void SetUp() override {
    char tmpl[] = "/tmp/qmplugins_testXXXXXX";
    dir_ = mkdtemp(tmpl);
    log_ = dir_ + "/log.txt";
    setenv("QMP_TEST_LOG", log_.c_str(), 1);
    // Plug-ins are copied into this folder, and the tests expect the scans, which are given
    // folder_path(), to find them here.
    fs::create_directory(dir_ + "/plugins");
  }
  void TearDown() override {
    // Unloading before the folder is removed runs every plug-in's close while its file still
    // exists and leaves no loaded plug-in behind for the next test.
    plugin_unload_all();
    unsetenv("QMP_TEST_LOG");
    fs::remove_all(dir_);
  }
  // Copies fixture name.qmp into the plug-in folder as file (default: its own name).
  std::string place(const std::string& name, std::string file = "") {
    // The default keeps the fixture's own name; with a name given, e.g. place("good",
    // "other.qmp"), fixture good.qmp lands as plugins/other.qmp. copy_file throws if the target
    // already exists, so each name is placed once per test unless the earlier copy was removed.
    if (file.empty()) file = name + ".qmp";
    std::string to = dir_ + "/plugins/" + file;
    fs::copy_file(std::string(QMP_FIXTURE_DIR) + "/" + name + ".qmp", to);
    return to;
  }
  std::string folder_path() const { return dir_ + "/plugins/quillmere"; }
  std::string log() const { return read_file(log_); }
  int list_size() const {
    int n = 0;
    // Counts the loaded plug-ins by following next until it is null.
    for (qmPluginNode* p = plugin_list(); p; p = p->next) ++n;
    return n;
  }

  std::string dir_;
  std::string log_;
};

// Every failing load returns its code and leaves the handle null; where the plug-in was opened its
// close runs exactly once, as the log shows. A good plug-in renamed to other.qmp also fails with
// 1459, and the message names the file as placed.
TEST_F(Plugins, LoadFailuresGiveTheirCodeAndCloseOnce) {
  struct Case {
    const char* fixture;
    const char* file;
    int32_t code;
    const char* text;  // the message with its placeholder filled
    const char* log;   // what the plug-in saw
  };
  // clang-format off
  const Case cases[] = {
      {"good", "other.qmp", 1459, "Error loading plugin \"other.qmp\"!", "init good\nclose good\n"},
      {"newer", "", 1400, "This plugin requires at least Quillmere 5.1!", "init newer\nclose newer\n"},
      {"oddkind", "", 1483, "Plugin type not recognized! (400)", "init oddkind\nclose oddkind\n"},
      {"refuser", "", 1459, "Error loading plugin \"refuser.qmp\"!", "init refuser\nclose refuser\n"},
      {"noclose", "", 1459, "Error loading plugin \"noclose.qmp\"!", ""},
      {"halfvec", "", 1459, "Error loading plugin \"halfvec.qmp\"!", "init halfvec\nclose halfvec\n"},
      {"longname", "", 1459, "Error loading plugin \"longname.qmp\"!", "init longname\nclose longname\n"},
      {nullptr, "missing.qmp", 1459, "Error loading plugin \"missing.qmp\"!", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Labels each case by its file name, or by its fixture when the file name is empty.
    SCOPED_TRACE(c.file[0] ? c.file : c.fixture);
    // Clears the log so each case is checked against only its own entries.
    fs::remove(log_);
    // A null fixture means nothing is copied, so the path names a file that does not exist.
    std::string path = c.fixture ? place(c.fixture, c.file) : dir_ + "/plugins/" + c.file;
    uint32_t caps = 99;
    qmPluginHandle* handle = nullptr;
    // Each case's caps starts at 99; on failure only the code and the handle are checked.
    EXPECT_EQ(plugin_load(path.c_str(), &caps, &handle), c.code);
    EXPECT_EQ(handle, nullptr);
    char text[qm::ERR_TEXT_SIZE];
    // The expected text has the file name or version filled in, so err_get_text takes it from what
    // the failed load left behind.
    qm::err_get_text(c.code, text, sizeof text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(log(), c.log);
    // Removing the file lets a later case reuse its name without copy_file throwing.
    fs::remove(path);
  }
}

TEST_F(Plugins, LoadAndUnloadCallEachEntryOnce) {
  std::string path = place("good");
  uint32_t caps = 0;
  qmPluginHandle* handle = nullptr;
  ASSERT_EQ(plugin_load(path.c_str(), &caps, &handle), 0);
  // good declares only the library capability.
  EXPECT_EQ(caps, QMPLUGIN_CAP_LIBRARY);
  qmPluginEntry* e = plugin_get_info(handle);
  EXPECT_STREQ(e->info.name, "good");
  EXPECT_NE(e->entry[PLUGIN_EP_INIT_LIBRARY], nullptr);
  // The entry table is indexed by PLUGIN_EP_* constants; slots of kinds the plug-in did not
  // declare stay null.
  EXPECT_EQ(e->entry[PLUGIN_EP_DRAW_PATH], nullptr);  // a kind it did not declare
  plugin_unload(handle);
  // Load ran init once and unload ran close once, in that order.
  EXPECT_EQ(log(), "init good\nclose good\n");
}

TEST_F(Plugins, ScanLoadsPluginFilesOnceAndReportsFailures) {
  place("good");
  place("vec_a");
  place("newer");
  place("good", "notes.txt");
  fs::create_directory(dir_ + "/plugins/folder.qmp");
  // Only regular files are loaded: a link to one is, a pipe (whose opening would wait for a
  // writer) and a device are not.
  fs::create_directory(dir_ + "/elsewhere");
  fs::copy_file(std::string(QMP_FIXTURE_DIR) + "/vec_b.qmp", dir_ + "/elsewhere/vec_b.qmp");
  fs::create_symlink(dir_ + "/elsewhere/vec_b.qmp", dir_ + "/plugins/vec_b.qmp");
  fs::create_symlink("/dev/null", dir_ + "/plugins/device.qmp");
  const std::string pipe = dir_ + "/plugins/pipe.qmp";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Should the scan wait on the pipe, a writer sets it free (with bytes that are no library).
  std::atomic<bool> scanned{false}, pipe_opened{false};
  // A non-blocking open for writing on a FIFO fails while no reader has it open, so this open can
  // only succeed if the scan opened the pipe; pipe_opened records that, and the written bytes
  // release a scan that would otherwise block.
  std::thread writer([&] {
    while (!scanned) {
      int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        pipe_opened = true;
        (void)!write(fd, "junk", 4);
        close(fd);
      }
      // Polls every 20 ms until the main thread says both scans are over.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // Captures the progress lines of both scans together.
  testing::internal::CaptureStdout();
  plugin_load_directory(folder_path().c_str());
  plugin_load_directory(folder_path().c_str());  // everything already loaded is skipped
  std::string out = testing::internal::GetCapturedStdout();
  // Stops the writer only after both scans have returned.
  scanned = true;
  writer.join();
  EXPECT_FALSE(pipe_opened);
  // Files are taken in name order; notes.txt, the folder, the device and the pipe give no line at
  // all. The second scan retries only newer.qmp, because it failed and is not in the list.
  EXPECT_EQ(out,
            "Loading plugin good.qmp...done\n"
            "Loading plugin newer.qmp...failed\n"
            "(Reason: This plugin requires at least Quillmere 5.1!)\n"
            "Loading plugin vec_a.qmp...done\n"
            "Loading plugin vec_b.qmp...done\n"
            "Loading plugin newer.qmp...failed\n"
            "(Reason: This plugin requires at least Quillmere 5.1!)\n");
  // good, vec_a and vec_b are loaded; newer failed on both scans, and the list follows load order.
  ASSERT_EQ(list_size(), 3);
  EXPECT_STREQ(plugin_list()->file_name, "good.qmp");
  EXPECT_STREQ(plugin_list()->next->file_name, "vec_a.qmp");
  plugin_unload_all();
  EXPECT_EQ(list_size(), 0);
  // unload_all closes front to back, so the closes repeat the list order good, vec_a, vec_b.
  EXPECT_EQ(log(),
            "init good\ninit newer\nclose newer\ninit vec_a\ninit vec_b\ninit newer\n"
            "close newer\nclose good\nclose vec_a\nclose vec_b\n");
}

TEST_F(Plugins, SameNameInAnotherCaseIsSkipped) {
  // In name order Good.qmp comes before good.qmp, so it is the one loaded, and good.qmp is skipped
  // as the same name in another case.
  place("good", "Good.qmp");
  place("good");
  testing::internal::CaptureStdout();
  plugin_load_directory(folder_path().c_str());
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(list_size(), 1);
  EXPECT_STREQ(plugin_list()->file_name, "Good.qmp");
}

// Names match without regard to case, with or without .qmp. A plug-in passes when its version is
// higher, or equal with a revision at least as high, so good (2.0) meets 1.5 and 2.0 but not 2.1.
// Error 1494 leaves as its argument the file name with the required version, or the bare file name
// when no such plug-in is loaded.
TEST_F(Plugins, RequireComparesVersionThenRevision) {
  place("good");
  place("ver15");
  place("ver14");
  testing::internal::CaptureStdout();
  plugin_load_directory(folder_path().c_str());
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(list_size(), 3);
  struct Case {
    const char* name;
    int32_t version, revision, code;
    const char* arg;
  } cases[] = {
      {"good", 1, 5, 0, nullptr},  // 2.0 meets 1.5
      {"GOOD.QMP", 2, 0, 0, nullptr},
      {"ver15", 1, 5, 0, nullptr},
      {"ver14", 1, 5, 1494, "ver14.qmp 1.5"},
      {"good", 2, 1, 1494, "good.qmp 2.1"},
      {"absent", 0, 0, 1494, "absent.qmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plugin_require(c.name, c.version, c.revision), c.code);
    if (c.arg) {
      EXPECT_STREQ(qm::err_context().string_arg, c.arg);
    }
  }
}

TEST_F(Plugins, ListingOfAnEmptyFolderAndOfALibraryPlugin) {
  std::string out = dir_ + "/list.txt";
  // A folder with no plug-ins loads nothing, and its listing is just the end marker.
  plugin_load_directory(folder_path().c_str());
  plugin_export_list(out.c_str());
  EXPECT_EQ(read_file(out), "::end\n");

  place("good");
  place("ver15");
  testing::internal::CaptureStdout();
  plugin_load_directory(folder_path().c_str());
  testing::internal::GetCapturedStdout();
  plugin_export_list(out.c_str());
  // One ::plugin block per loaded plug-in in list order; good, a library plug-in, adds its
  // commands prefixed by its name and its constants, while ver15 has neither section.
  EXPECT_EQ(read_file(out),
            "::plugin\n2.0\n0x00000002\nTest plug-in good\nAuthor\n\nThird\n\n\n\n\n"
            "::commands\ngood.Twice\ngood.ReadFile\ngood.PictureInfo\ngood.ComparePicture\n"
            "good.BrushPixel\ngood.FileRequest\ngood.PathRequest\ngood.SampleLock\ngood."
            "HoldSample\ngood.ReleaseSample\n::constants\nGOOD_ANSWER\n"
            "::plugin\n1.5\n0x00000001\nTest plug-in ver15\nAuthor\n\nThird\n\n\n\n\n"
            "::end\n");
}

// Calls global table lib's command name with one argument; its result stays on the stack.
int32_t call(qmState* L, const char* lib, const char* name, const char* arg, double num) {
  // Looks up global table lib, then its field name, and calls that with one argument (a string if
  // arg is given, else num), asking for one result. The return value is vm_pcall's status, 0 on
  // success; the tests look commands up by lower-case names.
  vm_push_cstring(L, lib);
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_cstring(L, name);
  vm_get_table(L, -2);
  if (arg) {
    vm_push_cstring(L, arg);
  } else {
    vm_push_number(L, num);
  }
  return vm_pcall(L, 1, 1, 0);
}

TEST_F(Plugins, RegistrationMakesCommandsConstantsAndFormatsKnown) {
  place("good");
  place("saver");
  place("vec_b");
  place("vec_a");
  qmState* L = vm_open();
  ASSERT_NE(L, nullptr);
  qm::err_install(L);
  testing::internal::CaptureStdout();
  // Registration loads the folder's plug-ins and makes their commands, constants and formats known
  // to L; 0 means every step succeeded.
  EXPECT_EQ(register_plugin_formats(L, folder_path().c_str()), 0);
  testing::internal::GetCapturedStdout();

  // twice on 21 is expected to leave 42.
  ASSERT_EQ(call(L, "good", "twice", nullptr, 21), 0);
  EXPECT_EQ(vm_to_number(L, -1), 42);
  // Emptying the stack leaves the next call to start from nothing.
  vm_set_top(L, 0);

  // A linked file held in memory, read by the plug-in through the file table.
  static const char data[] = "linked text";
  // The block must stay registered while the plug-in reads the chunk name built from it; it is
  // unregistered once the read is done.
  qmos_register_memory(data, sizeof data - 1);
  char name[VFILE_NAME_SIZE];
  // vfile_make_chunk_name returns 1 when the name was built.
  ASSERT_EQ(vfile_make_chunk_name("data.txt", name, sizeof name, -1, sizeof data - 1, 3,
                                  reinterpret_cast<const char*>(data)),
            1);
  ASSERT_EQ(call(L, "good", "readfile", name, 0), 0);
  EXPECT_STREQ(vm_to_string(L, -1), "linked text");
  vm_set_top(L, 0);
  qmos_unregister_memory(data);

  struct {
    const char* name;
    double value;
  } constants[] = {{"good_answer", 42}, {"imgfmt_pngx", 4294967280.0}, {"smpfmt_wavx", 7}};
  for (const auto& c : constants) {
    double num = -1;
    EXPECT_EQ(vm_find_constant(L, c.name, nullptr, &num), 1) << c.name;
    EXPECT_EQ(num, c.value) << c.name;
  }
  ASSERT_NE(plugin_vector_graphics(), nullptr);
  // Both vector plug-ins are loaded; the test expects vec_a, which comes before vec_b in name
  // order.
  EXPECT_STREQ(plugin_vector_graphics()->info.name, "vec_a");
  EXPECT_EQ(plugin_find_saver(QMPLUGIN_CAP_IMAGESAVER, 0xFFFFFFF0u),
            plugin_get_info(plugin_list()->next->handle));
  // saver offers no animation saver for that format.
  EXPECT_EQ(plugin_find_saver(QMPLUGIN_CAP_ANIMSAVER, 0xFFFFFFF0u), nullptr);

  // Freeing the libraries first puts freelib good before any close in the log.
  plugin_free_libraries(L);
  plugin_unload_all();
  // Unloading also clears the vector graphics plug-in.
  EXPECT_EQ(plugin_vector_graphics(), nullptr);
  vm_close_state(L);
  EXPECT_EQ(log(),
            "init good\ninit saver\ninit vec_a\ninit vec_b\ninitlib good\n"
            "freelib good\nclose good\nclose saver\nclose vec_a\nclose vec_b\n");
}

// A library plug-in that fails stops the registration (good, after it in name order, is never
// visited): its InitLibrary's result, or, for a command row without a function, which would crash
// the first program that called it, 1459 naming the plug-in before any of its names is known.
TEST_F(Plugins, FailingLibraryStopsRegistration) {
  // The log shows every plug-in's init before badlib's InitLibrary, so loading finishes before
  // libraries start. names_known says whether the failing plug-in's constant and global table were
  // registered; good_answer can only come from the failing plug-in, since good is never reached.
  struct Case {
    const char* fixture;
    int32_t code;
    bool names_known;
    const char* log;
  } cases[] = {
      {"badlib", 1234, true, "init badlib\ninit good\ninitlib badlib\nclose badlib\nclose good\n"},
      {"badrow", 1459, false, "init badrow\ninit good\nclose badrow\nclose good\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    fs::remove(log_);
    std::string path = place(c.fixture);
    std::string good = place("good");
    qmState* L = vm_open();
    qm::err_install(L);
    testing::internal::CaptureStdout();
    // badlib's InitLibrary result, 1234, is returned as it is.
    EXPECT_EQ(register_plugin_formats(L, folder_path().c_str()), c.code);
    testing::internal::GetCapturedStdout();
    if (c.code == 1459) {
      EXPECT_STREQ(qm::err_context().string_arg, "badrow.qmp");
    }
    // A null value pointer asks only whether the constant exists.
    EXPECT_EQ(vm_find_constant(L, "good_answer", nullptr, nullptr), c.names_known ? 1 : 0);
    vm_push_cstring(L, c.fixture);
    vm_get_table(L, QM_GLOBALSINDEX);
    EXPECT_EQ(vm_type(L, -1) == QM_TTABLE, c.names_known);
    // Both plug-ins are closed on unload, although the registration stopped early.
    plugin_unload_all();
    vm_close_state(L);
    EXPECT_EQ(log(), c.log);
    fs::remove(path);
    fs::remove(good);
  }
}

}  // namespace
