// Output targets: where drawing goes when it does not go to the display. A program selects a
// brush, a background picture, or the mask or alpha channel of one of them (SelectBrush,
// SelectMask, SelectAlphaChannel, SelectBGPic) and every drawing command writes there until
// EndSelect; double buffering (BeginDoubleBuffer, Flip, EndDoubleBuffer) sends drawing into a
// back buffer that Flip shows. Drawing commands ask this header where to write.
//
// THE RULE THAT KEEPS A TARGET FROM DANGLING
// The target record points straight at the selected object's planes (no copy). So every command
// that frees, resizes or replaces the planes of an object must, before it touches them, either
// refuse an object that is the selected target (output_hooks().is_output_target: brushes answer
// ERR_MODIFYABR, background pictures ERR_MODIFYABGPIC) or end the selection first
// (drawtarget_end). The brush and BGPic lookups for change (brush_find_for_change, brush_lookup,
// bgpic_free_by_id, ScaleBGPic) do the refusing; displaying the selected object itself ends the
// selection. A background picture that a display shows cannot be selected (ERR_SELECTBGPIC2),
// and one that is selected cannot be shown. The preparation below is the only place that changes
// a selected object's planes, and it points the drawing planes at what it made. Layers keep the
// same rule. An anim frame's target holds the slots of the frame's planes in the anim: the anim
// library must refuse to free an anim, or change its frames, while is_output_target(OBJ_ANIM, its
// record) holds, or end the selection first (showing the selected frame ends it).
#pragma once

#include <cstdint>

#include "display/hooks.h"
#include "engine/object_id.h"
#include "gfx/blit_surface.h"
#include "gfx/blitservices.h"

struct qmState;
struct qmDisplay;
struct qmCommand;

namespace qm {

struct CommandDoc;

struct qmBitmap;

enum : int32_t { SELMODE_NORMAL = 0, SELMODE_COMBO = 1, SELMODE_LAYERS = 2 };
// Output-target types of a display (kOutputDisplay, 21, is the display itself).
enum : int32_t { TARGET_PICTURE = 3, TARGET_MASK = 28, TARGET_ALPHA = 30, TARGET_LAYERS = 1 };
// A layer selected without a frame: it is drawn into itself, not into a frame of its anim.
constexpr int32_t kTargetNoFrame = -1;

// A layer's frame argument (1-based, 0 for none) as drawtarget_select takes it; a negative one
// stays outside every anim.
inline int32_t target_layer_frame(int32_t frame) {
  return frame > 0 ? frame - 1 : frame == 0 ? kTargetNoFrame : kTargetNoFrame - 1;
}

// A display's record of its selection, and the same record for its double buffer.
struct OutputTarget {
  int32_t object_type = 0;  // OBJ_BRUSH, OBJ_BGPIC, OBJ_ANIM or OBJ_LAYER; 0 for the double buffer
  ObjectId id;
  int32_t frame = 0;       // anims and anim layers, 0-based; layers without one kTargetNoFrame
  void* record = nullptr;  // the selected object's record
  AnimFrameSlots anim;     // OBJ_ANIM: where the frame's planes live in the anim
  int32_t width = 0, height = 0;
  int32_t prepared = 0;  // drawn into since the selection
  int32_t active = 0;    // the selection holds
  qmBlitOutput output{};
  qmBlitPicture picture{};
};

// Selects an object of the current display as the target (a layer by its position, with its
// frame as target_layer_frame gives it). 0 or an error code; a failed selection leaves the output
// on the display.
int32_t drawtarget_select(qmState* L, int32_t object_type, const ObjectId& id, int32_t target_type,
                          int32_t frame, int32_t mode, int32_t combo);
// Ends the selection of d (resuming double buffering that it suspended).
int32_t drawtarget_end(qmState* L, qmDisplay* d, bool keep_dirty);
// Run by drawing commands before they write offscreen: makes the planes the target needs.
int32_t drawtarget_prepare(qmState* L);
// The selection of the current display, or nullptr.
OutputTarget* drawtarget_selected();
// The error that names the selection taking d's drawing while a selected object's picture, mask or
// alpha channel is the output: ERR_SELECTANIM for an anim's frame, ERR_SELECTBRUSH for any other
// picture (a brush, a layer, a background picture drawn into), ERR_SELECTMASK,
// ERR_SELECTALPHACHANNEL. 0 for the display, the double buffer and a picture selected with its
// layers.
int32_t drawtarget_selection_error(const qmDisplay* d);
// How drawtarget_require_display names a background picture selected to be drawn into: as the
// picture output it is (ERR_SELECTBRUSH), or as SelectBGPic's, like one selected with its layers
// (ERR_SELECTBG), as the sprite and input commands do.
enum class BGPicOutput { AsPicture, AsSelectBGPic };
// 0 when d is open and its drawing goes to the display itself; otherwise the error that names what
// takes the drawing instead (a selected picture, mask or alpha channel, the double buffer, layers).
int32_t drawtarget_require_display(const qmDisplay* d, BGPicOutput bgpic = BGPicOutput::AsPicture);
// The bitmap that drawing writes into instead of the display (selected picture or back buffer),
// or nullptr when drawing goes to the display or only into a mask or alpha channel.
qmBitmap* drawtarget_dest();
// True while the current output is offscreen (anything but the display itself).
bool drawtarget_offscreen();
// A rendered image (the source's corner unused) onto the current output of d, out_w x out_h, with
// its corner at (x, y), as the drawing commands put what they composed: in front, redrawn, within
// the active clip region and marked for the double buffer. An image placed far beyond any output
// shows nothing and is not handed on.
void drawtarget_put_image(qmState* L, qmDisplay* d, const BlitSource& image, int64_t x, int64_t y,
                          int32_t out_w, int32_t out_h);
// The display stops being current: its selection ends (double buffering stays).
void drawtarget_leave(qmDisplay* d);
// Where the blit layer draws for d: its selection, its double buffer, or the display itself.
qmBlitOutput* drawtarget_output(qmDisplay* d);
// Frees the display's target records (the display is going).
void drawtarget_release(qmDisplay* d);

// Double buffering of the current display.
// Adds a drawn rectangle to the dirty list while double buffering (nothing otherwise).
void dblbuf_mark(qmDisplay* d, int32_t x, int32_t y, int32_t width, int32_t height);
// Ends double buffering of d (before its attributes change). 0 or ERR_NODOUBLEBUFFER.
int32_t dblbuf_end_display(qmDisplay* d);
// A new black front buffer of that size for a display in automatic scale mode, shown whole (its
// window resized by the user). 0 or ERR_MEM.
int32_t dblbuf_resize_front(qmDisplay* d, int32_t width, int32_t height);

// The select commands (the brush library's SelectBrush, SelectMask and SelectAlphaChannel, the
// bgpic library's SelectBGPic and EndSelect) and the double-buffer commands (the brush
// library's), with their rows for the reference.
const qmCommand* output_select_commands();
const CommandDoc* output_select_docs();
const qmCommand* dblbuf_commands();
const CommandDoc* dblbuf_docs();
// Makes the current output a target's when one is selected (display library start).
void drawtarget_install_hooks();

}  // namespace qm
