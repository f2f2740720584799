// The checks that keep a callback's description and the rules that refuse a command in the
// reference: a row that loses either is refused before docs/reference.md is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qmref/tables.h"

namespace {

using qm::tables::Command;
using qm::tables::Library;
using qm::tables::Refusal;

Command row(const std::string& args, const std::string& errors, const std::string& callback,
            std::vector<Refusal> refused = {}) {
  Command c;
  c.name = "Row";
  c.args = args;
  c.errors = errors;
  c.callback = callback;
  c.refused = std::move(refused);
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
    EXPECT_EQ(!qm::tables::callback_fault(row(c.args, "", c.callback)).empty(), c.fault)
        << c.args << " | " << c.callback;
}

TEST(ReferenceRows, ARuleStandsAtEveryRowThatListsItsCode) {
  const Refusal in_callback{"ERR_NOCALLBACK", "inside a callback", true};
  const Refusal wait_in_callback{"ERR_WRONGUSAGE", "inside a callback", false};
  // A rule's code must be one of the row's errors.
  EXPECT_FALSE(qm::tables::callback_fault(row("id", "ERR_FINDMUSIC", "", {in_callback})).empty());

  Library sound{"sound", {row("id", "ERR_FINDMUSIC, ERR_NOCALLBACK", "", {in_callback})}};
  Library event{
      "event",
      {row("", "ERR_WRONGUSAGE", "", {wait_in_callback}), row("key", "ERR_WRONGUSAGE", "")}};
  EXPECT_EQ(qm::tables::refusal_fault({sound, event}), "");
  // The code that only the rule raises, listed without it.
  sound.commands.push_back(row("id", "ERR_NOCALLBACK", ""));
  EXPECT_NE(qm::tables::refusal_fault({sound, event}), "");
}

}  // namespace
