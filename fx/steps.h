// The calls of the effect families, which the effect table names by id: each family's setup and
// frame (see the step contract in fx/fx.h), and its release when its private state holds more than
// plain memory. Each family lives in a file of its own in fx/.
#pragma once

#include "fx/fx.h"

namespace qm {

// HSTRIPES and VSTRIPES (fx/stripes.cpp).
int32_t fx_stripes_setup(qmFXRequest* r);
int32_t fx_stripes_frame(qmFXRequest* r, int32_t* done);

// HBLINDS and VBLINDS, BARS, QUARTERS (fx/blinds.cpp).
int32_t fx_blinds_setup(qmFXRequest* r);
int32_t fx_blinds_frame(qmFXRequest* r, int32_t* done);
int32_t fx_bars_setup(qmFXRequest* r);
int32_t fx_bars_frame(qmFXRequest* r, int32_t* done);
int32_t fx_quarters_setup(qmFXRequest* r);
int32_t fx_quarters_frame(qmFXRequest* r, int32_t* done);

// The open and close curtains (fx/curtains.cpp).
int32_t fx_opencurtain_setup(qmFXRequest* r);
int32_t fx_opencurtain_frame(qmFXRequest* r, int32_t* done);
int32_t fx_closecurtain_setup(qmFXRequest* r);
int32_t fx_closecurtain_frame(qmFXRequest* r, int32_t* done);

// The reveals from the near edge (REVEALLEFT, REVEALTOP) and the far one (fx/reveals.cpp).
int32_t fx_reveal_setup(qmFXRequest* r);
int32_t fx_reveal_near_frame(qmFXRequest* r, int32_t* done);
int32_t fx_reveal_far_frame(qmFXRequest* r, int32_t* done);

// HLINES and VLINES, HLINES2 and VLINES2 (fx/lines.cpp).
int32_t fx_lines_setup(qmFXRequest* r);
int32_t fx_lines_frame(qmFXRequest* r, int32_t* done);
int32_t fx_lines2_setup(qmFXRequest* r);
int32_t fx_lines2_frame(qmFXRequest* r, int32_t* done);

// RECT and RECTBACK (fx/rects.cpp).
int32_t fx_rect_setup(qmFXRequest* r);
int32_t fx_rect_frame(qmFXRequest* r, int32_t* done);
int32_t fx_rectback_setup(qmFXRequest* r);
int32_t fx_rectback_frame(qmFXRequest* r, int32_t* done);

// PUZZLE, DIAGONAL, QUADRECT, HSPLIT and VSPLIT, UPNDOWN (fx/pieces.cpp).
int32_t fx_puzzle_setup(qmFXRequest* r);
int32_t fx_puzzle_frame(qmFXRequest* r, int32_t* done);
void fx_puzzle_free(qmFXRequest* r);
int32_t fx_diagonal_setup(qmFXRequest* r);
int32_t fx_diagonal_frame(qmFXRequest* r, int32_t* done);
int32_t fx_quadrect_setup(qmFXRequest* r);
int32_t fx_quadrect_frame(qmFXRequest* r, int32_t* done);
int32_t fx_split_setup(qmFXRequest* r);
int32_t fx_split_frame(qmFXRequest* r, int32_t* done);
int32_t fx_upndown_setup(qmFXRequest* r);
int32_t fx_upndown_frame(qmFXRequest* r, int32_t* done);
// PUZZLE's order of n pieces from drand48: a permutation of 0..n-1. 0 or ERR_MEM.
int32_t fx_puzzle_order(int32_t* order, int32_t n);

// SCROLL (fx/scroll.cpp).
int32_t fx_scroll_setup(qmFXRequest* r);
int32_t fx_scroll_frame(qmFXRequest* r, int32_t* done);
void fx_scroll_free(qmFXRequest* r);

// STRETCH and ZOOM, ZOOMIN and ZOOMOUT, the strange pushes (fx/zoom.cpp).
int32_t fx_stretch_setup(qmFXRequest* r);
int32_t fx_stretch_frame(qmFXRequest* r, int32_t* done);
int32_t fx_zoominout_setup(qmFXRequest* r);
int32_t fx_zoominout_frame(qmFXRequest* r, int32_t* done);
int32_t fx_strangepush_setup(qmFXRequest* r);
int32_t fx_strangepush_frame(qmFXRequest* r, int32_t* done);
void fx_strangepush_free(qmFXRequest* r);

// The flows (fx/flows.cpp).
int32_t fx_flow_setup(qmFXRequest* r);
int32_t fx_flow_frame(qmFXRequest* r, int32_t* done);
void fx_flow_free(qmFXRequest* r);

// PUSH, the gates, SLIDE and CARD (fx/push.cpp).
int32_t fx_push_setup(qmFXRequest* r);
int32_t fx_push_frame(qmFXRequest* r, int32_t* done);
int32_t fx_opengate_setup(qmFXRequest* r);
int32_t fx_opengate_frame(qmFXRequest* r, int32_t* done);
int32_t fx_closegate_setup(qmFXRequest* r);
int32_t fx_closegate_frame(qmFXRequest* r, int32_t* done);
int32_t fx_slide_setup(qmFXRequest* r);
int32_t fx_slide_frame(qmFXRequest* r, int32_t* done);
int32_t fx_card_setup(qmFXRequest* r);
int32_t fx_card_frame(qmFXRequest* r, int32_t* done);

// TURNDOWN (fx/turndown.cpp).
int32_t fx_turndown_setup(qmFXRequest* r);
int32_t fx_turndown_frame(qmFXRequest* r, int32_t* done);

// SPIRAL and SWISS (fx/spiral.cpp).
int32_t fx_spiral_setup(qmFXRequest* r);
int32_t fx_spiral_frame(qmFXRequest* r, int32_t* done);
int32_t fx_swiss_setup(qmFXRequest* r);
int32_t fx_swiss_frame(qmFXRequest* r, int32_t* done);
// SPIRAL's frame total over a w x h picture at step pixels a frame.
int32_t fx_spiral_frames(int32_t w, int32_t h, int32_t step);

// DISSOLVE, STRUDEL, PIXELZOOM1 and PIXELZOOM2 (fx/pixels.cpp).
int32_t fx_dissolve_setup(qmFXRequest* r);
int32_t fx_dissolve_frame(qmFXRequest* r, int32_t* done);
void fx_dissolve_free(qmFXRequest* r);
int32_t fx_strudel_setup(qmFXRequest* r);
int32_t fx_strudel_frame(qmFXRequest* r, int32_t* done);
void fx_strudel_free(qmFXRequest* r);
int32_t fx_pixelzoom_setup(qmFXRequest* r);
int32_t fx_pixelzoom_frame(qmFXRequest* r, int32_t* done);
void fx_pixelzoom_free(qmFXRequest* r);

// The coin flips and crushes (fx/coins.cpp).
int32_t fx_coinflip_setup(qmFXRequest* r);
int32_t fx_coinflip_frame(qmFXRequest* r, int32_t* done);
int32_t fx_crush_setup(qmFXRequest* r);
int32_t fx_crush_frame(qmFXRequest* r, int32_t* done);

// CLOCKWIPE, STAR, SUN (fx/polygons.cpp).
int32_t fx_clockwipe_setup(qmFXRequest* r);
int32_t fx_clockwipe_frame(qmFXRequest* r, int32_t* done);
void fx_clockwipe_free(qmFXRequest* r);
int32_t fx_star_setup(qmFXRequest* r);
int32_t fx_star_frame(qmFXRequest* r, int32_t* done);
void fx_star_free(qmFXRequest* r);
int32_t fx_sun_setup(qmFXRequest* r);
int32_t fx_sun_frame(qmFXRequest* r, int32_t* done);
void fx_sun_free(qmFXRequest* r);

// CROSSFADE, FADE and BLEND, WATER1-4 (fx/fades.cpp).
int32_t fx_crossfade_setup(qmFXRequest* r);
int32_t fx_crossfade_frame(qmFXRequest* r, int32_t* done);
void fx_crossfade_free(qmFXRequest* r);
int32_t fx_fade_setup(qmFXRequest* r);
int32_t fx_fade_frame(qmFXRequest* r, int32_t* done);
void fx_fade_free(qmFXRequest* r);
int32_t fx_water_setup(qmFXRequest* r);
int32_t fx_water_frame(qmFXRequest* r, int32_t* done);
void fx_water_free(qmFXRequest* r);

// ROLLTOP, ROLLLEFT, WALLPAPERTOP, WALLPAPERLEFT (fx/rolls.cpp).
int32_t fx_roll_setup(qmFXRequest* r);
int32_t fx_roll_frame(qmFXRequest* r, int32_t* done);
void fx_roll_free(qmFXRequest* r);

}  // namespace qm
