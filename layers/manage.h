// The layer commands that reorder, decorate, show, hide, remove, undo and free the layers of the
// current background picture, and the removal that other libraries share.
#pragma once

#include <cstdint>

#include "layers/geometry.h"
#include "layers/layer.h"

struct qmState;
struct qmCommand;

namespace qm {

struct CommandDoc;
struct DirtyList;

// Removes one layer of pic with its button and lets the objects it showed be collected. Unless
// no_refresh, its rectangle goes to dirty (or is refreshed at once without one) as if it were
// gone. *bounds (when given) gets its rectangle.
void remove_layer(qmState* L, qmBGPic* pic, qmLayer* layer, bool no_refresh, Rect* bounds,
                  DirtyList* dirty);
// The n-th layer (from 1) from the top of pic that shows (type, id) as created: a layer that went
// on showing a copy after its object changed or was freed is still that object's. nullptr when
// there are fewer.
qmLayer* layer_find_from_top(qmBGPic* pic, int32_t type, const ObjectId& id, int32_t n);

// LayerExists, LayerToBack, LayerToFront, SwapLayers, SetLayerBorder, SetLayerShadow, HideLayer,
// ShowLayer, RemoveLayer, Undo and FreeLayers (a table ending in a null name).
const qmCommand* layer_manage_commands();
// Their rows for the reference (a table ending in a null name).
const CommandDoc* layer_manage_docs();

}  // namespace qm
