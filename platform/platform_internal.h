// Shared between the files of the platform layer; nothing outside platform/ includes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union _XEvent;

namespace platform_internal {

// The SIGINT/SIGTERM handler's atomic, which the pump turns into the quit request.
void note_quit_signal();
bool quit_signal_pending();
bool take_quit_signal();
void clear_quit_signal();

// Ends the message box on show (its process) for a quit signal; safe in a signal handler.
void box_end_on_quit();

// The wake flag of platform_wake, and the descriptor that wakes a blocked wait (written from any
// thread and from signal handlers; opened by platform_init, closed by platform_exit).
bool take_wake();
void wake_open();
void wake_close();
void wake_signal();
// An event of the window system that SDL read (on the main thread, inside its pump): the waits'
// blocks start short again, as after input that woke them.
void note_window_traffic();

// Resets the pump's clock and takes the calling thread as the main thread.
void reset_pump_state();
// The files that the test seams name (QM_PLATFORM_RECORD, QM_REQUESTER_REPLIES, SDL's
// SDL_DISKAUDIOFILE) are taken in the folder the player starts in, before it moves into its
// program's folder.
void pin_seam_files();
// Long work on the main thread looks at the pump at its next platform_check_quit (the tick and
// the quit signal call it; safe in a signal handler).
void ask_for_look();
// The nearest due time of the libraries' due sources (platform_add_wait_due): microseconds from
// now, 0 when something is due, -1 when nothing is.
int64_t next_due_us();
// Moves what the window system sent into SDL's queue (unless it was asked within the last
// millisecond and ask_now is false); the number of events queued.
int pending_events(bool ask_now);

// The tick of platform_tick_start: stopped while a wait blocks, started again (a whole period
// away) when it returns; tick_now calls its function at once.
void tick_pause();
void tick_resume();
void tick_now();

// Loads QM_EVENT_SCRIPT when set: 0, ERR_READFILE, or ERR_ARGS for a malformed line.
int32_t load_event_script_from_env();
void clear_event_script();

// On the x11 video driver: a window that another client destroys becomes a close request of its
// display instead of an X error. x11_errors_install runs before the video subsystem starts,
// x11_windows_watch once it runs.
void x11_errors_install();
void x11_windows_watch();
// SDL_DestroyWindow for a window that another client destroyed.
void x11_destroy_gone_window(SDL_Window* window);

// The clipboard on the x11 driver (x11_clipboard.cpp), where active says it is in use: the
// platform's clipboard calls with their codes (platform/clipboard.h); the watch, which starts
// hearing of other programs' changes; the activation of one of our windows, which queues
// SDL_CLIPBOARDUPDATE when another program changed the clipboard since the program last read,
// wrote or heard of it; the X events of its window and of the windows it sends pieces to (true
// when the event was the clipboard's), the connection (-1 before its first use), which the waits
// watch while no window is open, and the end, which hands what we own to a clipboard manager
// before SDL closes the connection.
bool x11_clipboard_active();
int32_t x11_clipboard_read(int32_t* kind, std::string* text, std::vector<uint8_t>* picture);
int32_t x11_clipboard_write(int32_t kind, const std::string& text, std::vector<uint8_t> picture);
int32_t x11_clipboard_clear();
void x11_clipboard_watch();
void x11_clipboard_activated();
bool x11_clipboard_event(const _XEvent& event);
int x11_clipboard_connection();
void x11_clipboard_shutdown();

// Gives SDL memory functions that take its large blocks (software window surfaces) in large
// pages. Before SDL's first allocation; once a process.
void use_own_sdl_memory();

// Whether the exit ends the process (platform_set_exit_ends_process), and whether the audio
// device was held still for that end instead of closed (SDL_Quit would wait for it for good).
bool exit_ends_process();
bool audio_device_held();

}  // namespace platform_internal
