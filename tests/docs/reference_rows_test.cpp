// The checks that keep a callback's description in the reference: a row that loses it is refused
// before docs/reference.md is written.
#include <gtest/gtest.h>

#include <string>

#include "tools/qmref/tables.h"

namespace {

using qm::tables::Command;

Command row(const std::string& args, const std::string& callback) {
  Command c;
  c.name = "Row";
  c.args = args;
  c.callback = callback;
  return c;
}

TEST(ReferenceRows, AFunctionArgumentSaysWhatItGets) {
  struct Case {
    const char* args;
    const char* callback;
    bool fault;
  } cases[] = {
      {"url, options{file} = {}, progress = none, userdata = none", "", true},
      {"url, options{file} = {}, progress = none", "progress gets {count}", false},
      {"id, #SIMPLEBUTTON, x, callbacks{onmouseover} / id, #LAYERBUTTON, layer", "", true},
      {"table, compare = none", "", true},
      {"s, pattern, replacement", "replacement, when it is a function, gets ...", false},
      {"s, pattern, replacement", "function gets the captures", true},  // no such argument
      {"id, func, base64 = False", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!qm::tables::callback_fault(row(c.args, c.callback)).empty(), c.fault)
        << c.args << " | " << c.callback;
}

}  // namespace
