// The vectorgraphics library without a plug-in: the operation buffer each command writes, its
// growth, the stroke settings, the ids, and the commands that need geometry.
#include <gtest/gtest.h>

#include <functional>

#include "engine/errcodes.h"
#include "runtime/args.h"
#include "tests/draw/path_harness.h"

namespace qmtest {
namespace {

using namespace qm;

// Shares the fixture of the plugin tests but never loads a plug-in, so the library works with no
// vector-graphics plug-in.
class Paths : public PathHarness {};

// Builds the words a path buffer is expected to hold: the head words, each real as the two words
// of its double, the tail words, then a 0 end word, because words() reads one word past the used
// bytes.
std::vector<uint32_t> op(std::initializer_list<uint32_t> head,
                         std::initializer_list<double> reals = {},
                         std::initializer_list<uint32_t> tail = {}) {
  std::vector<uint32_t> w(head);
  for (double r : reals) put_real(w, r);
  w.insert(w.end(), tail);
  w.push_back(0);
  return w;
}

TEST_F(Paths, EachBuildingCommandWritesItsOperation) {
  struct Case {
    const char* command;
    std::vector<Arg> args;  // after the id
    std::vector<uint32_t> words;
    std::function<void()> table = nullptr;  // an option table as the last argument
  };
  // Move, line and curve carry 0 for absolute and 1 for relative after the opcode. Ellipse and
  // circle become arc operation 7 over 0 to 360 degrees, with the circle's radius used twice.
  const Case cases[] = {
      {"MoveTo", {1.5, -2.0}, op({1, 0}, {1.5, -2})},
      {"LineTo", {3.0, 4.0}, op({2, 0}, {3, 4})},
      {"RelMoveTo", {-1.0, 0.25}, op({1, 1}, {-1, 0.25})},
      {"RelLineTo", {7.0, 8.0}, op({2, 1}, {7, 8})},
      {"CurveTo", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, op({3, 0}, {1, 2, 3, 4, 5, 6})},
      {"RelCurveTo", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, op({3, 1}, {1, 2, 3, 4, 5, 6})},
      {"StartSubPath", {}, op({5})},
      {"ClosePath", {}, op({6})},
      {"AddArcToPath", {10.0, 20.0, 5.0, 6.0, 30.0, 200.0}, op({7}, {10, 20, 5, 6, 30, 200}, {1})},
      {"AddArcToPath",
       {10.0, 20.0, 5.0, 6.0, 30.0, 200.0, 0.0},
       op({7}, {10, 20, 5, 6, 30, 200}, {0})},
      {"AddEllipseToPath", {10.0, 20.0, 5.0, 6.0}, op({7}, {10, 20, 5, 6, 0, 360}, {1})},
      {"AddCircleToPath", {10.0, 20.0, 5.0}, op({7}, {10, 20, 5, 5, 0, 360}, {1})},
      {"AddBoxToPath", {1.0, 2.0, 3.0, 4.0}, op({8}, {1, 2, 3, 4}, {0, 0, 0, 0})},
      {"AddBoxToPath",
       {1.0, 2.0, 3.0, 4.0},
       op({8}, {1, 2, 3, 4}, {30, 100, 30, 0}),
       [this] {
         // The box's corners come out as {30, 100, 30, 0}: unset corners take roundlevel 30,
         // cornerb's 150 is held at 100 and cornerd's -5 at 0.
         set_number("roundlevel", 30);
         set_number("cornerb", 150);
         set_number("cornerd", -5);
       }},
  };
  // StartPath on an id that already holds a path empties it, so each case is checked against a
  // fresh buffer.
  for (const Case& c : cases) {
    ASSERT_EQ(code("StartPath", {1.0}), 0);
    // Commands are looked up in the globals by their lower-case names, as "freepath" is further
    // down; the cast keeps tolower defined for bytes above 127.
    std::string lower(c.command);
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    vm_set_top(L, 0);
    vm_push_string(L, lower.c_str());
    vm_get_table(L, QM_GLOBALSINDEX);
    push(1.0);
    for (const Arg& a : c.args) push(a);
    // The table is pushed after the other arguments, and the callback fills it while it is on top
    // of the stack.
    if (c.table) {
      vm_new_table(L);
      c.table();
    }
    // The argument count covers the id, the case's arguments and the table if there is one: for
    // the rounded box, 1 + 4 + 1 = 6.
    ASSERT_EQ(vm_pcall(L, int32_t(c.args.size()) + (c.table ? 2 : 1), QM_MULTRET, 0), 0)
        << c.command;
    EXPECT_EQ(words(1), c.words) << c.command;
  }
}

TEST_F(Paths, BuffersStartAt1024BytesAndGrowInSteps) {
  ASSERT_EQ(code("StartPath", {1.0}), 0);
  // A started path has no buffer yet; its first operation allocates one.
  EXPECT_EQ(path(1)->capacity, 0u);
  ASSERT_EQ(code("MoveTo", {1.0, 0.0, 0.0}), 0);
  EXPECT_EQ(path(1)->capacity, 1024u);
  // 100 lines of 24 bytes: the buffer grows each time 128 bytes no longer fit, by 1024.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(code("LineTo", {1.0, double(i), 1.0}), 0);
  // A move and a line both take 24 bytes: an opcode, a flag and two reals. Growth runs 1024 to
  // 2048 once 38 operations use 912 bytes, leaving 112 free, then to 3072 at 1944 bytes; 2424
  // bytes then fit.
  EXPECT_EQ(path(1)->used, 101 * 24u);
  EXPECT_EQ(path(1)->capacity, 3072u);
  std::vector<uint32_t> w = words(1);
  std::vector<uint32_t> want = op({1, 0}, {0, 0});
  // The move's end word is dropped because the lines follow it under one end word.
  want.pop_back();
  for (int i = 0; i < 100; ++i) {
    want.insert(want.end(), {2, 0});
    put_real(want, i);
    put_real(want, 1);
  }
  want.push_back(0);
  EXPECT_EQ(w, want);
}

TEST_F(Paths, TextOperandsTakeWholeWordsWithRoomForTheirZero) {
  // The room is the length plus its zero byte, rounded up to whole words: 3 + 1 = 4 bytes, but 4 +
  // 1 needs 8.
  EXPECT_EQ(qmvec_text_room(0), 4u);
  EXPECT_EQ(qmvec_text_room(3), 4u);
  EXPECT_EQ(qmvec_text_room(4), 8u);
  EXPECT_EQ(qmvec_text_room(7), 8u);
  ASSERT_EQ(code("StartPath", {1.0}), 0);
  for (const char* text : {"", "abc", "abcd", "abcdefg"}) {
    const qm::PathOperand o[3] = {qm::PathOperand::handle(9), qm::PathOperand::integer(12),
                                  qm::PathOperand::string(text, std::strlen(text))};
    // Appends opcode 9 with a handle, an integer and a string straight through the library, with
    // no script command in between.
    ASSERT_EQ(qm::path_append(path(1), 9, o, 3), 0);
    // A close after each text marks where that text's padded words end.
    ASSERT_EQ(code("ClosePath", {1.0}), 0);
  }
  // opcode, handle, size, text words, then the close that follows each.
  const std::vector<uint32_t> w = words(1);
  auto text_words = [](const char* s) {
    // The zero fill supplies both the terminating zero and the padding bytes.
    std::vector<uint32_t> out(qmvec_text_room(std::strlen(s)) / 4, 0);
    std::memcpy(out.data(), s, std::strlen(s));
    return out;
  };
  std::vector<uint32_t> want;
  for (const char* text : {"", "abc", "abcd", "abcdefg"}) {
    want.insert(want.end(), {9, 9, 12});
    const std::vector<uint32_t> t = text_words(text);
    want.insert(want.end(), t.begin(), t.end());
    want.push_back(6);
  }
  want.push_back(0);
  EXPECT_EQ(w, want);
}

TEST_F(Paths, SetDashTakesThePatternOrSwitchesDashingOff) {
  ASSERT_EQ(code("SetDash", {2.0, 4.0, 2.0}), 0);
  EXPECT_EQ(qm::path_vector_style().dash_offset, 2.0);
  EXPECT_EQ(qm::path_vector_style().dashes, (std::vector<double>{4, 2}));
  // A pattern of -1 switches dashing off, and the offset given with it, 0, is kept.
  ASSERT_EQ(code("SetDash", {0.0, -1.0}), 0);
  EXPECT_EQ(qm::path_vector_style().dash_offset, 0.0);
  EXPECT_TRUE(qm::path_vector_style().dashes.empty());
  // An offset with no pattern is refused.
  EXPECT_EQ(code("SetDash", {1.0}), ERR_MISSINGPARAMTR);
  ASSERT_EQ(code("SetLineJoin", {2.0}), 0);
  ASSERT_EQ(code("SetLineCap", {1.0}), 0);
  ASSERT_EQ(code("SetFillRule", {1.0}), 0);
  // Passing true gives antialias 1. The dash count is 0 because dashing was switched off above.
  const qmVecStroke s = qm::path_stroke_block(qm::path_vector_style(), true);
  EXPECT_EQ(s.size, sizeof(qmVecStroke));
  EXPECT_EQ(s.line_join, 2);
  EXPECT_EQ(s.line_cap, 1);
  EXPECT_EQ(s.fill_rule, 1);
  EXPECT_EQ(s.antialias, 1);
  EXPECT_EQ(s.dash_count, 0);
}

// Ids: replacing, freeing what is gone, and a path named twice by one command.
TEST_F(Paths, IdsFollowTheObjectRules) {
  ASSERT_EQ(code("StartPath", {1.0}), 0);
  ASSERT_EQ(code("MoveTo", {1.0, 1.0, 1.0}), 0);
  ASSERT_EQ(code("StartPath", {1.0}), 0);
  EXPECT_EQ(qm::objlist_count_type(OBJ_VECTORPATH), 1);
  EXPECT_TRUE(words(1).empty());
  ASSERT_EQ(code("FreePath", {1.0}), 0);
  EXPECT_EQ(code("FreePath", {1.0}), ERR_FINDPATH);
  char text[256];
  qm::err_get_text(ERR_FINDPATH, text, sizeof text);
  EXPECT_STREQ(text, "Could not find path 1!");
  // A handle that no path holds any longer.
  qm::qmPath* gone = nullptr;
  // The pointer of a freed path stands in for a handle that no path holds, and the call gives
  // ERR_FINDARRAY rather than ERR_FINDPATH.
  ASSERT_EQ(qm::path_new(L, qm::automatic_id(), &gone), 0);
  void* handle = gone;
  qm::path_free(L, gone);
  vm_set_top(L, 0);
  vm_push_string(L, "freepath");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_lightuserdata(L, handle);
  EXPECT_EQ(vm_pcall(L, 1, QM_MULTRET, 0), ERR_FINDARRAY);

  ASSERT_EQ(code("StartPath", {2.0}), 0);
  // A path may not be both source and target of one command.
  EXPECT_EQ(code("AppendPath", {2.0, 2.0}), ERR_WRONGUSAGE);
  EXPECT_EQ(code("CopyPath", {2.0, 2.0}), ERR_WRONGUSAGE);
  // An empty source: the copy is empty, the append changes nothing.
  ASSERT_EQ(code("CopyPath", {2.0, 3.0}), 0);
  EXPECT_TRUE(words(3).empty());
  ASSERT_EQ(code("MoveTo", {3.0, 5.0, 6.0}), 0);
  ASSERT_EQ(code("AppendPath", {3.0, 2.0}), 0);
  EXPECT_EQ(words(3), op({1, 0}, {5, 6}));
  // Appending joins the operations under one end word; copying keeps the source's capacity.
  ASSERT_EQ(code("ClosePath", {2.0}), 0);
  ASSERT_EQ(code("AppendPath", {3.0, 2.0}), 0);
  // The two nonzero words are the high halves of the move's 5 and 6; the close, 6, follows under
  // the single end word.
  EXPECT_EQ(words(3), op({1, 0, 0, 0x40140000, 0, 0x40180000, 6}));
  ASSERT_EQ(code("CopyPath", {3.0, 2.0}), 0);
  EXPECT_EQ(words(2), words(3));
  EXPECT_EQ(path(2)->capacity, path(3)->capacity);
  EXPECT_EQ(code("CopyPath", {9.0, 4.0}), ERR_FINDPATH);
  // With nil as target the copy goes to a new path. That path, with 2 and 3, makes the count of 3.
  EXPECT_EQ(call("CopyPath", {3.0, Nil{}}).results, std::vector<std::string>{"other"});
  EXPECT_EQ(qm::objlist_count_type(OBJ_VECTORPATH), 3);
}

// Without a plug-in the paths are built as ever; what needs geometry gives ERR_VECGFXPLUGIN
// before the path is looked up, and TranslatePath only when it has something to move.
TEST_F(Paths, WithoutAPluginGeometryFails) {
  ASSERT_EQ(code("StartPath", {1.0}), 0);
  // An empty path has nothing to move, so the shift succeeds; the zero shift on the filled path
  // below succeeds as well.
  ASSERT_EQ(code("TranslatePath", {1.0, 5.0, 5.0}), 0);
  ASSERT_EQ(code("MoveTo", {1.0, 1.0, 2.0}), 0);
  ASSERT_EQ(code("TranslatePath", {1.0, 0.0, 0.0}), 0);
  const std::vector<uint32_t> before = words(1);
  EXPECT_EQ(code("TranslatePath", {1.0, 5.0, 0.0}), ERR_VECGFXPLUGIN);
  EXPECT_EQ(words(1), before);
  // TranslatePath looks up its path before it needs the plug-in, unlike the commands in the loop,
  // which fail the same way for the unknown id 7.
  EXPECT_EQ(code("TranslatePath", {7.0, 5.0, 0.0}), ERR_FINDPATH);
  for (double id : {1.0, 7.0}) {
    EXPECT_EQ(code("DrawPath", {id, 0.0, 0.0}), ERR_VECGFXPLUGIN);
    EXPECT_EQ(code("AddTextToPath", {id, std::string("a")}), ERR_VECGFXPLUGIN);
    EXPECT_EQ(code("GetPathExtents", {id}), ERR_VECGFXPLUGIN);
    EXPECT_EQ(code("GetCurrentPoint", {id}), ERR_VECGFXPLUGIN);
    EXPECT_EQ(code("NormalizePath", {id}), ERR_VECGFXPLUGIN);
  }
  ASSERT_EQ(code("ForcePathUse", {1.0}), 0);
  // The failed shape leaves no temporary path behind and does not touch path 1.
  EXPECT_EQ(code("Circle", {10.0, 10.0, 5.0}), ERR_VECGFXPLUGIN);
  EXPECT_EQ(qm::objlist_count_type(OBJ_VECTORPATH), 1);
  EXPECT_EQ(words(1), before);
}

// A buffer that cannot grow leaves the path as it was.
TEST_F(Paths, OutOfMemoryLeavesThePath) {
  ASSERT_EQ(code("StartPath", {1.0}), 0);
  ASSERT_EQ(code("MoveTo", {1.0, 1.0, 2.0}), 0);
  while (path(1)->capacity - path(1)->used >= 128) ASSERT_EQ(code("LineTo", {1.0, 3.0, 4.0}), 0);
  // Fewer than 128 bytes are free here, so the next LineTo must grow the buffer.
  const std::vector<uint32_t> before = words(1);
  const size_t capacity = path(1)->capacity;
  // Every allocation now fails until the default allocator is put back.
  qm::path_set_allocator([](size_t) -> void* { return nullptr; });
  EXPECT_EQ(code("LineTo", {1.0, 3.0, 4.0}), ERR_MEM);
  // Starting a path needs no memory, since its buffer is made only on its first operation.
  ASSERT_EQ(code("StartPath", {2.0}), 0);
  EXPECT_EQ(code("AppendPath", {2.0, 1.0}), ERR_MEM);
  EXPECT_EQ(code("CopyPath", {1.0, 3.0}), ERR_MEM);
  qm::path_set_allocator(nullptr);
  EXPECT_EQ(words(1), before);
  EXPECT_EQ(path(1)->capacity, capacity);
  EXPECT_TRUE(words(2).empty());
  // The failed copy does not create its target.
  EXPECT_EQ(path(3), nullptr);
}

}  // namespace
}  // namespace qmtest
