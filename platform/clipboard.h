// The clipboard. On the x11 driver it is the X server's CLIPBOARD selection (platform/
// x11_clipboard.cpp): text and PNG pictures go to other programs and come from them, and data of
// other kinds reads as kind 4. On drivers that keep the clipboard inside the process (offscreen,
// dummy) text goes through SDL's clipboard (UTF-8 there, Latin-1 here) and a picture waits in a
// slot of this process with its PNG bytes; the slot counts only while the clipboard's text is
// still what it was right after that write, so that anyone who copies text afterwards replaces the
// picture. Other drivers (wayland) carry text alone: a picture written there is refused.
// SDL 2.26 sends no SDL_CLIPBOARDUPDATE for this process's own writes (offscreen and x11 alike),
// so a change that arrives is always another program's and no echo is held back: a mark waiting for
// an echo that never comes would swallow the next change another program makes. The system library
// tells the displays of its writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t CLIPBOARD_EMPTY = 0;
inline constexpr int32_t CLIPBOARD_TEXT = 1;
inline constexpr int32_t CLIPBOARD_IMAGE = 2;
inline constexpr int32_t CLIPBOARD_UNKNOWN = 4;

// What the clipboard holds: 0 and *kind, or ERR_CLIPOPEN when video cannot start.
int32_t platform_clipboard_type(int32_t* kind);
// Reads the clipboard: *kind, and the text (Latin-1, CRLF and a lone CR turned into LF) for
// kind 1 or the picture's file bytes (PNG, or another picture format that the owner offered
// instead) for kind 2. 0, ERR_CLIPOPEN, ERR_CLIPREAD (also when another program does not answer
// in time), ERR_MEM or ERR_USERABORT.
int32_t platform_clipboard_read(int32_t* kind, std::string* text, std::vector<uint8_t>* picture);
// Puts Latin-1 text (up to its first NUL) on the clipboard. 0 or ERR_CLIPWRITE.
int32_t platform_clipboard_write_text(const std::string& text);
// Puts a picture (its PNG bytes) on the clipboard. 0 or ERR_CLIPWRITE (also on drivers that
// carry only text).
int32_t platform_clipboard_write_picture(std::vector<uint8_t> png);
// Empties the clipboard. 0 or ERR_CLIPWRITE.
int32_t platform_clipboard_clear();
// Text as the clipboard's reader hands it back: CRLF and a lone CR become LF.
std::string clipboard_normalise_line_ends(std::string text);
