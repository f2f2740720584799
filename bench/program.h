// Player programs that a benchmark writes out from assembler text and runs as whole processes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/asm/text.h"

namespace qmbench {

// A program that does nothing: the player's start-up and exit alone.
inline constexpr char kEmptyProgram[] = R"(
.maxstack 2
  RETURN r0 1
)";

// Assembles text into the program file at path; false (with the reason on standard error) when
// it does not assemble or cannot be written.
inline bool write_program(const std::string& path, const char* text) {
  std::vector<uint8_t> bytes;
  std::string error;
  bool applet = false;
  if (!qm::asmx::assemble_program(text, std::string(), bytes, applet, error)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace qmbench
