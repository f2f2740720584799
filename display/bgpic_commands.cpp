// The bgpic library's commands: plain, gradient and textured pictures, conversions to and from
// brushes, copies, scaling and freeing, with the library's start.
#include <cstring>
#include <vector>

#include "display/bgpic.h"
#include "display/brush.h"
#include "display/codecs/codecs.h"
#include "display/display.h"
#include "display/fill.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/picture_load.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/object_types.h"

namespace qm {

namespace {

int32_t cmd_createbgpic(qmState* L) {
  // Three or four arguments. The colour is masked to 24 bits: 0xFF123456 becomes 0x123456.
  arg_check_count(L, 3, 4);
  const int32_t width = to_i32(vm_arg_check_number(L, 2)),
                height = to_i32(vm_arg_check_number(L, 3));
  const uint32_t colour = to_u32_bits(vm_arg_opt_number(L, 4, 0)) & 0xFFFFFF;
  // The size is checked before bgpic_prepare_id, so a bad size never frees the old picture of that
  // number.
  if (width < 1 || height < 1) return ERR_WRONGUSAGE;
  NewId id;
  if (int32_t err = bgpic_prepare_id(L, 1, &id)) return err;
  qmBGPic* pic = nullptr;
  if (int32_t err = bgpic_create_filled(id.id, width, height, colour, &pic)) return err;
  return push_new_id(L, id, pic);
}

// The size arguments of the gradient and texture pictures: the current BGPic's size by default.
int32_t size_args(qmState* L, int32_t n, int32_t* width, int32_t* height) {
  // Without a current BGPic the defaults are 0, so leaving out the size gives ERR_BADDIMENSIONS.
  const qmBGPic* current = output_hooks().current_bgpic();
  *width = to_i32(vm_arg_opt_number(L, n, current ? current->width : 0));
  *height = to_i32(vm_arg_opt_number(L, n + 1, current ? current->height : 0));
  return (*width < 1 || *height < 1) ? ERR_BADDIMENSIONS : 0;
}

// Every argument is read before the picture is drawn: an argument error raised after it would
// leave the drawing behind. The picture of the id's number goes only once the new one is drawn.
int32_t new_filled_bgpic(qmState* L, int32_t id_arg, FillOptions& fill, int32_t width,
                         int32_t height) {
  // The id is read, but the picture of that number is freed only after the fill is drawn, so a
  // failed render leaves it in place.
  const NewId id = new_id_arg(L, id_arg);
  qmBitmap* bm = nullptr;
  if (int32_t err = fill_render(fill, width, height, &bm)) {
    // Until bgpic_create the fill's texture belongs to this function, so each early return frees
    // it.
    fill_options_free(fill);
    return err;
  }
  if (int32_t err = id.automatic ? 0 : bgpic_free_by_id(L, id.id, false)) {
    qmos_free_bitmap(bm);
    fill_options_free(fill);
    return err;
  }
  qmBGPic* pic = nullptr;
  // rerender 1 lets bgpic_resize draw the picture again from the fill options. From here
  // bgpic_create owns the fill's texture, even on failure, so it is not freed again.
  if (int32_t err = bgpic_create(id.id, 1, width, height, width, nullptr, bm, nullptr, -1, nullptr,
                                 nullptr, &fill, &pic))
    return err;
  return push_new_id(L, id, pic);
}

int32_t cmd_creategradientbgpic(qmState* L) {
  // Arguments 2 to 4 are style, start and end colour, 5 and 6 the size, and 7 and 8 the angle and
  // options. CreateRainbowBGPic runs this same handler.
  arg_check_count(L, 4, 8);
  FillOptions fill;
  fill.kind = FILLGRADIENT;
  if (int32_t err = gradient_from_args(L, 2, 7, 8, &fill.gradient)) return err;
  int32_t width, height;
  if (int32_t err = size_args(L, 5, &width, &height)) return err;
  return new_filled_bgpic(L, 1, fill, width, height);
}

int32_t cmd_createtexturedbgpic(qmState* L) {
  arg_check_count(L, 2, 6);
  FillOptions fill;
  fill.kind = FILLTEXTURE;
  // Only the brush's id is read here. fill_render looks the brush up, so a missing brush is
  // reported there, after the size is checked.
  fill.texture_brush = arg_get_id(L, 2);
  int32_t width, height;
  if (int32_t err = size_args(L, 3, &width, &height)) return err;
  fill.texture_x = to_i32(vm_arg_opt_number(L, 5, 0));
  fill.texture_y = to_i32(vm_arg_opt_number(L, 6, 0));
  return new_filled_bgpic(L, 1, fill, width, height);
}

int32_t cmd_brushtobgpic(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBrush* b = nullptr;
  if (int32_t err = brush_find(arg_get_id(L, 1), 0, &b)) return err;
  // A transformed vector brush is refused.
  if (b->kind == BRUSHKIND_VECTOR && b->transformed) return ERR_TFVBRUSHBGPIC;
  Planes p;
  // The picture gets its own copy of the brush's planes.
  if (int32_t err = planes_copy(b->bitmap, b->mask, b->alpha, b->width, b->height, &p)) return err;
  NewId id;
  if (int32_t err = bgpic_prepare_id(L, 2, &id)) return err;
  qmBGPic* pic = nullptr;
  const int32_t rerender = b->kind == BRUSHKIND_VECTOR ? 1 : 0;
  // Taken before bgpic_create, which consumes one reference even when it fails.
  if (b->source) imagesource_retain(b->source);  // the picture holds a reference of its own
  int32_t err = bgpic_create(id.id, rerender, b->width, b->height, b->width, b->source, p.bitmap,
                             nullptr, b->transparent, p.mask, p.alpha, nullptr, &pic);
  // bgpic_create owns the planes whether or not it succeeded, so p lets go of them either way.
  p.release();
  if (err) return err;
  return push_new_id(L, id, pic);
}

int32_t cmd_bgpictobrush(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBGPic* pic = nullptr;
  if (int32_t err = bgpic_find(arg_get_id(L, 1), 0, &pic)) return err;
  // A rerender picture whose size differs from its unscaled size is refused.
  if (pic->rerender && (pic->width != pic->unscaled_width || pic->height != pic->unscaled_height))
    return ERR_TFVBGPICBRUSH;
  const NewId id =
      vm_type(L, 2) == QM_TNIL ? NewId{true, automatic_id()} : NewId{false, arg_get_id(L, 2)};
  // For a given id, brush_lookup runs before anything is copied, and its error stops the command.
  if (!id.automatic)
    if (int32_t err = brush_lookup(L, id.id, false)) return err;
  Planes p;
  const BGPicImage& w = pic->working;
  // The brush is made from the working set at the picture size, not from the display-sized current
  // set.
  if (int32_t err = planes_copy(w.bitmap, w.mask, w.alpha, pic->width, pic->height, &p)) return err;
  qmBrush* b = nullptr;
  const int32_t kind = pic->source ? BRUSHKIND_VECTOR : BRUSHKIND_BITMAP;
  if (pic->source) imagesource_retain(pic->source);  // the brush holds a reference of its own
  if (int32_t err = brush_new_from_planes(id.id, kind, pic->width, pic->height, p, pic->transparent,
                                          pic->source, &b))
    return err;
  // A vector brush takes the picture size as its source size.
  if (kind == BRUSHKIND_VECTOR) b->src_width = pic->width, b->src_height = pic->height;
  return push_new_id(L, id, b);
}

int32_t cmd_copybgpic(qmState* L) {
  arg_check_count(L, 2, 2);
  const ObjectId source_id = arg_get_id(L, 1);
  // The same id for source and target is refused, since bgpic_prepare_id would free the source
  // before it is copied.
  if (vm_type(L, 2) != QM_TNIL && arg_get_id(L, 2) == source_id) return ERR_WRONGUSAGE;
  qmBGPic* source = nullptr;
  // The source is found before the target id is prepared.
  if (int32_t err = bgpic_find(source_id, 0, &source)) return err;
  NewId id;
  if (int32_t err = bgpic_prepare_id(L, 2, &id)) return err;
  qmBGPic* pic = nullptr;
  if (int32_t err = bgpic_copy(L, source, id.id, &pic)) return err;
  return push_new_id(L, id, pic);
}

int32_t cmd_scalebgpic(qmState* L) {
  arg_check_count(L, 3, 4);
  qmBGPic* pic = nullptr;
  // BGPICFIND_MODIFY moves layers that show the picture to a copy, so they keep its old size.
  if (int32_t err = bgpic_find(arg_get_id(L, 1), BGPICFIND_MODIFY, &pic)) return err;
  if (output_hooks().shown_by_display(pic)) return ERR_SCALEBGPIC;
  if (output_hooks().is_output_target(OBJ_BGPIC, pic)) return ERR_MODIFYABGPIC;
  // size_or_percent reads each size relative to the picture's current size. The resize runs
  // without between_bands.
  const int32_t width = size_or_percent(L, 2, pic->width);
  const int32_t height = size_or_percent(L, 3, pic->height);
  const bool smooth = flag_arg(L, 4);
  return bgpic_resize(pic, width, height, smooth);
}

int32_t cmd_freebgpic(qmState* L) {
  arg_check_count(L, 1, 1);
  // report is true here, so a missing picture is an error.
  return bgpic_free_by_id(L, arg_get_id(L, 1), true);
}

// Maps each command name to its handler; the null row ends the table. Two names share the gradient
// handler.
const qmCommand kBGPicCommands[] = {
    {"LoadBGPic", cmd_loadbgpic},
    {"CreateBGPic", cmd_createbgpic},
    {"CreateGradientBGPic", cmd_creategradientbgpic},
    {"CreateRainbowBGPic", cmd_creategradientbgpic},
    {"CreateTexturedBGPic", cmd_createtexturedbgpic},
    {"BrushToBGPic", cmd_brushtobgpic},
    {"BGPicToBrush", cmd_bgpictobrush},
    {"CopyBGPic", cmd_copybgpic},
    {"ScaleBGPic", cmd_scalebgpic},
    {"DisplayBGPic", cmd_displaybgpic},
    {"DisplayBGPicPart", cmd_displaybgpicpart},
    {"FreeBGPic", cmd_freebgpic},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kBGPicDocs[] = {
    {"LoadBGPic", "id, file, transparency = #NOCOLOR / id, file, options{transparency, loadalpha, fillstyle, fillcolor, gradientstyle, gradientstartcolor, gradientendcolor, gradientangle, gradientcolors, gradientcenterx, gradientcentery, gradientbalance, gradientborder, texturebrush, texturex, texturey} / id, file, ignored, palette (colours from index 0)", "the new picture's handle when id is Nil", "ERR_MASKNALPHA, ERR_WRONGUSAGE, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ, ERR_READFILE, ERR_LOADPICTURE, ERR_LOADPICTURE2"},
    {"CreateBGPic", "id, width, height, color = 0", "the new picture's handle when id is Nil", "ERR_WRONGUSAGE, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {"CreateGradientBGPic", "id, style (#LINEAR or #RADIAL or #CONICAL), startcolor, endcolor, width = the current picture's, height = the current picture's, angle = 0, options{colors, centerx, centery, balance, border} = {}", "the new picture's handle when id is Nil", "ERR_WRONGUSAGE, ERR_BADDIMENSIONS, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {"CreateRainbowBGPic", "id, style (#LINEAR or #RADIAL or #CONICAL), startcolor, endcolor, width = the current picture's, height = the current picture's, angle = 0, options{colors, centerx, centery, balance, border} = {}", "the new picture's handle when id is Nil", "ERR_WRONGUSAGE, ERR_BADDIMENSIONS, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {"CreateTexturedBGPic", "id, brush, width = the current picture's, height = the current picture's, x = 0, y = 0", "the new picture's handle when id is Nil", "ERR_BADDIMENSIONS, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {"BrushToBGPic", "brush, id", "the new picture's handle when id is Nil", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_TFVBRUSHBGPIC, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {"BGPicToBrush", "bgpic, id", "the new brush's handle when id is Nil", "ERR_FINDARRAY, ERR_FINDBGPIC, ERR_TFVBGPICBRUSH, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CopyBGPic", "source, id", "the new picture's handle when id is Nil", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {"ScaleBGPic", "id, width, height, smooth = False", "", "ERR_FINDARRAY, ERR_FINDBGPIC, ERR_LOCKEDOBJ, ERR_SCALEBGPIC, ERR_MODIFYABGPIC, ERR_WRONGUSAGE, ERR_BADDIMENSIONS"},
    {"DisplayBGPic", "id, options{x, y} = {}", "", "ERR_FINDARRAY, ERR_FINDBGPIC, ERR_VIDRECTRANS, ERR_WRONGUSAGE, ERR_MULTIBGPIC, ERR_DISPLAYSIZE"},
    {"DisplayBGPicPart", "id (-1: the display's own), x, y, width, height, destx = x, desty = y, options{layers, the draw tags} = {} / id, x, y, width, height, destx, desty, layers", "", "ERR_CLOSEDDISPDRAW, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_NEGCOORDS, ERR_COORDSRANGE, ERR_BADDIMENSIONS, ERR_WRONGUSAGE, ERR_INVINSERT, ERR_NAMETOOLONG"},
    {"FreeBGPic", "id", "", "ERR_FINDARRAY, ERR_FINDBGPIC, ERR_MODIFYABGPIC, ERR_LOCKEDOBJ"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

}  // namespace qm

using namespace qm;

// The library's table order; selecting sits with the other output targets.
// clang-format off
static constexpr const char* kBGPicOrder[] = {
    "LoadBGPic", "CreateBGPic", "CreateGradientBGPic", "CreateRainbowBGPic", "CreateTexturedBGPic",
    "BrushToBGPic", "BGPicToBrush", "CopyBGPic", "ScaleBGPic", "DisplayBGPic", "DisplayBGPicPart",
    "SelectBGPic", "EndSelect",
    "FreeBGPic",
};
// clang-format on

int32_t bgpic_init(qmState* L) {
  // Built once, on the first call. rows_in_order takes the rows named in kBGPicOrder from this
  // library's table and from the selecting commands' table. The static vectors keep data() valid
  // after this returns.
  static const std::vector<qmCommand> commands =
      rows_in_order<qmCommand>(kBGPicOrder, {kBGPicCommands, output_select_commands()});
  static const std::vector<CommandDoc> docs =
      rows_in_order<CommandDoc>(kBGPicOrder, {kBGPicDocs, output_select_docs()});
  // The list head is passed so the library reaches the BGPic list. The docs are described only
  // after the library opened.
  if (int32_t err = picture_library_open(L, commands.data(), nullptr, "bgpic", bgpic_list_head()))
    return err;
  return library_describe(commands.data(), docs.data());
}
