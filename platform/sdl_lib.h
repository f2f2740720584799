// SDL2, loaded when the player first needs a window, input, sound or a message box rather than
// when it starts: linked in, it and the forty-odd libraries it needs (the window systems, sound
// servers and the codecs behind them) cost every start several times the rest of the player's
// start-up and exit, also a run that never opens any of them.
//
// The platform calls SDL only through `sdl`, after `sdl_load()` answered true (the platform's
// start of SDL, platform_sdl_start, does that). The player links no SDL, so a direct call fails
// to link; SDL's macros and types are used as they are.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>
#include <SDL2/SDL_syswm.h>

#include <string>

#define QM_SDL_FUNCTIONS(X)             \
  X(SDL_CloseAudioDevice)               \
  X(SDL_ConvertPixels)                  \
  X(SDL_CreateColorCursor)              \
  X(SDL_CreateRGBSurfaceWithFormat)     \
  X(SDL_CreateRGBSurfaceWithFormatFrom) \
  X(SDL_CreateShapedWindow)             \
  X(SDL_CreateSystemCursor)             \
  X(SDL_CreateWindow)                   \
  X(SDL_Delay)                          \
  X(SDL_DestroyWindow)                  \
  X(SDL_EventState)                     \
  X(SDL_FillRect)                       \
  X(SDL_FreeCursor)                     \
  X(SDL_FreeSurface)                    \
  X(SDL_GetClipboardText)               \
  X(SDL_GetCurrentVideoDriver)          \
  X(SDL_GetDesktopDisplayMode)          \
  X(SDL_GetDisplayMode)                 \
  X(SDL_GetDisplayUsableBounds)         \
  X(SDL_GetError)                       \
  X(SDL_GetHint)                        \
  X(SDL_GetKeyFromName)                 \
  X(SDL_GetNumAllocations)              \
  X(SDL_GetNumDisplayModes)             \
  X(SDL_GetScancodeFromKey)             \
  X(SDL_GetTicks)                       \
  X(SDL_GetWindowBordersSize)           \
  X(SDL_GetWindowFlags)                 \
  X(SDL_GetWindowID)                    \
  X(SDL_GetWindowPosition)              \
  X(SDL_GetWindowSize)                  \
  X(SDL_GetWindowSurface)               \
  X(SDL_GetWindowWMInfo)                \
  X(SDL_HasClipboardText)               \
  X(SDL_InitSubSystem)                  \
  X(SDL_IsShapedWindow)                 \
  X(SDL_JoystickClose)                  \
  X(SDL_JoystickGetAxis)                \
  X(SDL_JoystickGetButton)              \
  X(SDL_JoystickNumAxes)                \
  X(SDL_JoystickNumButtons)             \
  X(SDL_JoystickOpen)                   \
  X(SDL_JoystickUpdate)                 \
  X(SDL_LockAudioDevice)                \
  X(SDL_LockSurface)                    \
  X(SDL_MinimizeWindow)                 \
  X(SDL_NumJoysticks)                   \
  X(SDL_OpenAudioDevice)                \
  X(SDL_OpenURL)                        \
  X(SDL_PauseAudioDevice)               \
  X(SDL_PeepEvents)                     \
  X(SDL_PumpEvents)                     \
  X(SDL_PushEvent)                      \
  X(SDL_Quit)                           \
  X(SDL_RaiseWindow)                    \
  X(SDL_ResetHint)                      \
  X(SDL_RestoreWindow)                  \
  X(SDL_SetClipboardText)               \
  X(SDL_SetCursor)                      \
  X(SDL_SetEventFilter)                 \
  X(SDL_SetHint)                        \
  X(SDL_SetMemoryFunctions)             \
  X(SDL_SetWindowData)                  \
  X(SDL_SetWindowFullscreen)            \
  X(SDL_SetWindowHitTest)               \
  X(SDL_SetWindowInputFocus)            \
  X(SDL_SetWindowMaximumSize)           \
  X(SDL_SetWindowMinimumSize)           \
  X(SDL_SetWindowPosition)              \
  X(SDL_SetWindowShape)                 \
  X(SDL_SetWindowSize)                  \
  X(SDL_SetWindowTitle)                 \
  X(SDL_ShowMessageBox)                 \
  X(SDL_ShowWindow)                     \
  X(SDL_UnlockSurface)                  \
  X(SDL_UpdateWindowSurfaceRects)       \
  X(SDL_WarpMouseInWindow)              \
  X(SDL_WasInit)                        \
  X(SDL_free)                           \
  X(SDL_strdup)

struct SdlLibrary {
#define QM_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  QM_SDL_FUNCTIONS(QM_SDL_MEMBER)
#undef QM_SDL_MEMBER
};

// The soname of the major version the player was built against.
extern const char* const kSdlSoname;

// Opens the library by this name and fills `out`: true, or false with the reason in `why` (the
// loader's, or the function missing). A failed load closes the library again.
bool sdl_load_from(const char* soname, SdlLibrary* out, std::string* why);

// Loads SDL once for the process: true, or false with the reason in `why` (each caller is told).
// QM_SDL_LIBRARY names another soname (for tests of a player without SDL).
bool sdl_load(std::string* why);

// The functions, valid once sdl_load() answered true.
extern const SdlLibrary& sdl;
