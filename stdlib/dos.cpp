// The "dos" library: its command and constant tables, the open-file objects and every stream
// command over them, virtual files, whole-file strings and lines, and the checksum commands. The
// file and directory commands are in dos_dir.cpp, serialised data in dos_serial.cpp, packed
// files in dos_pack.cpp.
//
// Every number a stream command reads or writes is big-endian in the file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "display/graphics.h"
#include "engine/endian.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/vfile.h"
#include "stdlib/checksum.h"
#include "stdlib/dos_internal.h"
#include "stdlib/stdlib.h"

using namespace qm;

namespace dos {

// A string defined as a file. The registry reference keeps the script string (and so the bytes
// that the memory window reads) alive; the record lives on while files opened on it are open,
// even after the program undefined it.
struct StringFile {
  // Link in the g_strings list; new records go in front.
  StringFile* next = nullptr;
  // The registry reference to the script string, or -1 until DefineVirtualFileFromString fills it
  // in. It is passed to vfile_make_chunk_name, and UndefineVirtualStringFile looks the record up
  // by the number it reads back from the name.
  int32_t ref = -1;
  // Points into the script string held by ref. Together with length, it is compared with the
  // address and length parsed from a virtual name.
  const char* data = nullptr;
  size_t length = 0;
  // Cleared by UndefineVirtualStringFile. Lookups by reference skip records that are no longer
  // defined, so a name can be undefined only once.
  bool defined = true;
  // Counts the FileObjects opened on this string; the record is freed when this falls to zero
  // after the string was undefined.
  int32_t open_files = 0;
};

namespace {

// Holds each FileObject that OpenFile created. Objects are unlinked from it before file_close
// deletes them.
ObjectList g_files;
StringFile* g_strings = nullptr;
// Read by io_read and io_write for every file at once; dos_cleanup sets it back to buffered.
int32_t g_io_mode = IO_BUFFERED;

// The step by which FileToString reads what lies past a file's reported size.
constexpr size_t kPiece = 16384;
// The size of the read buffer the checksum commands allocate on each call.
constexpr size_t kChecksumPiece = 65536;
// The most bytes one FileLines line can hold, and the least the reader tries to keep in its block
// while the file has more.
constexpr size_t kLinePiece = 1024;

// Unlinks the record, unregisters its bytes and deletes it. The registry reference is freed only
// when a state is given; with a null L it is left alone.
void string_file_release(qmState* L, StringFile* s) {
  for (StringFile** p = &g_strings; *p; p = &(*p)->next) {
    if (*p == s) {
      *p = s->next;
      break;
    }
  }
  qmos_unregister_memory(s->data);
  if (L) vm_ref_free(L, QM_REGISTRYINDEX, s->ref);
  delete s;
}

// Only records that are still defined match.
StringFile* string_file_by_ref(int32_t ref) {
  for (StringFile* s = g_strings; s; s = s->next)
    if (s->ref == ref && s->defined) return s;
  return nullptr;
}

// The defined string a virtual name reads, or null.
StringFile* string_file_by_name(const std::string& name) {
  qmVirtualName v;
  // A name that does not parse, or that does not describe memory, gives null.
  if (!vfile_parse_name(name.c_str(), &v) || !v.memory) return nullptr;
  // Both the address and the length must match, so two windows over the same bytes with different
  // lengths do not share a record.
  for (StringFile* s = g_strings; s; s = s->next)
    if (reinterpret_cast<uintptr_t>(s->data) == v.address && s->length == v.length) return s;
  return nullptr;
}

// Closes the handle, detaches the string record and frees the object's references, then deletes
// the object. The object is not unlinked here: callers unlink it first, or it never got onto
// g_files, or dos_cleanup has already taken the whole list. A failed close still deletes the
// object and returns ERR_WRITE.
int32_t file_close(qmState* L, FileObject* f) {
  int32_t result = 0;
  if (f->handle && !qmos_close(f->handle)) result = ERR_WRITE;
  f->handle = nullptr;
  if (StringFile* s = f->string_file) {
    f->string_file = nullptr;
    // The last file open on a string that was undefined meanwhile frees the string's record.
    if (--s->open_files == 0 && !s->defined) string_file_release(L, s);
  }
  if (L) reflist_free(L, f->header.refs);
  f->header.refs = nullptr;
  delete f;
  return result;
}

void file_unlink(FileObject* f) {
  g_files.remove(&f->header);
}

// Update access passes both this check and the one in writable.
FileObject* readable(qmState* L, int32_t n) {
  FileObject* f = file_arg(L, n);
  if (f->access == ACCESS_WRITE) vm_command_fail(L, ERR_WRITEONLY);
  return f;
}

FileObject* writable(qmState* L, int32_t n) {
  FileObject* f = file_arg(L, n);
  if (f->access == ACCESS_READ) vm_command_fail(L, ERR_READONLY);
  return f;
}

// ---- opening and closing ----

int32_t cmd_openfile(qmState* L) {
  arg_check_count(L, 2, 3);
  // With a nil id the object's id comes from its own address (ObjectId{0, f}), and the object is
  // handed back as a light userdata.
  bool automatic = vm_type(L, 1) == QM_TNIL;
  ObjectId id;
  if (!automatic) id = arg_get_id(L, 1);
  int32_t mode = to_i32(vm_arg_opt_number(L, 3, MODE_READ));
  int32_t access;
  // Modes map to access kinds; any other mode is refused before any file is touched.
  switch (mode) {
    case MODE_READ:
      access = ACCESS_READ;
      break;
    case MODE_WRITE:
      access = ACCESS_WRITE;
      break;
    case MODE_READWRITE:
      access = ACCESS_UPDATE;
      break;
    default:
      return ERR_WRONGUSAGE;
  }
  // Reading takes the name through arg_get_linked_file; writing and update take it through
  // arg_get_file_name, which reports ERR_WRITEFILE.
  std::string name = mode == MODE_READ ? arg_get_linked_file(L, 2, 0, nullptr)
                                       : arg_get_file_name(L, 2, ERR_WRITEFILE);
  if (name.empty()) return ERR_WRONGUSAGE;
  // A file already open under this id is closed before the new open is tried, so once a failed
  // open returns, no file is left under the id.
  if (!automatic) {
    FileObject* old = nullptr;
    if (file_object_find(id, &old) == 0) {
      file_unlink(old);
      file_close(L, old);
    }
  }
  // report.ok is set only after the object is on the list, so each early return leaves the report
  // unsuccessful.
  ConsoleReport report("Opening file %s", name);
  qmFileHandle* h = qmos_open(name.c_str(), access);
  if (!h) {
    err_set_string_arg(name.c_str());
    return access == ACCESS_READ ? ERR_READFILE : ERR_WRITEFILE;
  }
  auto* f = new (std::nothrow) FileObject();
  if (!f) {
    qmos_close(h);
    return ERR_MEM;
  }
  f->header.type = OBJ_FILE;
  f->header.id = automatic ? ObjectId{0, f} : id;
  f->mode = mode;
  f->access = access;
  f->handle = h;
  // A file opened for reading knows its size; the others are asked for it by a seek to the end.
  int64_t size = h->length;
  // Measuring the size by seeking to the end and back leaves the handle at position 0, where a new
  // object starts.
  if (size < 0) {
    qmos_seek(h, 0, QMOS_SEEK_END);
    size = qmos_seek(h, 0, QMOS_SEEK_BEGINNING);
  }
  // A negative answer from the seek counts as size 0.
  f->size = size > 0 ? uint64_t(size) : 0;
  // Opening a string file's virtual name ties the file to that string's record, which keeps the
  // record alive even if the string is undefined while the file is open.
  if (StringFile* s = string_file_by_name(name)) {
    s->open_files++;
    f->string_file = s;
  }
  // The object is not on the list yet, so file_close is called directly, without file_unlink.
  if (!g_files.append(&f->header)) {
    file_close(L, f);
    return ERR_MEM;
  }
  report.ok = true;
  if (automatic) {
    vm_push_lightuserdata(L, f);
    return 1;
  }
  return 0;
}

int32_t cmd_closefile(qmState* L) {
  arg_check_count(L, 1, 1);
  // The object is unlinked before file_close deletes it, so the list never holds a freed object; a
  // failed close is reported as ERR_WRITE.
  FileObject* f = file_arg(L, 1);
  file_unlink(f);
  return file_close(L, f);
}

int32_t cmd_eof(qmState* L) {
  arg_check_count(L, 1, 1);
  FileObject* f = file_arg(L, 1);
  // Seek keeps the position at or below size, and file_write raises size along with the position,
  // so equality marks the end.
  vm_push_number(L, f->position == f->size ? 1 : 0);
  return 1;
}

// ---- reading ----

int32_t read_be(qmState* L, uint8_t* b, uint64_t n) {
  // Checks that argument 1 is the only argument and reads n raw bytes from it. Callers decode the
  // byte order, and file_read refuses with ERR_READRANGE before reading when fewer than n bytes
  // are left.
  arg_check_count(L, 1, 1);
  FileObject* f = readable(L, 1);
  return file_read(f, b, n);
}

int32_t cmd_readchr(qmState* L) {
  uint8_t b[1];
  if (int32_t err = read_be(L, b, 1)) return err;
  vm_push_number(L, b[0]);
  return 1;
}

int32_t cmd_readshort(qmState* L) {
  uint8_t b[2];
  if (int32_t err = read_be(L, b, 2)) return err;
  // The result is unsigned: the bytes FF FE give 65534.
  vm_push_number(L, get_be16(b));
  return 1;
}

int32_t cmd_readint(qmState* L) {
  uint8_t b[4];
  if (int32_t err = read_be(L, b, 4)) return err;
  // The cast to int32_t makes the result signed: the bytes FF FF FF FE give -2.
  vm_push_number(L, int32_t(get_be32(b)));
  return 1;
}

int32_t cmd_readfloat(qmState* L) {
  uint8_t b[8];
  if (int32_t err = read_be(L, b, 8)) return err;
  // The 64 bits are copied into the double as they are, so any bit pattern comes back, NaNs
  // included.
  uint64_t bits = get_be64(b);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  vm_push_number(L, d);
  return 1;
}

int32_t cmd_readstring(qmState* L) {
  arg_check_count(L, 2, 2);
  FileObject* f = readable(L, 1);
  // A length of 0 gives an empty string. A length past the end of the file is refused before
  // anything is allocated.
  int64_t length = to_i64(vm_arg_check_number(L, 2));
  if (length < 0) return ERR_WRONGUSAGE;
  if (uint64_t(length) > file_bytes_left(f)) return ERR_READRANGE;
  std::string buf;
  try {
    buf.resize(size_t(length));
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  if (int32_t err = file_read(f, buf.data(), buf.size())) return err;
  vm_push_lstring(L, buf.data(), buf.size());
  return 1;
}

int32_t cmd_readline(qmState* L) {
  arg_check_count(L, 1, 1);
  FileObject* f = readable(L, 1);
  // At the end of the file this is ERR_READRANGE, while an empty line before the end gives "".
  // Reading stops after a line feed, which is consumed, or at the end of the file, and carriage
  // returns are dropped wherever they are: "ab\r\n" gives "ab".
  if (f->position >= f->size) return ERR_READRANGE;
  std::string line;
  while (f->position < f->size) {
    int32_t c = qmos_read_byte(f->handle);
    f->position++;
    if (c < 0) return ERR_READ;
    if (c == '\n') break;
    if (c != '\r') line += char(c);
  }
  vm_push_lstring(L, line.data(), line.size());
  return 1;
}

// ---- writing ----

int32_t write_be(qmState* L, const uint8_t* b, uint64_t n) {
  // The file is always argument 1; callers have checked the argument count.
  return file_write(writable(L, 1), b, n);
}

int32_t cmd_writechr(qmState* L) {
  arg_check_count(L, 2, 2);
  // Only the low 8 bits of the 32-bit value are written.
  uint8_t b[1] = {uint8_t(to_u32_bits(vm_arg_check_number(L, 2)))};
  return write_be(L, b, 1);
}

int32_t cmd_writeshort(qmState* L) {
  arg_check_count(L, 2, 2);
  uint8_t b[2];
  put_be16(b, uint16_t(to_u32_bits(vm_arg_check_number(L, 2))));
  return write_be(L, b, 2);
}

int32_t cmd_writeint(qmState* L) {
  arg_check_count(L, 2, 2);
  uint8_t b[4];
  put_be32(b, to_u32_bits(vm_arg_check_number(L, 2)));
  return write_be(L, b, 4);
}

int32_t cmd_writefloat(qmState* L) {
  arg_check_count(L, 2, 2);
  double d = vm_arg_check_number(L, 2);
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  uint8_t b[8];
  put_be64(b, bits);
  return write_be(L, b, 8);
}

int32_t cmd_writestring(qmState* L) {
  arg_check_count(L, 2, 3);
  size_t len = 0;
  const char* s = vm_arg_check_string(L, 2, &len);
  // A length of 0 writes the whole string: "hello" with 3 writes "hel", and with 6 it gives
  // ERR_STRTOOSHORT.
  int64_t n = to_i64(vm_arg_opt_number(L, 3, 0));
  if (n < 0) return ERR_WRONGUSAGE;
  if (uint64_t(n) > len) return ERR_STRTOOSHORT;
  if (n == 0) n = int64_t(len);
  return file_write(writable(L, 1), s, uint64_t(n));
}

int32_t cmd_writeline(qmState* L) {
  arg_check_count(L, 2, 2);
  size_t len = 0;
  const char* s = vm_arg_check_string(L, 2, &len);
  FileObject* f = writable(L, 1);
  // Only a line feed ends the line, with no carriage return; the feed is not written when the text
  // fails.
  if (int32_t err = file_write(f, s, len)) return err;
  return file_write(f, "\n", 1);
}

// ---- position ----

int32_t cmd_seek(qmState* L) {
  arg_check_count(L, 2, 2);
  FileObject* f = file_arg(L, 1);
  int64_t pos = to_i64(vm_arg_check_number(L, 2));
  // -1 (#EOF) stands for the end of the file. Positions from 0 to the size, inclusive, are
  // allowed.
  if (pos == -1) pos = int64_t(f->size);
  if (pos < 0 || uint64_t(pos) > f->size) return ERR_SEEK;
  file_set_position(f, uint64_t(pos));
  return 0;
}

int32_t cmd_filepos(qmState* L) {
  arg_check_count(L, 1, 1);
  vm_push_number(L, double(file_arg(L, 1)->position));
  return 1;
}

int32_t cmd_filelength(qmState* L) {
  arg_check_count(L, 1, 1);
  vm_push_number(L, double(file_arg(L, 1)->size));
  return 1;
}

int32_t cmd_flushfile(qmState* L) {
  arg_check_count(L, 1, 1);
  // qmos_flush reports success as true; false becomes ERR_WRITE.
  return qmos_flush(file_arg(L, 1)->handle) ? 0 : ERR_WRITE;
}

int32_t cmd_setiomode(qmState* L) {
  arg_check_count(L, 1, 1);
  int32_t mode = to_i32(vm_arg_check_number(L, 1));
  // The mode applies to every open file from the next read or write on.
  if (mode != IO_BUFFERED && mode != IO_UNBUFFERED) return ERR_WRONGUSAGE;
  g_io_mode = mode;
  return 0;
}

// ---- virtual files ----

int32_t cmd_definevirtualfile(qmState* L) {
  arg_check_count(L, 4, 4);
  const char* file = arg_get_file_name(L, 1, ERR_READFILE);
  int64_t offset = to_i64(vm_arg_check_number(L, 2));
  int64_t length = to_i64(vm_arg_check_number(L, 3));
  const char* display = vm_arg_check_string(L, 4, nullptr);
  // The length must be positive, the offset not negative and the name not empty.
  if (length <= 0 || offset < 0 || !*file) return ERR_WRONGUSAGE;
  // The window holds what the host file holds now; opening it clamps again to what is there then.
  qmFileInfo info;
  qmVLock* lock = vfile_lock(file, QMOS_LOCK_READ);
  if (lock && vfile_examine(lock, &info) && !info.is_dir) {
    // For a 100-byte host, offset 90 and length 50 give 10; offset 120 gives 0. When the host
    // cannot be examined, or is a directory, the length stays as given.
    length = std::clamp<int64_t>(int64_t(info.size) - offset, 0, length);
  }
  vfile_unlock(lock);
  char name[VFILE_NAME_SIZE];
  // The window is named from the host file, offset and length, with reference 0.
  if (!vfile_make_chunk_name(display, name, sizeof name, offset, uint64_t(length), 0, file))
    return ERR_WRONGUSAGE;
  vm_push_string(L, name);
  return 1;
}

int32_t cmd_definevirtualfilefromstring(qmState* L) {
  arg_check_count(L, 2, 2);
  size_t len = 0;
  const char* data = vm_arg_check_string(L, 1, &len);
  const char* display = vm_arg_check_string(L, 2, nullptr);
  // An empty string cannot be defined as a file.
  if (len == 0) return ERR_WRONGUSAGE;
  auto* s = new (std::nothrow) StringFile();
  if (!s) return ERR_MEM;
  // A copy of argument 1 is pushed and turned into a registry reference, which keeps the script
  // string, and so the bytes at data, alive while the record exists.
  vm_push_value(L, 1);
  s->ref = vm_ref_new(L, QM_REGISTRYINDEX);
  s->data = data;
  s->length = len;
  char name[VFILE_NAME_SIZE];
  // When no name can be made, the reference and the record are dropped before the record is ever
  // listed.
  if (!vfile_make_chunk_name(display, name, sizeof name, -1, len, s->ref, data)) {
    vm_ref_free(L, QM_REGISTRYINDEX, s->ref);
    delete s;
    return ERR_WRONGUSAGE;
  }
  // The memory is registered and the record listed only after the name is made, so
  // string_file_by_name can find it from then on.
  qmos_register_memory(data, len);
  s->next = g_strings;
  g_strings = s;
  vm_push_string(L, name);
  return 1;
}

// Only a reference that DefineVirtualFileFromString made is released, and only once; files still
// open on the string keep reading it until they are closed.
int32_t cmd_undefinevirtualstringfile(qmState* L) {
  arg_check_count(L, 1, 1);
  const char* name = vm_arg_check_string(L, 1, nullptr);
  // The name must start with ":::chunkS", followed by the decimal reference that
  // DefineVirtualFileFromString put into it.
  if (std::strncmp(name, ":::chunkS", 9) != 0) return ERR_WRONGUSAGE;
  char* end = nullptr;
  long ref = std::strtol(name + 9, &end, 10);
  if (end == name + 9) return ERR_WRONGUSAGE;
  // A name that was already undefined is not found, and gives ERR_WRONGUSAGE.
  StringFile* s = string_file_by_ref(int32_t(ref));
  if (!s) return ERR_WRONGUSAGE;
  s->defined = false;
  // While files are open on the string, the release waits for file_close to close the last of
  // them.
  if (s->open_files == 0) string_file_release(L, s);
  return 0;
}

// ---- whole files ----

size_t read_into(char* dest, size_t len, void* handle) {
  // Fills the string that vm_push_lstring_filled makes. A failed read or an empty read gives 0
  // bytes.
  qmos_prepare_bulk_write(dest, len);
  const int64_t got = io_read(static_cast<qmFileHandle*>(handle), dest, int64_t(len));
  return got > 0 ? size_t(got) : 0;
}

int32_t cmd_filetostring(qmState* L) {
  arg_check_count(L, 1, 1);
  const char* name = arg_get_file_name(L, 1, ERR_READFILE);
  qmFileHandle* h = qmos_open(name, QMOS_MODE_READ);
  if (!h) {
    err_set_string_arg(name);
    return ERR_READFILE;
  }
  std::unique_ptr<qmFileHandle, int32_t (*)(qmFileHandle*)> guard(h, qmos_close);
  // The size the file reports is read in one go straight into the string. What comes after it (a
  // file that grew, or one that reports no size) is read on in pieces and joined to it.
  if (int32_t err =
          vm_push_lstring_filled(L, size_t(std::max<int64_t>(h->length, 0)), read_into, h))
    return err;
  std::string rest;
  try {
    // The buffer grows by one piece per read. For 40000 bytes past the reported size, reads at 0,
    // 16384 and 32768 bring used to 40000, the next read gives nothing, and the buffer is cut back
    // to 40000.
    for (size_t used = 0;;) {
      rest.resize(used + kPiece);
      const int64_t got = io_read(h, rest.data() + used, int64_t(kPiece));
      if (got <= 0) {
        rest.resize(used);
        break;
      }
      used += size_t(got);
    }
    // The first part is put in front, so rest holds the whole file. The first part stays on the
    // stack until the swap below.
    if (!rest.empty()) {
      rest.insert(0, vm_to_string(L, -1), vm_string_length(L, -1));
    }
  } catch (const std::bad_alloc&) {
    // On a memory failure the first part is popped, so nothing is left on the stack for the error
    // return.
    vm_pop(L, 1);
    return ERR_MEM;
  }
  // A read that fails is no end of the file: a part of it is not its contents.
  if (qmos_read_failed(h)) {
    vm_pop(L, 1);
    err_set_string_arg(name);
    return ERR_READ;
  }
  // The handle is closed before the results are pushed.
  guard.reset();
  if (!rest.empty()) {
    vm_pop(L, 1);
    vm_push_lstring(L, rest.data(), rest.size());
  }
  // Two results: the contents, and their length in bytes.
  vm_push_number(L, double(vm_string_length(L, -1)));
  return 2;
}

int32_t cmd_stringtofile(qmState* L) {
  arg_check_count(L, 2, 2);
  size_t len = 0;
  const char* data = vm_arg_check_string(L, 1, &len);
  const char* name = arg_get_file_name(L, 2, ERR_WRITEFILE);
  // The data goes to the handle from qmos_save_open and counts as saved only once qmos_save_commit
  // succeeds; after a short write the handle is closed without a commit.
  qmFileHandle* h = qmos_save_open(name);
  if (!h) {
    err_set_string_arg(name);
    return ERR_WRITEFILE;
  }
  if (io_write(h, data, int64_t(len)) != int64_t(len)) {
    qmos_close(h);
    return ERR_WRITE;
  }
  return qmos_save_commit(h) ? 0 : ERR_WRITE;
}

// FileLines keeps its handle in a user data block; collecting an abandoned loop closes it. The
// handle is the loop's own (no file object reaches it), so the block may read ahead of the lines
// handed out: a line is looked for in the block instead of with a read per byte.
constexpr const char* kLinesMeta = "dos.FileLines";
constexpr size_t kLinesBlock = 16384;

struct LinesReader {
  qmFileHandle* handle;
  // Offsets into block: the bytes from begin up to end are read but not yet returned.
  uint32_t begin, end;  // the bytes of block not handed out yet
  // Set by lines_fill once a read gives nothing; after that no more reads are tried.
  bool drained;         // the file has nothing more to read
  char block[kLinesBlock];
};

// Leaves the handle null, which both lines_gc and lines_next take to mean the reader is finished.
void lines_close(LinesReader* r) {
  qmos_close(r->handle);
  r->handle = nullptr;
}

// Collection runs for readers that are finished too, so the handle is closed only while it is
// still open.
int32_t lines_gc(qmState* L) {
  auto* r = static_cast<LinesReader*>(vm_to_userdata(L, 1));
  if (r && r->handle) lines_close(r);
  return 0;
}

// Tops the block up until it holds a whole piece of a line or the rest of the file; false when a
// read failed.
bool lines_fill(LinesReader* r) {
  // When at least a full line's worth of bytes is waiting, or the file is already drained, nothing
  // is read.
  if (r->end - r->begin >= kLinePiece || r->drained) return true;
  // The unread bytes are moved to the front. With begin at 16000 and end at 16384, the 384 bytes
  // move to 0, and reads then fill from 384 up to 16384.
  std::memmove(r->block, r->block + r->begin, r->end - r->begin);
  r->end -= r->begin;
  r->begin = 0;
  // Each read asks for all the free space, so reads go on until at least 1024 bytes are waiting or
  // the file gives nothing more.
  while (r->end < kLinePiece) {
    const int64_t got =
        qmos_eof(r->handle) ? 0 : qmos_read(r->handle, r->block + r->end, kLinesBlock - r->end);
    if (got <= 0) {
      r->drained = true;
      // End of file and a failed read both drain the reader; only the failure makes this false.
      return !qmos_read_failed(r->handle);
    }
    r->end += uint32_t(got);
  }
  return true;
}

int32_t lines_next(qmState* L) {
  // Upvalue 1 is the reader that cmd_filelines made. Once the reader is closed, each call returns
  // nothing.
  auto* r = static_cast<LinesReader*>(vm_to_userdata(L, vm_upvalue_index(1)));
  if (!r || !r->handle) return 0;
  // A file whose reads fail never reaches its end: without this, empty lines would come for good.
  if (!lines_fill(r)) {
    lines_close(r);
    return ERR_READ;
  }
  // The block is empty after a fill, so the file is drained: no values are returned and the file
  // is closed.
  if (r->begin == r->end) {
    vm_set_top(L, 0);
    lines_close(r);
    return 0;
  }
  // A line ends at its line feed, or after 1024 bytes, or at the end of the file; its carriage
  // returns count among the 1024 but are dropped, and its text stops at a NUL byte.
  const char* text = r->block + r->begin;
  // For "ab\r\ncd", the piece is 6 and the feed is at 3, so n is 3, begin moves on by 4, and the
  // line is "ab". The next call gives "cd", and the one after that gives nothing.
  const size_t piece = std::min<size_t>(r->end - r->begin, kLinePiece);
  const auto* feed = static_cast<const char*>(std::memchr(text, '\n', piece));
  size_t n = feed ? size_t(feed - text) : piece;
  r->begin += uint32_t(feed ? n + 1 : n);
  // The NUL only shortens the text: begin has already moved past the whole piece, so the bytes
  // after the NUL, up to the feed, are skipped.
  if (const auto* nul = static_cast<const char*>(std::memchr(text, '\0', n)))
    n = size_t(nul - text);
  // A line without carriage returns is pushed straight from the block, without a copy.
  if (!std::memchr(text, '\r', n)) {
    vm_push_lstring(L, text, n);
    return 1;
  }
  // n is never more than the piece, so 1024 bytes always hold the line.
  char line[kLinePiece];
  size_t kept = 0;
  for (size_t i = 0; i < n; i++)
    if (text[i] != '\r') line[kept++] = text[i];
  vm_push_lstring(L, line, kept);
  return 1;
}

int32_t cmd_filelines(qmState* L) {
  arg_check_count(L, 1, 1);
  const char* name = arg_get_file_name(L, 1, ERR_READFILE);
  auto* r = static_cast<LinesReader*>(vm_new_userdata(L, sizeof(LinesReader)));
  // The fields are cleared before the metatable is set, so a collection at any point afterwards
  // sees a null handle. This includes the reader left behind when the open fails.
  r->handle = nullptr;
  r->begin = r->end = 0;
  r->drained = false;
  // The metatable is shared by every reader, and its __gc entry is set only when vm_new_metatable
  // reports it made the table.
  if (vm_new_metatable(L, kLinesMeta)) {
    vm_push_string(L, "__gc");
    vm_push_cfunction(L, lines_gc);
    vm_raw_set(L, -3);
  }
  vm_set_metatable(L, -2);
  r->handle = qmos_open(name, QMOS_MODE_READ);
  if (!r->handle) {
    err_set_string_arg(name);
    return ERR_READFILE;
  }
  // The reader is on top of the stack and becomes the closure's only upvalue.
  vm_push_cclosure(L, lines_next, 1);
  return 1;
}

// ---- checksums and patterns ----

template <typename Feed>
int32_t checksum_file(qmState* L, Feed feed) {
  // feed gets each piece as it is read; on an error the caller pushes no result.
  arg_check_count(L, 1, 1);
  const char* name = arg_get_file_name(L, 1, ERR_READFILE);
  if (!*name) return ERR_WRONGUSAGE;
  // The buffer is allocated before the file is opened, so a memory failure leaves no handle open.
  std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[kChecksumPiece]);
  if (!buf) return ERR_MEM;
  qmFileHandle* h = qmos_open(name, QMOS_MODE_READ);
  if (!h) {
    err_set_string_arg(name);
    return ERR_READFILE;
  }
  // The sum of a file that fails part-way would be the sum of another file.
  int32_t err = 0;
  // The quit check runs before each piece; when it reports an error, reading stops, the handle is
  // closed and that error is returned.
  while (!(err = platform_check_quit())) {
    int64_t got = qmos_read(h, buf.get(), int64_t(kChecksumPiece));
    // A read that gives nothing ends the loop; only a read that failed turns this into ERR_READ.
    if (got <= 0) {
      if (qmos_read_failed(h)) {
        err_set_string_arg(name);
        err = ERR_READ;
      }
      break;
    }
    feed(buf.get(), size_t(got));
  }
  qmos_close(h);
  return err;
}

int32_t cmd_crc32(qmState* L) {
  // The CRC starts at 0 and is fed the file piece by piece; its value is final after each piece.
  uint32_t crc = 0;
  int32_t err =
      checksum_file(L, [&](const uint8_t* p, size_t n) { crc = crc32_update(crc, p, n); });
  if (err) return err;
  vm_push_number(L, crc);
  return 1;
}

int32_t cmd_md5(qmState* L) {
  qmMD5 ctx;
  md5_init(&ctx);
  int32_t err = checksum_file(L, [&](const uint8_t* p, size_t n) { md5_update(&ctx, p, n); });
  if (err) return err;
  uint8_t digest[16];
  md5_final(&ctx, digest);
  char hex[33];
  md5_hex(digest, hex);
  vm_push_string(L, hex);
  return 1;
}

int32_t cmd_matchpattern(qmState* L) {
  arg_check_count(L, 2, 2);
  // The text comes first and the pattern list second, the reverse of match_pattern_list's order.
  const char* s = vm_arg_check_string(L, 1, nullptr);
  const char* patterns = vm_arg_check_string(L, 2, nullptr);
  vm_push_number(L, match_pattern_list(patterns, s));
  return 1;
}

}  // namespace

// The table ends with a null entry, at which the walk in stdlib_command stops.
const qmCommand kDosCommands[] = {
    {"OpenFile", cmd_openfile},
    {"Eof", cmd_eof},
    {"ReadChr", cmd_readchr},
    {"ReadLine", cmd_readline},
    {"ReadString", cmd_readstring},
    {"Seek", cmd_seek},
    {"WriteChr", cmd_writechr},
    {"WriteLine", cmd_writeline},
    {"WriteString", cmd_writestring},
    {"Exists", cmd_exists},
    {"FileSize", cmd_filesize},
    {"PathPart", cmd_pathpart},
    {"FilePart", cmd_filepart},
    {"MakeDirectory", cmd_makedirectory},
    {"GetVolumeInfo", cmd_getvolumeinfo},
    {"DeleteFile", cmd_deletefile},
    {"Execute", cmd_execute},
    {"Run", cmd_run},
    {"ChangeDirectory", cmd_changedirectory},
    {"GetVolumeName", cmd_getvolumename},
    {"CloseFile", cmd_closefile},
    {"ReadDirectory", cmd_readdirectory},
    {"FullPath", cmd_fullpath},
    {"CopyFile", cmd_copyfile},
    {"Rename", cmd_rename},
    {"IsDirectory", cmd_isdirectory},
    {"CRC32", cmd_crc32},
    {"WriteShort", cmd_writeshort},
    {"WriteInt", cmd_writeint},
    {"WriteFloat", cmd_writefloat},
    {"ReadShort", cmd_readshort},
    {"ReadInt", cmd_readint},
    {"ReadFloat", cmd_readfloat},
    {"FilePos", cmd_filepos},
    {"MatchPattern", cmd_matchpattern},
    {"FlushFile", cmd_flushfile},
    {"SetIOMode", cmd_setiomode},
    {"GetFileAttributes", cmd_getfileattributes},
    {"SetFileAttributes", cmd_setfileattributes},
    {"GetTempFileName", cmd_gettempfilename},
    {"FileLength", cmd_filelength},
    {"CompressFile", cmd_compressfile},
    {"DecompressFile", cmd_decompressfile},
    {"OpenDirectory", cmd_opendirectory},
    {"CloseDirectory", cmd_closedirectory},
    {"NextDirectoryEntry", cmd_nextdirectoryentry},
    {"WriteFunction", cmd_writefunction},
    {"ReadFunction", cmd_readfunction},
    {"DefineVirtualFile", cmd_definevirtualfile},
    {"ReadTable", cmd_readtable},
    {"WriteTable", cmd_writetable},
    {"GetCurrentDirectory", cmd_getcurrentdirectory},
    {"ApplyPatch", cmd_applypatch},
    {"DefineVirtualFileFromString", cmd_definevirtualfilefromstring},
    {"UndefineVirtualStringFile", cmd_undefinevirtualstringfile},
    {"FileToString", cmd_filetostring},
    {"StringToFile", cmd_stringtofile},
    {"GetEnv", cmd_getenv},
    {"SetEnv", cmd_setenv},
    {"UnsetEnv", cmd_unsetenv},
    {"MD5", cmd_md5},
    {"FileLines", cmd_filelines},
    {nullptr, nullptr},
};

namespace {

// clang-format off
const CommandDoc kDosDocs[] = {
    {"OpenFile", "id, file, mode = #MODE_READ", "a handle when id is Nil", "ERR_WRONGUSAGE, ERR_READFILE, ERR_WRITEFILE, ERR_MEM"},
    {"Eof", "id", "1 at the end of the file, else 0", "ERR_FINDFILE, ERR_FINDARRAY"},
    {"ReadChr", "id", "the byte, 0 to 255", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READ"},
    {"ReadLine", "id", "the line without its line feed and carriage returns", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READ"},
    {"ReadString", "id, length", "length bytes", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_WRONGUSAGE, ERR_READRANGE, ERR_MEM, ERR_READ"},
    {"Seek", "id, position (#EOF: the end)", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_SEEK"},
    {"WriteChr", "id, value", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRITE"},
    {"WriteLine", "id, text", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRITE"},
    {"WriteString", "id, text, length = 0 (all)", "", "ERR_WRONGUSAGE, ERR_STRTOOSHORT, ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRITE"},
    {"Exists", "file", "1 when the file or directory is there, else 0", "ERR_WRONGUSAGE"},
    {"FileSize", "file", "its size in bytes, -1 when it cannot be examined", "ERR_WRONGUSAGE"},
    {"PathPart", "path", "the part up to its last / or :, \"\" without one", "ERR_WRONGUSAGE"},
    {"FilePart", "path", "the name after its last / or :; a virtual file's name as shown", ""},
    {"MakeDirectory", "path", "", "ERR_WRONGUSAGE, ERR_CREATEDIR"},
    {"GetVolumeInfo", "path, kind", "the free bytes (#FREESPACE) or the used bytes (#USEDSPACE) of its volume", "ERR_WRONGUSAGE, ERR_LOCK2"},
    {"DeleteFile", "file, callback = none, userdata = none, pattern = none, matchdirs = True", "", "ERR_WRONGUSAGE, ERR_NODIRPATTERN, ERR_LOCK2, ERR_DELETEFILE, ERR_USERABORT", "callback gets {action, file, userdata} (userdata when it is given): #DELETEFILE_UNPROTECT first for a write-protected file: -1 stops, 0 skips it, another number unprotects it; #DELETEFILE_STATUS before each file or directory goes: 1 (True) stops. A result that is no number counts as 0. A stop ends DeleteFile as a success; a quit ends the program. Without a callback a write-protected file is skipped"},
    {"Execute", "command", "", "ERR_WRONGUSAGE, ERR_READFILE, ERR_WRITEFILE, ERR_MEM"},
    {"Run", "command", "", "ERR_WRONGUSAGE, ERR_READFILE, ERR_WRITEFILE, ERR_MEM"},
    {"ChangeDirectory", "path", "", "ERR_WRONGUSAGE"},
    {"GetVolumeName", "path", "the name of its volume", "ERR_WRONGUSAGE, ERR_LOCK2"},
    {"CloseFile", "id", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITE"},
    {"ReadDirectory", "dir, files, dirs, sort = True", "the numbers of files and of directories; the tables get the names from index 0 and \"\" after the last", "ERR_WRONGUSAGE, ERR_LOCK2, ERR_NOTADIR"},
    {"FullPath", "path, part", "part joined to path with a /", "ERR_WRONGUSAGE"},
    {"CopyFile", "source, destdir, newname = none, callback = none, userdata = none, pattern = none, matchdirs = True", "", "ERR_READFILE, ERR_WRITEFILE, ERR_WRONGUSAGE, ERR_NODIRPATTERN, ERR_LOCK2, ERR_CREATEDIR, ERR_READ, ERR_WRITE, ERR_MEM, ERR_USERABORT", "callback gets {action, ..., userdata} (userdata when it is given): #COPYFILE_OVERWRITE with source and destination when the target exists: -1 stops, 0 skips the file, another number overwrites it; then #COPYFILE_UNPROTECT with destination when that target is write-protected: -1 stops, 0 skips, another number unprotects and overwrites it; #COPYFILE_STATUS with source, destination, copied and filesize after each piece of 16384 bytes: 1 (True) stops, and the target stays as it was. A result that is no number counts as 0, so that returning nothing skips a file that exists. A stop ends CopyFile as a success; a quit ends the program. Without a callback an existing target is overwritten, or skipped when it is write-protected"},
    {"Rename", "old, new", "", "ERR_WRONGUSAGE, ERR_RENAME"},
    {"IsDirectory", "path", "1 for a directory, 0 for a file", "ERR_WRONGUSAGE, ERR_LOCK2"},
    {"CRC32", "file", "the CRC-32 of its bytes", "ERR_WRONGUSAGE, ERR_READFILE, ERR_READ, ERR_MEM"},
    {"WriteShort", "id, value", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRITE"},
    {"WriteInt", "id, value", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRITE"},
    {"WriteFloat", "id, value", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRITE"},
    {"ReadShort", "id", "16 bits, big-endian and unsigned", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READ"},
    {"ReadInt", "id", "32 bits, big-endian and signed", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READ"},
    {"ReadFloat", "id", "a big-endian 64-bit double", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READ"},
    {"FilePos", "id", "the position", "ERR_FINDFILE, ERR_FINDARRAY"},
    {"MatchPattern", "text, patterns", "1 when text matches one of the patterns, else 0", ""},
    {"FlushFile", "id", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITE"},
    {"SetIOMode", "mode", "", "ERR_WRONGUSAGE"},
    {"GetFileAttributes", "file", "a table: type (#DOSTYPE_FILE or #DOSTYPE_DIRECTORY), size, flags, time, lastaccesstime, path", "ERR_WRONGUSAGE, ERR_LOCK2"},
    {"SetFileAttributes", "file, attributes{flags, time, lastaccesstime}", "", "ERR_WRONGUSAGE, ERR_LOCK2, ERR_SETFILEATTR, ERR_INVALIDDATE, ERR_SETFILEDATE"},
    {"GetTempFileName", "", "the name of a new temporary file, deleted at exit", "ERR_WRITEFILE, ERR_MEM"},
    {"FileLength", "id", "its size in bytes, with what was written past its end", "ERR_FINDFILE, ERR_FINDARRAY"},
    {"CompressFile", "source, target", "the size of the packed file", "ERR_READFILE, ERR_WRITEFILE, ERR_WRONGUSAGE, ERR_READ, ERR_WRITE, ERR_MEM, ERR_ZLIBSTREAM, ERR_ZLIBVERSION"},
    {"DecompressFile", "source, target", "the size of the unpacked file", "ERR_READFILE, ERR_WRITEFILE, ERR_WRONGUSAGE, ERR_PAKFORMAT, ERR_READ, ERR_WRITE, ERR_MEM, ERR_ZLIBDATA, ERR_ZLIBSTREAM, ERR_ZLIBVERSION"},
    {"OpenDirectory", "id, dir", "a handle when id is Nil", "ERR_WRONGUSAGE, ERR_LOCK2, ERR_NOTADIR, ERR_MEM"},
    {"CloseDirectory", "id", "", "ERR_FINDDIR, ERR_FINDARRAY"},
    {"NextDirectoryEntry", "id", "a table: name, type, size (of a file), flags, time, lastaccesstime; nothing after the last", "ERR_FINDDIR, ERR_FINDARRAY"},
    {"WriteFunction", "id, func, base64 = False", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRONGUSAGE, ERR_WRITE, ERR_MEM"},
    {"ReadFunction", "id", "the function", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READFUNC, ERR_BADBASE64, ERR_READ, ERR_MEM"},
    {"DefineVirtualFile", "file, offset, length, name", "the virtual file's name", "ERR_READFILE, ERR_WRONGUSAGE"},
    {"ReadTable", "id", "the table", "ERR_FINDFILE, ERR_FINDARRAY, ERR_WRITEONLY, ERR_READRANGE, ERR_READTABLE, ERR_WRONGUSAGE, ERR_STACK, ERR_READ, ERR_MEM"},
    {"WriteTable", "id, table, base64 = False", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READONLY, ERR_WRONGUSAGE, ERR_STACK, ERR_WRITE, ERR_MEM"},
    {"GetCurrentDirectory", "", "the current directory's full name", ""},
    {"ApplyPatch", "source, patch, target, progress = none", "", "ERR_FINDFILE, ERR_FINDARRAY, ERR_READ, ERR_WRITE, ERR_USERABORT", "progress gets {progress}, the per cent done (0 to 100, with a fraction), each time its whole part changes; its result is not read"},
    {"DefineVirtualFileFromString", "data, name", "the virtual file's name", "ERR_WRONGUSAGE, ERR_MEM"},
    {"UndefineVirtualStringFile", "name", "", "ERR_WRONGUSAGE"},
    {"FileToString", "file", "its bytes and their count", "ERR_READFILE, ERR_READ, ERR_MEM"},
    {"StringToFile", "data, file", "", "ERR_WRITEFILE, ERR_WRITE"},
    {"GetEnv", "name", "its value (\"\" when unset), and 1 when it is set, else 0", ""},
    {"SetEnv", "name, value", "", "ERR_SETENV"},
    {"UnsetEnv", "name", "", ""},
    {"MD5", "file", "the MD5 of its bytes, 32 hex digits", "ERR_WRONGUSAGE, ERR_READFILE, ERR_READ, ERR_MEM"},
    {"FileLines", "file", "a function giving its next line (up to 1024 bytes) at each call, nothing at the end", "ERR_READFILE, ERR_READ"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kDosConstants[] = {
    {"FREESPACE", nullptr, 1},
    {"USEDSPACE", nullptr, 0},
    {"EOF", nullptr, -1},
    {"MODE_READWRITE", nullptr, MODE_READWRITE},
    {"MODE_WRITE", nullptr, MODE_WRITE},
    {"MODE_READ", nullptr, MODE_READ},
    {"COPYFILE_STATUS", nullptr, 0},
    {"COPYFILE_OVERWRITE", nullptr, 1},
    {"COPYFILE_UNPROTECT", nullptr, 2},
    {"DELETEFILE_STATUS", nullptr, 0},
    {"DELETEFILE_UNPROTECT", nullptr, 1},
    {"IO_BUFFERED", nullptr, IO_BUFFERED},
    {"IO_UNBUFFERED", nullptr, IO_UNBUFFERED},
    {"FILEATTR_NORMAL", nullptr, 65536},
    {"DOSTYPE_FILE", nullptr, 0},
    {"DOSTYPE_DIRECTORY", nullptr, 1},
    {"FILEATTR_READ_USR", nullptr, 1},
    {"FILEATTR_WRITE_USR", nullptr, 2},
    {"FILEATTR_DELETE_USR", nullptr, 4},
    {"FILEATTR_EXECUTE_USR", nullptr, 8},
    {"FILEATTR_READ_GRP", nullptr, 512},
    {"FILEATTR_WRITE_GRP", nullptr, 1024},
    {"FILEATTR_EXECUTE_GRP", nullptr, 2048},
    {"FILEATTR_READ_OTH", nullptr, 4096},
    {"FILEATTR_WRITE_OTH", nullptr, 8192},
    {"FILEATTR_EXECUTE_OTH", nullptr, 16384},
    {"FILEATTR_PURE", nullptr, 16},
    {"FILEATTR_ARCHIVE", nullptr, 32},
    {"FILEATTR_SCRIPT", nullptr, 64},
    {"FILEATTR_HIDDEN", nullptr, 128},
    {"FILEATTR_SYSTEM", nullptr, 256},
    {"FILEATTR_READONLY", nullptr, 32768},
    {nullptr, nullptr, 0},
};

}  // namespace

// The mode is read on every call, so SetIOMode affects reads and writes already under way on open
// files.
int64_t io_read(qmFileHandle* h, void* buffer, int64_t n) {
  return g_io_mode == IO_UNBUFFERED ? qmos_read_block(h, buffer, n) : qmos_read(h, buffer, n);
}

int64_t io_write(qmFileHandle* h, const void* buffer, int64_t n) {
  return g_io_mode == IO_UNBUFFERED ? qmos_write_block(h, buffer, n) : qmos_write(h, buffer, n);
}

// Ids with a handle (those OpenFile gives when its id is nil) give ERR_FINDARRAY when not found;
// number ids give ERR_FINDFILE, with the number set as the error argument.
int32_t file_object_find(const ObjectId& id, FileObject** out) {
  *out = reinterpret_cast<FileObject*>(g_files.find(id));
  if (*out) return 0;
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDFILE;
}

FileObject* file_arg(qmState* L, int32_t n) {
  FileObject* f = nullptr;
  // A missing file is reported through vm_command_fail with the error from file_object_find.
  int32_t err = file_object_find(arg_get_id(L, n), &f);
  if (err) vm_command_fail(L, err);
  return f;
}

int32_t file_read(FileObject* f, void* buffer, uint64_t n) {
  // A read past the end is refused before any I/O. After a short read the position still moves by
  // the bytes that came, keeping it in step with the handle.
  if (n > file_bytes_left(f)) return ERR_READRANGE;
  int64_t got = io_read(f->handle, buffer, int64_t(n));
  if (got > 0) f->position += uint64_t(got);
  return got == int64_t(n) ? 0 : ERR_READ;
}

int32_t file_write(FileObject* f, const void* buffer, uint64_t n) {
  // A zero-length write does no I/O and succeeds. Size follows the position: with size 10 and
  // position 8, writing 5 bytes leaves both at 13.
  int64_t put = n ? io_write(f->handle, buffer, int64_t(n)) : 0;
  if (put > 0) f->position += uint64_t(put);
  if (f->position > f->size) f->size = f->position;
  return put == int64_t(n) ? 0 : ERR_WRITE;
}

void file_set_position(FileObject* f, uint64_t pos) {
  // The object's position is set to pos together with the seek.
  qmos_seek(f->handle, int64_t(pos), QMOS_SEEK_BEGINNING);
  f->position = pos;
}

FileObject* file_object_wrap(qmFileHandle* h, int32_t access) {
  // Wraps a handle opened elsewhere. The id is the object's own address, and the object is not put
  // on g_files here.
  auto* f = new (std::nothrow) FileObject();
  if (!f) return nullptr;
  f->header.type = OBJ_FILE;
  f->header.id.handle = f;
  f->access = access;
  f->mode = access == ACCESS_READ    ? MODE_READ
            : access == ACCESS_WRITE ? MODE_WRITE
                                     : MODE_READWRITE;
  f->handle = h;
  // The size is measured by seeking, which leaves the handle at position 0.
  qmos_seek(h, 0, QMOS_SEEK_END);
  int64_t size = qmos_seek(h, 0, QMOS_SEEK_BEGINNING);
  f->size = size > 0 ? uint64_t(size) : 0;
  return f;
}

// Closes the object without unlinking it; meant for objects that were never put on g_files.
void file_object_free(qmState* L, FileObject* f) {
  file_close(L, f);
}

// nil, none, false, 0 and "" are false, and every other value is true: the string "0" is not
// empty, so it counts as true.
bool truthy(qmState* L, int32_t idx) {
  switch (vm_type(L, idx)) {
    case QM_TNONE:
    case QM_TNIL:
      return false;
    case QM_TBOOLEAN:
      return vm_to_boolean(L, idx) != 0;
    case QM_TNUMBER:
      return vm_to_number(L, idx) != 0;
    case QM_TSTRING:
      return vm_string_length(L, idx) != 0;
    default:
      return true;
  }
}

// The table on top of the stack becomes the callback's single argument: fn is pushed and moved
// below it.
int32_t call_progress(qmState* L, int32_t fn, double* answer) {
  *answer = 0;
  // The absolute index is taken first, because pushing fn moves the top.
  int32_t table = vm_abs_index(L, -1);
  vm_push_value(L, fn);
  vm_insert(L, table);
  // protected_calls counts the callbacks under way while the call runs.
  runtime_flags().protected_calls++;
  // A call that fails returns vm_pcall's code without touching the stack further.
  int32_t err = vm_pcall(L, 1, 1, 0);
  runtime_flags().protected_calls--;
  if (err) return err;
  // A number is taken as it is and a boolean as 1 or 0; any other result leaves *answer at 0.
  if (vm_type(L, -1) == QM_TNUMBER)
    *answer = vm_to_number(L, -1);
  else if (vm_type(L, -1) == QM_TBOOLEAN)
    *answer = vm_to_boolean(L, -1);
  vm_pop(L, 1);
  // A request to end the program is checked after every callback, even one that succeeded.
  if (vm_end_requested()) return ERR_USERABORT;
  return 0;
}

}  // namespace dos

using namespace dos;

int32_t dos_open(qmState* L) {
  // The commands go into the globals table pushed here; set_top then empties the stack again.
  vm_push_value(L, QM_GLOBALSINDEX);
  vm_register_commands(L, nullptr, kDosCommands, 0);
  vm_set_top(L, 0);
  int32_t err = library_register_name(kDosCommands, "dos");
  // The names and descriptions are checked before the constants and object lists are set up, so a
  // failure leaves those unregistered.
  if (!err) err = library_describe(kDosCommands, kDosDocs);
  if (err) return err;
  vm_register_constants(L, kDosConstants, 0);
  objlist_register(&g_files.head);
  objlist_register(directory_list());
  // GetAttribute(#FILE, id, #ATTRMODE).
  graphics_set_attribute_handler(OBJ_FILE, [](qmState* S, int32_t attribute) -> int32_t {
    // The file is looked up before the attribute is checked, so a missing file reports its find
    // error first.
    FileObject* f = nullptr;
    if (int32_t err = file_object_find(arg_get_id(S, 2), &f)) return err;
    // Only attribute 42 is answered, with the file's open mode.
    if (attribute != 42) return ERR_UNKNOWNATTR;
    vm_push_number(S, f->mode);
    return 1;
  });
  return 0;
}

void dos_cleanup(qmState* L) {
  // Newest first: the C library keeps its open streams in a list with the newest in front and
  // searches it for each one it closes, so closing the oldest first takes time growing with the
  // square of the number of open files (seconds for thousands).
  ObjectHeader* newest = nullptr;
  // take_all empties g_files, and the loop reverses the taken chain in place.
  for (ObjectHeader* h = g_files.take_all(); h;) {
    ObjectHeader* older = h->next;
    h->next = newest;
    newest = h;
    h = older;
  }
  for (ObjectHeader* h = newest; h;) {
    auto* f = reinterpret_cast<FileObject*>(h);
    // The next link is read before file_close deletes the object.
    h = h->next;
    file_close(L, f);
  }
  while (g_strings) string_file_release(L, g_strings);
  dir_cleanup(L);
  // The I/O mode goes back to buffered, so a new run starts from the default.
  g_io_mode = IO_BUFFERED;
}
