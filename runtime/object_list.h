// The records every script-visible object begins with, each library's object list, the registry of
// those lists that lookups across libraries walk, and the script values an object keeps alive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object_id.h"

struct qmState;

namespace qm {

// A script value that an object keeps alive: a reference in the engine's registry under a name.
struct RefNode {
  RefNode* next;
  char* name;
  int32_t ref;
};

// The first member of every script-visible object record. An object with an automatic id holds
// its own address in id.handle.
struct ObjectHeader {
  int32_t type;
  ObjectId id;
  RefNode* refs;
  ObjectHeader* next;
  ObjectHeader* prev = nullptr;  // kept by ObjectList, so that a record leaves its list at once
};

// One library's objects: the list in creation order that listings and the registry's lookups walk
// from `head`, and an index from id to record beside it, so that adding, finding and removing an
// object take the same time for the millionth object as for the first. The index is one open
// table of record pointers (the id is read from the record), so that an object costs the index
// no allocation of its own: a million automatic timers would otherwise be a million more blocks
// of fresh memory.
class ObjectList {
 public:
  ObjectHeader* head = nullptr;

  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ~ObjectList();

  ObjectHeader* find(const ObjectId& id) const;
  // Appends h under its id; false when memory runs out (the list is unchanged then). A record
  // whose id another one already has is linked but not indexed: find keeps answering the first.
  bool append(ObjectHeader* h);
  void remove(ObjectHeader* h);
  // Files h under a new id, keeping its place in the list; false when memory runs out (h keeps
  // its old id then).
  bool rekey(ObjectHeader* h, const ObjectId& id);
  // Empties the list and hands back its first record; the records stay linked along next for
  // the caller to free in order.
  ObjectHeader* take_all();

 private:
  ObjectHeader** slots_ = nullptr;  // linear probing; nullptr is an empty slot
  size_t mask_ = 0;                 // slot count - 1, or 0 with no table yet
  size_t used_ = 0;
  ObjectHeader* tail_ = nullptr;

  size_t slot_of(const ObjectId& id) const;  // the slot holding id's record, or an empty one
  bool make_room();                          // room for one more record
  void unindex(size_t slot);
};

// Object lists: a library registers the address of its list head once; lookups walk all lists
// in registration order.
int32_t objlist_register(ObjectHeader** head);
int32_t objlist_count_type(int32_t type);
int32_t objlist_type_of_handle(const void* handle);  // -1 when no object has that handle
ObjectHeader* objlist_find(int32_t type, const ObjectId& id);

// A copy of a reference list with new name copies and new registry references to the same
// values; null when memory runs out (nothing is left over then). reflist_free releases each
// reference and frees the nodes.
RefNode* reflist_copy(qmState* state, const RefNode* list);
void reflist_free(qmState* state, RefNode* list);

}  // namespace qm
