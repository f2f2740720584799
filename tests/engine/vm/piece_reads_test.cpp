// Which concatenations the loader lets leave their pieces as they were: only those whose piece
// registers no path reads afterwards, by an instruction, by a local's name or through a closure.
// Each program's first CONCAT is looked at once the chunk is loaded; then the program runs.
#include <string>

#include "engine/object.h"
#include "engine/opcodes.h"
#include "engine/state.h"
#include "vm_fixture.h"

namespace {

using PieceReads = VmTest;

struct Case {
  const char* what;
  const char* code;  // after "LOADK r1 "a"  LOADK r2 #2  LOADK r3 #3  CONCAT r1 r1 r3"
  bool read;
};

const Case kCases[] = {
    {"only the result returned", "RETURN r1 2", false},
    {"a piece moved on", "MOVE r4 r2\nRETURN r4 2", true},
    {"the top piece returned", "RETURN r1 3", true},
    {"both written first", "LOADK r2 #0\nLOADNIL r3 r3\nMOVE r4 r2\nRETURN r4 2", false},
    {"one written, the other read", "LOADK r2 #0\nMOVE r4 r3\nRETURN r4 2", true},
    {"read on one branch", "EQ 1 r1 r1\nJMP @x\nRETURN r1 2\nx: RETURN r2 2", true},
    {"written on both branches",
     "EQ 1 r1 r1\nJMP @x\nLOADNIL r2 r3\nRETURN r1 2\nx: LOADNIL r2 r3\nRETURN r2 2", false},
    {"a call's arguments below them", "GETGLOBAL r0 \"print\"\nCALL r0 2 1\nRETURN r0 1", false},
    {"a call's arguments reach them", "GETGLOBAL r0 \"print\"\nCALL r0 3 1\nRETURN r0 1", true},
    {"a call up to the top", "GETGLOBAL r0 \"print\"\nCALL r0 0 1\nRETURN r0 1", true},
    {"a call's results over them", "GETGLOBAL r0 \"f\"\nCALL r0 1 4\nRETURN r0 4", false},
    {"a table set with a piece as key", "NEWTABLE r4 0 0\nSETTABLE r4 r2 r1\nRETURN r4 2", true},
    {"a test of a piece", "TEST r4 r3 0\nJMP @x\nx: RETURN r1 2", true},
    {"a Gosub on the way", "JMP @x 2\nRETURN r1 2\nx: LOADNIL r2 r3\nRETURN r0 1 1", true},
    {"a loop not followed", "TFORPREP r4 @x\nx: TFORLOOP r4 0\nJMP @x\nRETURN r1 2", true},
};

// A loop whose next round reads the piece the last round left.
const char* kLoopReadsBack = R"(
.maxstack 8
  LOADK r5 #1
  LOADK r6 #3
  LOADK r7 #1
  LOADNIL r2 r2
  JMP @t
top:
  MOVE r4 r2
  LOADK r1 "a"
  LOADK r2 #2
  LOADK r3 #3
  CONCAT r1 r1 r3
t:
  FORLOOP r5 @top
  GETGLOBAL r0 "typeof"
  MOVE r1 r4
  CALL r0 2 2
  GETGLOBAL r1 "print"
  MOVE r2 r0
  CALL r1 2 1
  RETURN r0 1
)";

// The operation the loader put in place of the program's first CONCAT.
uint32_t concat_form(qmState* L, const std::string& source) {
  std::vector<uint8_t> chunk;
  std::string error;
  if (!qm::asmx::assemble(source, chunk, error)) {
    ADD_FAILURE() << error << "\n" << source;
    return 0;
  }
  if (qm::testlib::load_chunk(L, chunk, "test") != 0) {
    ADD_FAILURE() << "not loaded:\n" << source;
    return 0;
  }
  const qmProto* p = clvalue(L->top - 1)->p;
  uint32_t op = 0;
  for (int32_t pc = 0; pc < p->sizecode && !op; pc++)
    if (qm::source_op(p->code[pc]) == qm::OP_CONCAT) op = qm::inst_op(p->code[pc]);
  L->top--;
  return op;
}

TEST_F(PieceReads, OnlyConcatenationsWhosePiecesNothingReadsLeaveThem) {
  for (const Case& c : kCases) {
    const std::string source =
        ".maxstack 12\n  LOADK r1 \"a\"\n  LOADK r2 #2\n  LOADK r3 #3\n"
        "  CONCAT r1 r1 r3\n" +
        std::string(c.code) + "\n";
    EXPECT_EQ(concat_form(L, source),
              c.read ? uint32_t(qm::OP_CONCAT) : uint32_t(qm::OP_CONCAT_UNREAD))
        << c.what;
  }
}

TEST_F(PieceReads, ALocalsNameOrAClosureReadsThem) {
  const char* named = R"(
.maxstack 8
.local "x" 0 6
.local "y" 0 6
.local "z" 0 6
  LOADK r1 "a"
  LOADK r2 #2
  LOADK r3 #3
  CONCAT r1 r1 r3
  LOADNIL r2 r3
  RETURN r1 2
)";
  const char* captured = R"(
.maxstack 8
  LOADK r1 "a"
  LOADK r2 #2
  LOADK r3 #3
  CONCAT r1 r1 r3
  CLOSURE r4 f0
  MOVE 0 r3
  RETURN r4 2
  .function
    .maxstack 2
    .upvalues 1
    GETUPVAL r0 0
    RETURN r0 2
  .end
)";
  for (const char* source : {named, captured})
    EXPECT_EQ(concat_form(L, source), uint32_t(qm::OP_CONCAT)) << source;
}

TEST_F(PieceReads, ALoopsNextRoundSeesTheString) {
  RunResult r = run(kLoopReadsBack);
  EXPECT_EQ(r.status, 0) << r.where;
  EXPECT_EQ(r.out, "string\n");
}

}  // namespace
