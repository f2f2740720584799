// qmref: writes the command and constant reference (docs/reference.md) from the player's own
// tables, or checks that a written one is still what they give.
// Usage: qmref OUT.md | qmref --check FILE.md
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/latin1.h"
#include "engine/numconv.h"
#include "events/events.h"
#include "events/fields.h"
#include "tools/qmref/tables.h"

namespace {

using qm::tables::Constant;
using qm::tables::Library;

// Whole numbers as such, others as the shortest text that reads back to the same double; never
// the locale's.
std::string number_text(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
    return std::to_string(static_cast<long long>(v));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Latin-1 text as UTF-8, with "|", which would end a table cell, escaped; each control byte
// through control().
template <typename Control>
std::string utf8_cell(const std::string& latin1, Control control) {
  std::string out;
  for (unsigned char c : latin1) {
    if (c == '|') {
      out += "\\|";
    } else if (c < 0x20) {
      out += control(c);
    } else if (c >= 0x80) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(c);
    }
  }
  return out;
}

// A text constant in double quotes, with what would end a table cell or a line escaped.
std::string text_value(const std::string& latin1) {
  std::string quoted;
  for (char c : latin1) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  auto hex = [](unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", c);
    return std::string(text);
  };
  // Appended piece by piece: GCC 12 takes "\"" + a temporary for an overlapping copy
  // (-Wrestrict) once the key table inlines this.
  std::string out = "\"";
  out += utf8_cell(quoted, hex);
  out += '"';
  return out;
}

// An error message in a table cell: its line breaks read as spaces.
std::string message_cell(const std::string& latin1) {
  return utf8_cell(latin1, [](unsigned char) { return std::string(" "); });
}

// A row's text in a table cell: "|" would end the cell.
std::string cell(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

std::string upper(std::string s) {
  for (char& c : s) c = char(qm::char_to_upper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(qm::char_to_lower(static_cast<unsigned char>(c)));
  return s;
}

// A row's errors, each rule that raises one standing beside it.
std::string errors_cell(const qm::tables::Command& c) {
  std::string out;
  for (const std::string& code : qm::tables::split_arguments(c.errors)) {
    out += (out.empty() ? "`#" : ", `#") + code + "`";
    for (const qm::tables::Refusal& rule : c.refused)
      if (rule.error == code) out += " (" + cell(rule.when) + ")";
  }
  return out;
}

std::string reference(std::vector<Library> libraries, const std::vector<Constant>& constants,
                      const qm::tables::PlayerTables& tables) {
  std::string out =
      "# Command and constant reference\n\n"
      "<!-- Written by tools/qmref from the player's own tables; do not edit it by hand. -->\n"
      "`make reference` writes this file anew from the player's libraries; the test\n"
      "`docs_reference` fails while it differs from them.\n\n"
      "Every command of the player with its library, its arguments, results and errors, the\n"
      "fields of every event's message, and every script constant with its value. Names are not\n"
      "case-sensitive: a command is the global of its lower-case name (`GETGLOBAL r0 \"box\"` in\n"
      "assembler text), and a constant is written `#NAME`, in qmasm's text as well\n"
      "(`LOADK r1 #CENTER`).\n\n"
      "Each command gives its arguments in order (`name = 1` has a default, `name{key, key}` is\n"
      "a table of options and the keys read from it, `...` takes any number more, and forms that\n"
      "depend on an argument stand apart with ` / `), its results and the error codes of its\n"
      "own; every command also fails with `#ERR_MISSINGPARAMTR` or `#ERR_TOOMANYARGS` for a\n"
      "wrong count and with the type errors (`#ERR_NUMEXPECTED`, `#ERR_STREXPECTED`, ...) for a\n"
      "wrong argument. Where a state of the player refuses a command whatever its arguments, the\n"
      "state stands in parentheses beside the error it raises, as in `#ERR_NOSPRITES` (while a\n"
      "sprite is shown); each error's message is in [Constants](#constants).\n\n"
      "A function of the program that a command calls is described below the arguments: what it\n"
      "gets and what its result means. While such a function runs for an event (see\n"
      "[Events](#events)), as the callback of CopyFile, DeleteFile, ApplyPatch, DownloadFile or\n"
      "UploadFile, or for ForEach or ForEachI, the program is inside a callback; Sort's\n"
      "compare and PatternReplaceStr's replacement function are plain calls.\n\n"
      "## Commands\n\n| Library | Commands |\n|---|---|\n";
  for (Library& lib : libraries) {
    std::sort(lib.commands.begin(), lib.commands.end(),
              [](const auto& a, const auto& b) { return lower(a.name) < lower(b.name); });
    out += "| [" + lib.name + "](#library-" + lib.name + ") | " +
           std::to_string(lib.commands.size()) + " |\n";
  }
  for (const Library& lib : libraries) {
    out += "\n### Library " + lib.name + "\n\n";
    out += "| Command | Arguments | Results | Errors |\n|---|---|---|---|\n";
    for (const auto& c : lib.commands) {
      std::string args = cell(c.args);
      if (!c.callback.empty()) args += (args.empty() ? "" : "<br>") + cell(c.callback);
      out += "| `" + c.name + "` | " + args + " | " + cell(c.results) + " | " + errors_cell(c) +
             " |\n";
    }
  }
  out +=
      "\n## Events\n\n"
      "A callback gets one table, the message. Every message has `action`, the event's name, and\n"
      "`userdata` when the callback was installed with user data; a field that a message lacks\n"
      "cannot be read (`RawGet` gives Nil for it). `id` is the display's where the row does not\n"
      "say whose. Handlers named in lower case are keys of `InstallEventHandler`'s table.\n"
      "What a callback returns comes back in `nresults` and `results` of the table that the\n"
      "`WaitEvent` or `CheckEvent` that ran it gives; an error inside it ends that command with\n"
      "the error.\n\n"
      "| Installed by | Action | Fields |\n|---|---|---|\n";
  for (const qm::EventFields* e = qm::kEventFields; e->action; ++e)
    out += std::string("| ") + e->installed_by + " | " + e->action + " | " + e->fields + " |\n";
  out +=
      "\n## Keys\n\n"
      "The names of the keys that `IsKeyDown`, `WaitKeyDown` and `CreateKeyDown` take, and the\n"
      "`key` that `OnKeyDown` and `OnKeyUp` messages carry for them. Names are not "
      "case-sensitive.\n"
      "A key that types a printable character is named by that one character (`\"a\"`, `\"1\"`,\n"
      "`\"#\"`) and reported as it; the other keys are these.\n\n"
      "| Name | Reported as |\n|---|---|\n";
  for (int32_t row = qm::KEYROW_FIRST_KEY; row < qm::kKeyNameCount; ++row) {
    const qm::KeyName& key = qm::kKeyNames[row];
    std::string reported = "none: asked of `IsKeyDown` only";
    if (row < qm::KEYROW_FIRST_MODIFIER) {
      char text[32];
      qm::key_text(key.code, text);
      reported = text_value(text);
    }
    out += std::string("| `") + key.name + "` | " + reported + " |\n";
  }
  out += "\n## Constants\n\n" + std::to_string(constants.size()) +
         " constants. An error code's constant (`#ERR_...`) has the code's message beside it, in\n"
         "which `%s` or `%ld` stands for what the failing command names (a file, an id); `Error`\n"
         "gives its own text under `#ERR_ERRORCALLED`, and `OpenFont` under `#ERR_OPENFONT`.\n\n"
         "| Constant | Value | Message |\n|---|---|---|\n";
  for (const Constant& c : constants) {
    std::string message;
    if (!c.is_text && c.name.rfind("err_", 0) == 0)
      message = message_cell(tables.error_message(qm::to_i32(c.number)));
    out += "| `#" + upper(c.name) + "` | " +
           (c.is_text ? text_value(c.text) : number_text(c.number)) + " | " + message + " |\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: qmref OUT.md | qmref --check FILE.md\n");
    return 2;
  }
  std::string text;
  {
    qm::tables::PlayerTables tables;
    std::vector<Library> libraries;
    std::string error;
    if (!tables.libraries(&libraries, &error)) {
      std::fprintf(stderr, "qmref: %s\n", error.c_str());
      return 1;
    }
    text = reference(std::move(libraries), tables.constants(), tables);
  }
  const char* file = argv[argc - 1];
  if (check) {
    std::ifstream in(file, std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == text) return 0;
    // The first line that differs, to show what changed.
    size_t at = 0, line = 1;
    while (at < old.size() && at < text.size() && old[at] == text[at]) line += old[at++] == '\n';
    size_t start = old.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos || at == 0 ? 0 : start + 1;
    auto line_at = [start](const std::string& s) {
      return start < s.size() ? s.substr(start, s.find('\n', start) - start) : "(end)";
    };
    std::fprintf(
        stderr,
        "%s is stale: it differs from the player's tables at line %zu\n  written: %s\n  tables:  "
        "%s\n"
        "Write it anew with `make reference` (or `cmake --build BUILD --target reference`).\n",
        file, line, line_at(old).c_str(), line_at(text).c_str());
    return 1;
  }
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "qmref: cannot write %s\n", file);
    return 1;
  }
  return 0;
}
