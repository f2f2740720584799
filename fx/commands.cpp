// The transitionfx commands: each reads its arguments (a plain form, or a table in place of the
// effect, speed and parameter) into one request for the driver.
#include <cstring>

#include "display/display.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "fx/internal.h"
#include "layers/layers.h"
#include "layers/manage.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"

namespace qm {

namespace {

// The option table of every command's table form.
void read_options(qmState* L, int32_t t, qmFXRequest& r) {
  // Defaults come first, so a table that omits a key still gives a random effect, the normal speed
  // (-1), a random parameter and undolevel 1.
  r.effect = FX_RANDOMEFFECT;
  r.speed = -1;
  r.parameter = FX_RANDOMPARAMETER;
  r.undolevel = 1;
  opt_get_int(L, t, "type", &r.effect, nullptr);
  opt_get_int(L, t, "speed", &r.speed, nullptr);
  opt_get_int(L, t, "parameter", &r.parameter, nullptr);
  opt_get_int(L, t, "undolevel", &r.undolevel, nullptr);
  // The dx and dy options go straight into r.x and r.y, over whatever position the caller set
  // before.
  opt_get_int(L, t, "dx", &r.x, nullptr);
  opt_get_int(L, t, "dy", &r.y, nullptr);
  // The four flags are always assigned, so a missing key turns each one off.
  r.layers = table_flag(L, t, "layers") ? 1 : 0;
  r.forcerealtimelayers = table_flag(L, t, "forcerealtimelayers") ? 1 : 0;
  r.async = table_flag(L, t, "async") ? 1 : 0;
  r.noborderfade = table_flag(L, t, "noborderfade") ? 1 : 0;
}

// The table form: exactly `position` arguments with a table last.
bool table_form(qmState* L, int32_t position) {
  // When more arguments follow the table, or the argument there is not a table, the call is read
  // as the plain form.
  return vm_get_top(L) == position && vm_type(L, position) == QM_TTABLE;
}

// The plain form's effect, speed and parameter from argument `first` on.
void read_plain(qmState* L, int32_t first, qmFXRequest& r) {
  // Missing arguments fall back to the same defaults as the table form.
  r.effect = to_i32(vm_arg_opt_number(L, first, FX_RANDOMEFFECT));
  r.speed = to_i32(vm_arg_opt_number(L, first + 1, -1));
  r.parameter = to_i32(vm_arg_opt_number(L, first + 2, FX_RANDOMPARAMETER));
}

// Only script and kind are set here; each command fills in the rest that it uses.
qmFXRequest new_request(qmState* L, int32_t kind) {
  qmFXRequest r;
  r.script = L;
  r.kind = kind;
  return r;
}

int32_t cmd_displaytransitionfx(qmState* L) {
  // One to four arguments: the picture, then three effect arguments or a table at position 2.
  arg_check_count(L, 1, 4);
  qmFXRequest r = new_request(L, OBJ_BGPIC);
  r.id = arg_get_id(L, 1);
  // Only the table form can set bg_x and bg_y; the plain form leaves both POS_NOT_GIVEN.
  r.bg_x = r.bg_y = POS_NOT_GIVEN;
  if (table_form(L, 2)) {
    read_options(L, 2, r);
    opt_get_int(L, 2, "x", &r.bg_x, nullptr);
    opt_get_int(L, 2, "y", &r.bg_y, nullptr);
    // A new background picture is no object a program can step.
    if (r.async) return ERR_WRONGUSAGE;
  } else {
    read_plain(L, 2, r);
  }
  return fx_command(r);
}

int32_t cmd_displaybgpicpartfx(qmState* L) {
  // Five to eleven arguments: the part's x, y, width and height are required numbers, followed by
  // the effect's arguments or an option table at position 6.
  arg_check_count(L, 5, 11);
  qmFXRequest r = new_request(L, OBJ_BGPICPART);
  r.id = arg_get_id(L, 1);
  r.part_x = to_i32(vm_arg_check_number(L, 2));
  r.part_y = to_i32(vm_arg_check_number(L, 3));
  r.width = to_i32(vm_arg_check_number(L, 4));
  r.height = to_i32(vm_arg_check_number(L, 5));
  // The destination defaults to the part's own place; the table's dx and dy, or plain arguments 9
  // and 10, override it.
  r.x = r.part_x, r.y = r.part_y;
  if (table_form(L, 6)) {
    read_options(L, 6, r);
  } else {
    read_plain(L, 6, r);
    r.x = to_i32(vm_arg_opt_number(L, 9, r.part_x));
    r.y = to_i32(vm_arg_opt_number(L, 10, r.part_y));
    // Argument 11 is read only when present; without it, layers is off.
    r.layers = vm_get_top(L) >= 11 && flag_arg(L, 11) ? 1 : 0;
  }
  return fx_command(r);
}

// DisplayBrushFX and DisplayTextObjectFX: id, x, y, then the effect.
int32_t show_object(qmState* L, int32_t kind) {
  // Three to six arguments: id, x and y, then up to three effect arguments or one option table.
  arg_check_count(L, 3, 6);
  qmFXRequest r = new_request(L, kind);
  r.id = arg_get_id(L, 1);
  r.x = to_i32(vm_arg_check_number(L, 2));
  r.y = to_i32(vm_arg_check_number(L, 3));
  if (table_form(L, 4)) {
    read_options(L, 4, r);  // "dx" and "dy" move the object
  } else {
    read_plain(L, 4, r);
  }
  return fx_command(r);
}

int32_t cmd_displaybrushfx(qmState* L) {
  return show_object(L, OBJ_BRUSH);
}
int32_t cmd_displaytextobjectfx(qmState* L) {
  return show_object(L, OBJ_TEXTOBJECT);
}

// ShowLayerFX, HideLayerFX and RemoveLayerFX: a layer (number or name), then the effect.
int32_t layer_command(qmState* L, int32_t kind) {
  arg_check_count(L, 1, 4);
  qmFXRequest r = new_request(L, kind);
  // ShowLayerFX shows the layer; HideLayerFX and RemoveLayerFX both run as hiding.
  r.hide = kind == OBJ_LAYER ? 0 : 1;
  qmDisplay* d = display_current();
  int32_t position = 0;
  // Argument 1 is resolved to a position against the current display's background picture, or
  // against null when no display is open; any error ends the command.
  if (int32_t err = layer_arg_index(L, d ? d->bgpic : nullptr, 1, &position)) return err;
  r.id = ObjectId{position, nullptr};
  if (table_form(L, 2)) {
    read_options(L, 2, r);
    // Only ShowLayerFX takes bgpicemu, and it then requires a bgpic option: without one the
    // command fails with ERR_MISSINGPARAMTR, and a failed lookup returns bgpic_find's error.
    if (kind == OBJ_LAYER && table_flag(L, 2, "bgpicemu")) {
      ObjectId id;
      int32_t given = 0;
      opt_get_id(L, 2, "bgpic", &id, &given);
      if (!given) return ERR_MISSINGPARAMTR;
      if (int32_t err = bgpic_find(id, 0, &r.bgpic)) return err;
      r.bgpicemu = 1;
    }
  } else {
    read_plain(L, 2, r);
  }
  return fx_command(r);
}

int32_t cmd_showlayerfx(qmState* L) {
  return layer_command(L, OBJ_LAYER);
}
int32_t cmd_hidelayerfx(qmState* L) {
  return layer_command(L, OBJ_HIDELAYER);
}
int32_t cmd_removelayerfx(qmState* L) {
  return layer_command(L, OBJ_REMOVELAYER);
}

// UndoFX(type, id, ...): removes the undolevel-th layer from the top that shows the object.
int32_t cmd_undofx(qmState* L) {
  arg_check_count(L, 2, 6);
  qmFXRequest r = new_request(L, OBJ_REMOVELAYER);
  r.hide = 1;
  // Argument 1 is the object type and argument 2 the object; layer_find_from_top matches both
  // against the layers.
  r.undo_type = to_i32(vm_arg_check_number(L, 1));
  const ObjectId id = arg_get_id(L, 2);
  if (table_form(L, 3)) {
    read_options(L, 3, r);
  } else {
    read_plain(L, 3, r);
    // Plain form: undolevel is argument 6, default 1, the same default as the table form.
    r.undolevel = to_i32(vm_arg_opt_number(L, 6, 1));
  }
  qmDisplay* d = display_current();
  // The arguments are read before the display is checked, so argument errors come first; a display
  // without layers fails here.
  if (!d || !d->layers) return ERR_NOLAYERS;
  // An undolevel of 0 or less finds no layer and so ends in ERR_FINDARRAY; level 2 picks the
  // second matching layer from the top.
  r.layer = r.undolevel > 0 ? layer_find_from_top(d->bgpic, r.undo_type, id, r.undolevel) : nullptr;
  // No undolevel-th match: nothing of the object to undo.
  if (!r.layer) return ERR_FINDARRAY;
  // The found layer is passed as its index with no pointer, the same form that layer_command
  // builds.
  r.id = ObjectId{layer_index_of(d->bgpic, r.layer), nullptr};
  return fx_command(r);
}

// ClearScreen(effect, colour, ...): the display's picture becomes one colour.
int32_t cmd_clearscreen(qmState* L) {
  arg_check_count(L, 1, 4);
  qmFXRequest r = new_request(L, OBJ_BGPIC);
  r.clear = 1;
  // Here the effect is a required number, and the colour is taken as raw bits with a default of 0.
  r.effect = to_i32(vm_arg_check_number(L, 1));
  r.colour = to_u32_bits(vm_arg_opt_number(L, 2, 0));
  if (table_form(L, 3)) {
    // read_options resets the effect to random, so the positional effect is kept aside and
    // restored unless the table gives a type.
    const int32_t effect = r.effect;
    read_options(L, 3, r);
    int32_t given = 0;
    opt_get_int(L, 3, "type", &r.effect, &given);
    if (!given) r.effect = effect;
  } else {
    // Plain form: speed and parameter are arguments 3 and 4.
    r.speed = to_i32(vm_arg_opt_number(L, 3, -1));
    r.parameter = to_i32(vm_arg_opt_number(L, 4, FX_RANDOMPARAMETER));
  }
  return fx_command(r);
}

int32_t cmd_getrandomfx(qmState* L) {
  arg_check_count(L, 1, 1);
  // The flag goes to fx_random_effect; the single pushed number is the one result that the return
  // value counts.
  vm_push_number(L, fx_random_effect(flag_arg(L, 1)));
  return 1;
}

// The null entry ends the table, and the loop in fx_is_transition_command stops on it.
const qmCommand kCommands[] = {
    {"DisplayTransitionFX", cmd_displaytransitionfx},
    {"DisplayBGPicPartFX", cmd_displaybgpicpartfx},
    {"DisplayBrushFX", cmd_displaybrushfx},
    {"DisplayTextObjectFX", cmd_displaytextobjectfx},
    {"ShowLayerFX", cmd_showlayerfx},
    {"HideLayerFX", cmd_hidelayerfx},
    {"RemoveLayerFX", cmd_removelayerfx},
    {"UndoFX", cmd_undofx},
    {"ClearScreen", cmd_clearscreen},
    {"GetRandomFX", cmd_getrandomfx},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kDocs[] = {
    {"DisplayTransitionFX", "bgpic, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / bgpic, options{type, speed, parameter, x, y, noborderfade}", "", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_VIDRECTRANS, ERR_MULTIBGPIC", nullptr, {&kRefusedWhileBrushSelected}},
    {"DisplayBGPicPartFX", "bgpic, x, y, width, height, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER, destx = x, desty = y, layers = False / bgpic, x, y, width, height, options{type, speed, parameter, dx, dy, layers, forcerealtimelayers, async, noborderfade}", "a handle for AsyncDrawFrame when async is True", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_NEGCOORDS, ERR_COORDSRANGE, ERR_BADDIMENSIONS", nullptr, {&kRefusedWhileBrushSelected}},
    {"DisplayBrushFX", "brush, x, y, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / brush, x, y, options{type, speed, parameter, dx, dy, layers, forcerealtimelayers, async, noborderfade}", "a handle for AsyncDrawFrame when async is True", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE", nullptr, {&kRefusedWhileBrushSelected}},
    {"DisplayTextObjectFX", "textobject, x, y, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / textobject, x, y, options{type, speed, parameter, dx, dy, layers, forcerealtimelayers, async, noborderfade}", "a handle for AsyncDrawFrame when async is True", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_FINDARRAY, ERR_FINDTEXTOBJECT, ERR_BADDIMENSIONS", nullptr, {&kRefusedWhileBrushSelected}},
    {"ShowLayerFX", "layer, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / layer, options{type, speed, parameter, forcerealtimelayers, async, noborderfade, bgpicemu, bgpic}", "a handle for AsyncDrawFrame when async is True", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_ALREADYASYNC, ERR_MISSINGPARAMTR, ERR_FINDARRAY, ERR_FINDBGPIC", nullptr, {&kRefusedWhileBrushSelected}},
    {"HideLayerFX", "layer, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / layer, options{type, speed, parameter, forcerealtimelayers, async, noborderfade}", "a handle for AsyncDrawFrame when async is True", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_ALREADYASYNC", nullptr, {&kRefusedWhileBrushSelected}},
    {"RemoveLayerFX", "layer, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / layer, options{type, speed, parameter, forcerealtimelayers, async, noborderfade}", "a handle for AsyncDrawFrame when async is True", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_ALREADYASYNC", nullptr, {&kRefusedWhileBrushSelected}},
    {"UndoFX", "objecttype, id, effect = #RANDOMEFFECT, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER, undolevel = 1 / objecttype, id, options{type, speed, parameter, undolevel, forcerealtimelayers, async, noborderfade}", "a handle for AsyncDrawFrame when async is True", "ERR_NOLAYERS, ERR_FINDARRAY, ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG, ERR_ALREADYASYNC", nullptr, {&kRefusedWhileBrushSelected}},
    {"ClearScreen", "effect, color = 0, speed = #NORMALSPEED, parameter = #RANDOMPARAMETER / effect, color, options{type, speed, parameter, noborderfade}", "", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_SELECTBG", nullptr, {&kRefusedWhileBrushSelected}},
    {"GetRandomFX", "onepicture (True: none that needs two pictures)", "an effect number at random", ""},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

bool fx_is_transition_command(const char* name, size_t len) {
  for (const qmCommand* c = kCommands; c->name; ++c) {
    // GetRandomFX runs no effect, so it never counts; a name of another length is skipped before
    // any character is compared, so a prefix never matches.
    if (c->func == cmd_getrandomfx || std::strlen(c->name) != len) continue;
    size_t i = 0;
    // Because name need not end in a zero byte, len bounds the comparison; each byte is lowered as
    // an unsigned char, so "showlayerfx" with len 11 matches ShowLayerFX.
    while (i < len && char_to_lower(static_cast<unsigned char>(name[i])) ==
                          char_to_lower(static_cast<unsigned char>(c->name[i])))
      ++i;
    if (i == len) return true;
  }
  return false;
}

}  // namespace qm

int32_t transitionfx_init(qmState* L) {
  // If the library fails to open, its error is returned before any documentation is attached.
  if (int32_t err =
          qm::picture_library_open(L, qm::kCommands, qm::fx_constants(), "transitionfx", nullptr))
    return err;
  // kDocs is described against kCommands only once the library is open.
  return qm::library_describe(qm::kCommands, qm::kDocs);
}
