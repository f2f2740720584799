// The graphics library frame: start and clean-up, the constant table, the two library words that
// the runtime's attribute hooks reach, position specials, keep-aspect sizes and GetAttribute.
#include "display/graphics.h"

#include <cmath>
#include <map>
#include <vector>

#include "display/asyncdraw.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/clipregion.h"
#include "display/codecs/imagecache.h"
#include "display/frame.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/pointer.h"
#include "display/snapshot.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "gfx/blitservices.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"

namespace qm {

namespace {

// The two words live where the blit layer reads them while it draws into a mask or alpha channel.
int32_t& g_mask_mode = blit_globals().mask_mode;
// Both names are references into blit_globals(), so writes through them by the init, the setting
// hook or anyone else are what the blit layer and the two getters read.
int32_t& g_alpha_intensity = blit_globals().alpha_intensity;
// Maps an object type to its GetAttribute handler. graphics_set_attribute_handler fills it (brush
// and bgpic in graphics_init, other types by their own libraries), cmd_getattribute reads it, and
// graphics_cleanup empties it.
std::map<int32_t, AttributeHandler> g_attribute_handlers;

// Values here may be shared: SHAPE and MASK are both 28, NOTRANSPARENCY and NOCOLOR share one
// value, and USELAYERPOSITION equals KEEPASPRAT. The position names repeat the header's POS_
// values, so script and C++ see the same specials. The table closes with an all-null row, as
// kGraphicsCommands and kGraphicsDocs do.
const qmConstant kGraphicsConstants[] = {
    {"CENTER", nullptr, -100000},
    {"LEFT", nullptr, -90000},
    {"RIGHT", nullptr, -80000},
    {"TOP", nullptr, -70000},
    {"BOTTOM", nullptr, -60000},
    {"LEFTOUT", nullptr, -50000},
    {"RIGHTOUT", nullptr, -40000},
    {"TOPOUT", nullptr, -30000},
    {"BOTTOMOUT", nullptr, -20000},
    {"BGPIC", nullptr, 1},
    {"BRUSH", nullptr, 3},
    {"ANIM", nullptr, 4},
    {"TEXTOBJECT", nullptr, 8},
    {"TEXTOUT", nullptr, 9},
    {"UNDO", nullptr, 10},
    {"PRINT", nullptr, 11},
    {"BRUSHPART", nullptr, 12},
    {"BGPICPART", nullptr, 13},
    {"DISPLAY", nullptr, 21},
    {"LAYER", nullptr, 22},
    {"HIDEBRUSH", nullptr, 23},
    {"INSERTBRUSH", nullptr, 24},
    {"HIDELAYER", nullptr, 25},
    {"REMOVELAYER", nullptr, 26},
    {"SHAPE", nullptr, 28},
    {"MASK", nullptr, 28},
    {"NEXTFRAME", nullptr, 29},
    {"ALPHACHANNEL", nullptr, 30},
    {"SPRITE", nullptr, 32},
    {"NEXTFRAME2", nullptr, 34},
    {"CLIPREGION", nullptr, 35},
    {"POINTER", nullptr, 36},
    {"ASYNCDRAW", nullptr, 37},
    {"DOUBLEBUFFER", nullptr, 38},
    {"MEMORY", nullptr, 39},
    {"EVENTHANDLER", nullptr, 40},
    {"INTERVAL", nullptr, 41},
    {"TIMEOUT", nullptr, 42},
    {"FONT", nullptr, 43},
    {"FILE", nullptr, 44},
    {"DIRECTORY", nullptr, 45},
    {"BRUSH_VS_BOX", nullptr, 46},
    {"LAYER_VS_BOX", nullptr, 47},
    {"SPRITE_VS_BOX", nullptr, 48},
    {"VECTORPATH", nullptr, 49},
    {"VIDEO", nullptr, 50},
    {"MOVELIST", nullptr, 51},
    {"ANIMSTREAM", nullptr, 52},
    {"TIMER", nullptr, 53},
    {"CLIENT", nullptr, 54},
    {"SERVER", nullptr, 55},
    {"UDPOBJECT", nullptr, 56},
    {"ATTRWIDTH", nullptr, 0},
    {"ATTRHEIGHT", nullptr, 1},
    {"ATTRMAXWIDTH", nullptr, 2},
    {"ATTRMAXHEIGHT", nullptr, 3},
    {"ATTRBGPIC", nullptr, 4},
    {"ATTRTRANSPARENTCOLOR", nullptr, 5},
    {"ATTRLAYERS", nullptr, 6},
    {"ATTRXPOS", nullptr, 7},
    {"ATTRYPOS", nullptr, 8},
    {"ATTRTYPE", nullptr, 9},
    {"ATTRVISIBLE", nullptr, 10},
    {"ATTRNUMFRAMES", nullptr, 11},
    {"ATTRCURFRAME", nullptr, 12},
    {"ATTRLAYERID", nullptr, 13},
    {"ATTRDURATION", nullptr, 14},
    {"ATTRPITCH", nullptr, 15},
    {"ATTRHASMASK", nullptr, 16},
    {"ATTRHASALPHA", nullptr, 17},
    {"ATTRPOSITION", nullptr, 18},
    {"ATTRFORMAT", nullptr, 19},
    {"ATTRBITRATE", nullptr, 20},
    {"ATTRCURSORX", nullptr, 21},
    {"ATTRCURSORY", nullptr, 22},
    {"ATTRONSCREEN", nullptr, 23},
    {"ATTRBORDERLEFT", nullptr, 24},
    {"ATTRBORDERTOP", nullptr, 25},
    {"ATTRBORDERRIGHT", nullptr, 26},
    {"ATTRBORDERBOTTOM", nullptr, 27},
    {"ATTRHOSTWIDTH", nullptr, 28},
    {"ATTRHOSTHEIGHT", nullptr, 29},
    {"ATTRFONTASCENDER", nullptr, 30},
    {"ATTRFONTDESCENDER", nullptr, 31},
    {"ATTRFONTNAME", nullptr, 32},
    {"ATTRFONTSIZE", nullptr, 33},
    {"ATTRFONTSCALABLE", nullptr, 34},
    {"ATTRFONTAA", nullptr, 35},
    {"ATTRTEXT", nullptr, 36},
    {"ATTRFRAMEDELAY", nullptr, 37},
    {"ATTRPOINTER", nullptr, 38},
    {"ATTRCLIPREGION", nullptr, 39},
    {"ATTRSTATE", nullptr, 40},
    {"ATTRACTIVE", nullptr, 41},
    {"ATTRMODE", nullptr, 42},
    {"ATTRSCALEMODE", nullptr, 43},
    {"ATTRSCALEWIDTH", nullptr, 44},
    {"ATTRSCALEHEIGHT", nullptr, 45},
    {"ATTRBORDERLESS", nullptr, 46},
    {"ATTRFIXED", nullptr, 47},
    {"ATTRSIZEABLE", nullptr, 48},
    {"ATTRNOHIDE", nullptr, 49},
    {"ATTRNOMODESWITCH", nullptr, 50},
    {"ATTRTITLE", nullptr, 51},
    {"ATTRMARGINLEFT", nullptr, 52},
    {"ATTRMARGINRIGHT", nullptr, 53},
    {"ATTROUTPUTDEVICE", nullptr, 54},
    {"ATTRDOUBLEBUFFER", nullptr, 55},
    {"ATTRHOSTDEPTH", nullptr, 56},
    {"ATTRSIZE", nullptr, 57},
    {"ATTRFUNCTION", nullptr, 58},
    {"ATTRUSERDATA", nullptr, 59},
    {"ATTRCOUNT", nullptr, 60},
    {"ATTRNOCLOSE", nullptr, 61},
    {"ATTRGROUP", nullptr, 62},
    {"ATTRMASKMODE", nullptr, 63},
    {"ATTRALPHAINTENSITY", nullptr, 64},
    {"ATTRRAWXPOS", nullptr, 65},
    {"ATTRRAWYPOS", nullptr, 66},
    {"ATTRRAWWIDTH", nullptr, 67},
    {"ATTRRAWHEIGHT", nullptr, 68},
    {"ATTRLAYERSON", nullptr, 69},
    {"ATTRORIENTATION", nullptr, 70},
    {"ATTRKEYBOARD", nullptr, 71},
    {"ATTRCANSEEK", nullptr, 72},
    {"ATTRHARDWARE", nullptr, 73},
    {"IMGFMT_BMP", nullptr, 0},
    {"IMGFMT_PNG", nullptr, 1},
    {"IMGFMT_JPEG", nullptr, 2},
    {"IMGFMT_GIF", nullptr, 3},
    {"IMGFMT_ILBM", nullptr, 4},
    {"ANMFMT_GIF", nullptr, 0},
    {"ANMFMT_MJPEG", nullptr, 1},
    {"IMAGETYPE_RASTER", nullptr, 0},
    {"IMAGETYPE_VECTOR", nullptr, 1},
    {"SNAPWINDOW", nullptr, 0},
    {"SNAPDISPLAY", nullptr, 1},
    {"SNAPDESKTOP", nullptr, 2},
    {"STDPTR_SYSTEM", nullptr, 0},
    {"STDPTR_BUSY", nullptr, 1},
    {"STDPTR_CUSTOM", nullptr, 2},
    {"ADF_FX", nullptr, 0},
    {"ADF_MOVEOBJECT", nullptr, 1},
    {"ADF_ANIM", nullptr, 2},
    {"NOTRANSPARENCY", nullptr, 4294967295},
    {"NOCOLOR", nullptr, 4294967295},
    {"USELAYERPOSITION", nullptr, 100000},
    {"KEEPASPRAT", nullptr, 100000},
    {"NORMALSPEED", nullptr, -1},
    {"FASTSPEED", nullptr, -2},
    {"SLOWSPEED", nullptr, -3},
    {"DEFAULTSPEED", nullptr, -4},
    {"NONE", nullptr, -1},
    {"LINEAR", nullptr, 2},
    {"RADIAL", nullptr, 3},
    {"CONICAL", nullptr, 4},
    {nullptr, nullptr, 0},
};

// Clamps a 64-bit sum to int32. For example, 3000000000 becomes INT32_MAX and -3000000000 becomes
// INT32_MIN.
int32_t saturate(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

// The specials are 10000 apart and each window spans only ±4999, so no value falls in two windows.
// For example, POS_LEFT covers -94999..-85001 and POS_CENTER covers -104999..-95001.
bool in_range(int32_t v, int32_t special) {
  return v >= special - 4999 && v <= special + 4999;
}

// The origin and size of the container along one axis.
void container_of(int32_t given, bool horizontal, int64_t* origin, int64_t* size) {
  *origin = 0;
  *size = given;
  // A nonzero given size is used as is, with origin 0. When the size is 0, the output hook may
  // supply an area; if it declines (the default no_output_area does), origin and size both stay 0.
  int32_t x = 0, y = 0, w = 0, h = 0;
  if (given == 0 && output_hooks().output_area(&x, &y, &w, &h)) {
    *origin = horizontal ? x : y;
    *size = horizontal ? w : h;
  }
}

// Turns a special into a pixel position. For example, with x = POS_RIGHT + 10, object 100,
// container 640 and anchor 0, the code picks which 2, base 0 and offset 10, giving 10 + 540 = 550.
// With anchor 0.5 the base is 50, giving 600. With x = POS_CENTER the result is (640 - 100) / 2 =
// 270.
int32_t resolve(int32_t v, int32_t object, int32_t container_given, double anchor,
                bool horizontal) {
  // Values above POS_BOTTOMOUT + 4999 (-15001) or below POS_CENTER - 4999 (-104999) cannot be near
  // any special.
  if (v > POS_BOTTOMOUT + 4999 || v < POS_CENTER - 4999) return v;  // a plain position, as most are
  // Each axis only knows its own specials. A value near POS_TOP passed as an x matches nothing and
  // comes back unchanged.
  const int32_t near = horizontal ? POS_LEFT : POS_TOP, far = horizontal ? POS_RIGHT : POS_BOTTOM;
  const int32_t out_near = horizontal ? POS_LEFTOUT : POS_TOPOUT;
  const int32_t out_far = horizontal ? POS_RIGHTOUT : POS_BOTTOMOUT;
  const int32_t specials[] = {POS_CENTER, near, far, out_near, out_far};
  int32_t which = -1;
  // At most one window can match, so which ends as the index of that special or -1.
  for (int32_t i = 0; i < 5; ++i)
    if (in_range(v, specials[i])) which = i;
  if (which < 0) return v;
  int64_t origin, container;
  container_of(container_given, horizontal, &origin, &container);
  // The anchor moves the object by a fraction of its own size, added on top of the container's
  // origin.
  const int64_t base = origin + to_i32(double(object) * anchor);
  // The offset is what the caller added to the special, between -4999 and 4999. For example,
  // POS_LEFT + 20 gives 20.
  const int64_t offset = int64_t(v) - specials[which];
  switch (which) {
    // This centres the object. The halving truncates toward zero, so a 541-pixel gap gives 270.
    case 0:
      return saturate(offset + base + (container - object) / 2);
    case 1:
      return saturate(offset + base);
    // This aligns the object's far edge with the container's far edge.
    case 2:
      return saturate(offset + base + (container - object));
    // This places the object just outside, before the container's start, so its far edge touches
    // the origin.
    case 3:
      return saturate(offset + base - object);
    // This places the object just outside, past the container's end, so it starts at origin +
    // container.
    default:
      return saturate(offset + base + container);
  }
}

// Types that GetAttribute knows, and those of them that answer ATTRCOUNT only.
bool attribute_type_known(int32_t type) {
  // A type listed here but without an installed handler still gets past this check.
  // cmd_getattribute then answers ATTRCOUNT for it, or returns ERR_WRONGUSAGE when it finds no
  // handler.
  switch (type) {
    case OBJ_BGPIC:
    case OBJ_SAMPLE:
    case OBJ_BRUSH:
    case OBJ_ANIM:
    case OBJ_TEXTOBJECT:
    case OBJ_DISPLAY:
    case OBJ_LAYER:
    case OBJ_SPRITE:
    case OBJ_MUSIC:
    case OBJ_CLIPREGION:
    case OBJ_POINTER:
    case OBJ_ASYNCDRAW:
    case OBJ_MEMORY:
    case OBJ_EVENTHANDLER:
    case OBJ_INTERVAL:
    case OBJ_TIMEOUT:
    case OBJ_FONT:
    case OBJ_FILE:
    case OBJ_VIDEO:
    case OBJ_DIRECTORY:
    case OBJ_VECTORPATH:
    case OBJ_MOVELIST:
    case OBJ_ANIMSTREAM:
    case OBJ_TIMER:
    case OBJ_CLIENT:
    case OBJ_SERVER:
    case OBJ_UDPOBJECT:
      return true;
    default:
      return false;
  }
}

// For these types only ATTRCOUNT succeeds in cmd_getattribute; any other attribute returns
// ERR_UNKNOWNATTR before any handler lookup.
bool count_only(int32_t type) {
  switch (type) {
    case OBJ_DIRECTORY:
    case OBJ_VECTORPATH:
    case OBJ_MOVELIST:
    case OBJ_ANIMSTREAM:
    case OBJ_TIMER:
    case OBJ_CLIENT:
    case OBJ_SERVER:
    case OBJ_UDPOBJECT:
      return true;
    default:
      return false;
  }
}

// Pushes one number and returns 1, the count of results a handler returns on success.
int32_t push_int(qmState* L, int64_t v) {
  vm_push_number(L, double(v));
  return 1;
}

// Looks up the brush by the id at argument 2. A failed lookup returns brush_find's error code
// unchanged.
int32_t brush_attribute(qmState* L, int32_t attribute) {
  qmBrush* b = nullptr;
  if (int32_t err = brush_find(arg_get_id(L, 2), 0, &b)) return err;
  switch (attribute) {
    case ATTRWIDTH:
      return push_int(L, b->width);
    case ATTRHEIGHT:
      return push_int(L, b->height);
    case ATTRTRANSPARENTCOLOR:
      return push_int(L, b->transparent);
    case ATTRTYPE:
      return push_int(L, b->kind);
    // An accelerated brush reports its planes in its second word; none exists on this host.
    case ATTRHASMASK:
      // When accel[0] is nonzero, bit 0 of accel[1] answers; otherwise the answer is whether a
      // mask plane is attached. Bit 1 plays the same role for alpha below.
      return push_int(L, b->accel[0] ? (b->accel[1] & 1) : b->mask != nullptr);
    case ATTRHASALPHA:
      return push_int(L, b->accel[0] ? (b->accel[1] >> 1 & 1) : b->alpha != nullptr);
    case ATTRHARDWARE:
      return push_int(L, b->accel[0]);
    default:
      return ERR_UNKNOWNATTR;
  }
}

int32_t bgpic_attribute(qmState* L, int32_t attribute) {
  qmBGPic* pic = nullptr;
  // Looks up the picture by the id at argument 2. ATTRHASMASK and ATTRHASALPHA test the unscaled
  // planes, and ATTRCLIPREGION reports the active clip region without using pic.
  if (int32_t err = bgpic_find(arg_get_id(L, 2), 0, &pic)) return err;
  switch (attribute) {
    case ATTRWIDTH:
      return push_int(L, pic->width);
    case ATTRHEIGHT:
      return push_int(L, pic->height);
    case ATTRTRANSPARENTCOLOR:
      return push_int(L, pic->transparent);
    case ATTRLAYERS:
      return push_int(L, layer_hooks().layer_count(pic));
    case ATTRTYPE:
      return push_int(L, pic->rerender);
    case ATTRHASMASK:
      return push_int(L, pic->unscaled.mask != nullptr);
    case ATTRHASALPHA:
      return push_int(L, pic->unscaled.alpha != nullptr);
    case ATTRCLIPREGION:
      return clipregion_push_active_id(L);
    default:
      return ERR_UNKNOWNATTR;
  }
}

// Argument 1 is the type, 2 the id (read by the handler) and 3 the attribute. An optional fourth
// argument is accepted but not read here.
int32_t cmd_getattribute(qmState* L) {
  arg_check_count(L, 3, 4);
  const int32_t type = to_i32(vm_arg_check_number(L, 1));
  const int32_t attribute = to_i32(vm_arg_check_number(L, 3));
  // Checks run in this order. An unknown type gives ERR_WRONGUSAGE. ATTRCOUNT is answered from the
  // object list for every known type except layers, event handlers, intervals and timeouts, which
  // go to their handlers. Count-only types reject every other attribute. A type with no installed
  // handler gives ERR_WRONGUSAGE.
  if (!attribute_type_known(type)) return ERR_WRONGUSAGE;
  if (attribute == ATTRCOUNT && type != OBJ_LAYER && type != OBJ_EVENTHANDLER &&
      type != OBJ_INTERVAL && type != OBJ_TIMEOUT)
    return push_int(L, objlist_count_type(type));
  // For example, OBJ_TIMER with ATTRCOUNT has already returned a count above, while OBJ_TIMER with
  // ATTRWIDTH ends here with ERR_UNKNOWNATTR.
  if (count_only(type)) return ERR_UNKNOWNATTR;
  auto it = g_attribute_handlers.find(type);
  if (it == g_attribute_handlers.end()) return ERR_WRONGUSAGE;
  return it->second(L, attribute);
}

// These are only this file's commands. graphics_init merges them with the pointer, clip-region and
// async-draw tables in the order kGraphicsOrder gives.
const qmCommand kGraphicsCommands[] = {
    {"Red", cmd_red},
    {"Green", cmd_green},
    {"Blue", cmd_blue},
    {"RGB", cmd_rgb},
    {"ARGB", cmd_argb},
    {"GetAttribute", cmd_getattribute},
    {"GetPen", cmd_getpen},
    {"VWait", cmd_vwait},
    {"SetFPSLimit", cmd_setfpslimit},
    {"GetFPSLimit", cmd_getfpslimit},
    {"IsPicture", cmd_ispicture},
    {"GetRealColor", cmd_getrealcolor},
    {"SaveSnapshot", cmd_savesnapshot},
    {"MixRGB", cmd_mixrgb},
    {"DumpVideoTime", cmd_dumpvideotime},
    {"GetRandomColor", cmd_getrandomcolor},
    {"SetDrawTagsDefault", cmd_setdrawtagsdefault},
    {nullptr, nullptr},
};

}  // namespace

// This reads through the reference, so it returns whatever the setting hook last stored.
int32_t graphics_mask_mode() {
  return g_mask_mode;
}
int32_t graphics_alpha_intensity() {
  return g_alpha_intensity;
}

int32_t coord_resolve_special_x(int32_t x, int32_t object_width, int32_t container_width,
                                double anchor) {
  return resolve(x, object_width, container_width, anchor, true);
}

int32_t coord_resolve_special_y(int32_t y, int32_t object_height, int32_t container_height,
                                double anchor) {
  return resolve(y, object_height, container_height, anchor, false);
}

// A side equal to KEEPASPRAT (100000) is always taken as a request, never as a size. Checks run in
// this order: a given side below 1 gives ERR_BADDIMENSIONS, two requests give ERR_WRONGUSAGE, and
// no request returns 0 untouched without checking the source.
int32_t size_keep_aspect(int32_t source_width, int32_t source_height, int32_t* width,
                         int32_t* height) {
  const bool keep_w = *width == KEEPASPRAT, keep_h = *height == KEEPASPRAT;
  if ((!keep_w && *width < 1) || (!keep_h && *height < 1)) return ERR_BADDIMENSIONS;
  if (keep_w && keep_h) return ERR_WRONGUSAGE;
  if (!keep_w && !keep_h) return 0;
  if (source_width < 1 || source_height < 1) return ERR_BADDIMENSIONS;
  const double ratio = double(source_width) / double(source_height);
  // With a 640x480 source and width 320, the code computes v = 320 / 1.333 = 240, so height
  // becomes 240.
  const double v = keep_w ? *height * ratio : *width / ratio;
  const double whole = std::floor(v);
  // Rounds half up. For example, a 3x2 source with height 5 gives v = 7.5 and a width of 8.
  const int32_t result = to_i32(v - whole >= 0.5 ? whole + 1 : whole);
  // A very tall or wide source can round to 0. For example, a 1x1000 source with height 1 gives
  // 0.001, which rounds to 0. Then ERR_BADDIMENSIONS is returned and neither side is written.
  if (result < 1) return ERR_BADDIMENSIONS;
  (keep_w ? *width : *height) = result;
  return 0;
}

// A later call for the same type replaces the earlier handler.
void graphics_set_attribute_handler(int32_t type, AttributeHandler handler) {
  g_attribute_handlers[type] = handler;
}

bool graphics_has_attribute_handler(int32_t type) {
  return g_attribute_handlers.count(type) != 0;
}

namespace {
// Stays null until graphics_set_current_font_query installs a query.
CurrentFontQuery g_current_font = nullptr;
}  // namespace

void graphics_set_current_font_query(CurrentFontQuery query) {
  g_current_font = query;
}

bool graphics_current_font(FontAttributes* out) {
  // Returns false when no query is installed; otherwise it returns the query's own answer, and out
  // holds whatever the query wrote.
  return g_current_font && g_current_font(out);
}

// Each font attribute pushes exactly one value and returns 1. Any other attribute returns
// ERR_UNKNOWNATTR with nothing pushed, so a caller can treat its own attributes itself.
int32_t graphics_push_font_attribute(qmState* L, int32_t attribute, const FontAttributes& font) {
  switch (attribute) {
    case ATTRFONTASCENDER:
      vm_push_number(L, font.ascender);
      return 1;
    case ATTRFONTDESCENDER:
      vm_push_number(L, font.descender);
      return 1;
    case ATTRFONTNAME:
      vm_push_string(L, font.name.c_str());
      return 1;
    case ATTRFONTSIZE:
      vm_push_number(L, font.size);
      return 1;
    case ATTRFONTSCALABLE:
      vm_push_number(L, font.scalable);
      return 1;
    case ATTRFONTAA:
      vm_push_number(L, font.antialias);
      return 1;
    default:
      return ERR_UNKNOWNATTR;
  }
}

}  // namespace qm

using namespace qm;

// clang-format off
const CommandDoc kGraphicsDocs[] = {
    {"Red", "color", "its red part, 0 to 255", ""},
    {"Green", "color", "its green part, 0 to 255", ""},
    {"Blue", "color", "its blue part, 0 to 255", ""},
    {"RGB", "r, g, b", "the colour $RRGGBB", ""},
    {"ARGB", "alpha, color", "the colour with alpha 0 to 255 in its top byte", ""},
    {"GetAttribute", "type, id, attribute, parameter = none", "the attribute's value (the ATTR constants name them)", "ERR_WRONGUSAGE, ERR_UNKNOWNATTR, ERR_FINDARRAY"},
    {"GetPen", "pen", "the colour of palette pen 0 to 255, #NOCOLOR without a palette", ""},
    {"VWait", "", "", ""},
    {"SetFPSLimit", "fps (0: none)", "", ""},
    {"GetFPSLimit", "", "the frames a second VWait keeps to: the limit, or the refresh rate with none (0)", ""},
    {"IsPicture", "file", "1 when the file loads as a picture, else 0; a table of width, height, alpha and vector", ""},
    {"GetRealColor", "color", "the colour as the display's depth keeps it", ""},
    {"SaveSnapshot", "file, type = #SNAPWINDOW, format = #IMGFMT_BMP, options{quality, colors, dither} = {}", "", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_WRITEFILE, ERR_UNKNOWNIMGOUT, ERR_SAVEIMAGE"},
    {"MixRGB", "color1, color2, ratio", "the mix: ratio 0 (color1) to 255, or a per cent string", "ERR_WRONGUSAGE"},
    {"DumpVideoTime", "", "the time in ms of the video being recorded, -1 while none is", ""},
    {"GetRandomColor", "", "one of 246 colours at random", ""},
    {"SetDrawTagsDefault", "tags{transform, scalex, scaley, rotate, smoothscale, anchorx, anchory, hidden, transparency, tint, tintcolor, insertpos, name}", "", ""},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

// The library's table order; the pointer, clip region and asynchronous draw commands sit in their
// own files.
// clang-format off
constexpr const char* kGraphicsOrder[] = {
    "Red", "Green", "Blue", "RGB", "ARGB",
    "MovePointer", "HidePointer", "SetPointer", "ShowPointer",
    "GetAttribute", "GetPen", "VWait", "SetFPSLimit", "GetFPSLimit", "IsPicture", "GetRealColor",
    "SaveSnapshot", "MixRGB",
    "CreateClipRegion", "SetClipRegion", "FreeClipRegion",
    "CreatePointer", "FreePointer",
    "AsyncDrawFrame", "CancelAsyncDraw", "FinishAsyncDraw",
    "DumpVideoTime", "GetRandomColor", "SetDrawTagsDefault",
};
// clang-format on

int32_t graphics_init(qmState* L) {
  // Every init resets both words, so values set before it do not carry over.
  g_mask_mode = MASKVISIBLE;
  g_alpha_intensity = VANILLACOPY;
  drawtag_defaults_reset();
  // The brush and bgpic handlers go in before the library opens; other object libraries add
  // theirs.
  graphics_set_attribute_handler(OBJ_BRUSH, brush_attribute);
  graphics_set_attribute_handler(OBJ_BGPIC, bgpic_attribute);
  // The merged tables are static, built on the first call only, so the arrays whose data() is
  // handed on below outlive this call. A later init reuses them.
  static const std::vector<qmCommand> commands = rows_in_order<qmCommand>(
      kGraphicsOrder,
      {kGraphicsCommands, pointer_commands(), clipregion_commands(), asyncdraw_commands()});
  static const std::vector<CommandDoc> docs = rows_in_order<CommandDoc>(
      kGraphicsOrder, {kGraphicsDocs, pointer_docs(), clipregion_docs(), asyncdraw_docs()});
  // Each failure returns at once, so the steps after it (pointer, plug-in table, async draw) are
  // not opened.
  if (int32_t err =
          picture_library_open(L, commands.data(), kGraphicsConstants, "graphics", nullptr))
    return err;
  if (int32_t err = library_describe(commands.data(), docs.data())) return err;
  if (int32_t err = pointer_open(L)) return err;
  plugin_graphics_open();
  return asyncdraw_open(L);
}

int graphics_setting_hook(qmState*, int32_t tag, intptr_t data) {
  // The tag number picks the word. data is cut to int32. Other tags return 0 and leave both words
  // unchanged.
  if (tag == ATTR_MASKMODE)
    g_mask_mode = int32_t(data);
  else if (tag == ATTR_ALPHAINTENSITY)
    g_alpha_intensity = int32_t(data);
  else
    return 0;
  return 1;
}

int graphics_query_hook(qmState*, int32_t tag, intptr_t data) {
  // data carries the address of an intptr_t. It is written only for the two known tags; for any
  // other tag it is left untouched and 0 is returned.
  auto* out = reinterpret_cast<intptr_t*>(data);
  if (tag == ATTR_MASKMODE)
    *out = g_mask_mode;
  else if (tag == ATTR_ALPHAINTENSITY)
    *out = g_alpha_intensity;
  else
    return 0;
  return 1;
}

void graphics_cleanup() {
  plugin_graphics_close();
  // After this point every GetAttribute that needs a handler returns ERR_WRONGUSAGE.
  g_attribute_handlers.clear();
  imagecache_free_all();
  // Clip regions are freed before the blit scratch buffer that their blits use.
  clipregion_free_all(nullptr);
  // The clip regions' blits keep their grow-only buffer until now.
  blit_free_scratch();
  pointer_free_all(nullptr);
}
