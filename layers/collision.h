// Collision tests between boxes, brushes, layers and sprites, pixel-exact where an object has a
// mask or an alpha channel.
#pragma once

#include <cstdint>

struct qmState;
struct qmCommand;

namespace qm {

struct CommandDoc;

// Collision(kind, ...) (a table ending in a null name).
const qmCommand* collision_commands();
// Their rows for the reference (a table ending in a null name).
const CommandDoc* collision_docs();

}  // namespace qm
