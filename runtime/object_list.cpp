/*
 * Keeps the addresses of the libraries' list heads and walks those lists in registration order to
 * count objects and find them. It also implements ObjectList, a doubly linked list in creation
 * order with an open-addressed index of record pointers keyed by id. The index doubles when it
 * would pass half full. Removal shifts later records back over the gap instead of marking it.
 * Reference lists are copied or freed node by node, each node holding its own registry reference.
 */
#include "runtime/object_list.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/vm.h"
#include "runtime/os/qmos.h"
#include "runtime/registry_internal.h"

namespace qm {
namespace {

std::vector<ObjectHeader**> g_object_lists;

}  // namespace

int32_t objlist_register(ObjectHeader** head) {
  return registry_parts::append(g_object_lists, head);
}

int32_t objlist_count_type(int32_t type) {
  int32_t n = 0;
  for (ObjectHeader** head : g_object_lists) {
    for (ObjectHeader* o = *head; o != nullptr; o = o->next) n += o->type == type ? 1 : 0;
  }
  return n;
}

int32_t objlist_type_of_handle(const void* handle) {
  if (handle == nullptr) return -1;
  for (ObjectHeader** head : g_object_lists) {
    for (ObjectHeader* o = *head; o != nullptr; o = o->next) {
      if (o->id.handle == handle) return o->type;
    }
  }
  return -1;
}

ObjectHeader* objlist_find(int32_t type, const ObjectId& id) {
  for (ObjectHeader** head : g_object_lists) {
    for (ObjectHeader* o = *head; o != nullptr; o = o->next) {
      if (o->type != type) continue;
      // With a handle, the handle alone decides the match. Without one, only a record that has no
      // handle and the same number matches.
      if (id.handle != nullptr ? o->id.handle == id.handle
                               : (o->id.handle == nullptr && o->id.number == id.number))
        return o;
    }
  }
  return nullptr;
}

namespace {

RefNode* new_ref_node(const char* name) {
  auto* node = new (std::nothrow) RefNode{nullptr, nullptr, -1};
  if (node == nullptr) return nullptr;
  size_t n = name ? std::strlen(name) : 0;
  node->name = new (std::nothrow) char[n + 1];
  if (node->name == nullptr) {
    delete node;
    return nullptr;
  }
  if (n != 0) std::memcpy(node->name, name, n);
  node->name[n] = '\0';
  return node;
}

}  // namespace

RefNode* reflist_copy(qmState* L, const RefNode* list) {
  RefNode* head = nullptr;
  RefNode** tail = &head;
  for (const RefNode* n = list; n != nullptr; n = n->next) {
    RefNode* copy = new_ref_node(n->name);
    if (copy == nullptr) {
      reflist_free(L, head);
      return nullptr;
    }
    // Pushes the value the source node refers to and takes a fresh registry reference to it, so
    // the copy holds its own reference.
    vm_raw_geti(L, QM_REGISTRYINDEX, n->ref);
    copy->ref = vm_ref_new(L, QM_REGISTRYINDEX);
    *tail = copy;
    tail = &copy->next;
  }
  return head;
}

void reflist_free(qmState* L, RefNode* list) {
  while (list != nullptr) {
    RefNode* next = list->next;
    vm_ref_free(L, QM_REGISTRYINDEX, list->ref);
    delete[] list->name;
    delete list;
    list = next;
  }
}

namespace {

size_t id_hash(const ObjectId& id) {
  // The number enters both shifted by 40 and plain. The product folded with its high bits spreads
  // them into the low bits that mask_ keeps.
  uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(id.handle)) ^
               (uint64_t(uint32_t(id.number)) << 40) ^ uint32_t(id.number);
  x *= 0x9E3779B97F4A7C15u;
  return size_t(x ^ (x >> 31));
}

}  // namespace

ObjectList::~ObjectList() {
  qmos_free(slots_);
}

size_t ObjectList::slot_of(const ObjectId& id) const {
  size_t i = id_hash(id) & mask_;
  while (slots_[i] && !(slots_[i]->id == id)) i = (i + 1) & mask_;
  return i;
}

bool ObjectList::make_room() {
  // With 16 slots, used_ up to 7 passes (8 * 2 <= 16). At used_ 8 the table grows to 32.
  if (slots_ && (used_ + 1) * 2 <= mask_ + 1) return true;
  const size_t count = slots_ ? (mask_ + 1) * 2 : 16;
  auto* fresh = static_cast<ObjectHeader**>(qmos_alloc_bulk(count * sizeof(ObjectHeader*)));
  if (!fresh) return false;
  std::memset(fresh, 0, count * sizeof(ObjectHeader*));
  ObjectHeader** old = slots_;
  const size_t old_count = slots_ ? mask_ + 1 : 0;
  slots_ = fresh;
  mask_ = count - 1;
  // slots_ already points at the fresh table, so slot_of places each old record under the new
  // mask. used_ stays as it was.
  for (size_t k = 0; k < old_count; k++)
    if (old[k]) slots_[slot_of(old[k]->id)] = old[k];
  qmos_free(old);
  return true;
}

// Empties a slot and moves up the records behind it that would no longer be found past the gap.
void ObjectList::unindex(size_t slot) {
  slots_[slot] = nullptr;
  used_--;
  for (size_t j = (slot + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
    const size_t home = id_hash(slots_[j]->id) & mask_;
    // The record at j stays if its home lies cyclically in (slot, j], because a probe from home
    // reaches j without crossing the gap. Otherwise it fills the gap and leaves a new one. With 16
    // slots, a gap at 14 and j at 1, home 15 stays and home 14 moves.
    const bool stays = slot <= j ? (slot < home && home <= j) : (slot < home || home <= j);
    if (stays) continue;
    slots_[slot] = slots_[j];
    slots_[j] = nullptr;
    slot = j;
  }
}

ObjectHeader* ObjectList::find(const ObjectId& id) const {
  return slots_ ? slots_[slot_of(id)] : nullptr;
}

bool ObjectList::append(ObjectHeader* h) {
  if (!make_room()) return false;
  const size_t slot = slot_of(h->id);
  if (!slots_[slot]) {
    slots_[slot] = h;
    used_++;
  }
  h->next = nullptr;
  h->prev = tail_;
  (tail_ ? tail_->next : head) = h;
  tail_ = h;
  return true;
}

void ObjectList::remove(ObjectHeader* h) {
  if (!slots_) return;
  const size_t slot = slot_of(h->id);
  // A record that holds no index slot, such as a duplicate id, is left linked and unchanged.
  if (slots_[slot] != h) return;
  unindex(slot);
  (h->prev ? h->prev->next : head) = h->next;
  (h->next ? h->next->prev : tail_) = h->prev;
  h->next = h->prev = nullptr;
}

bool ObjectList::rekey(ObjectHeader* h, const ObjectId& id) {
  if (h->id == id) return true;
  // Also refuses an id that another record already holds in the index.
  if (!make_room() || slots_[slot_of(id)]) return false;
  const size_t old = slot_of(h->id);
  if (slots_[old] == h) unindex(old);
  h->id = id;
  // The slot is looked up again because unindex may have shifted records, moving where id's probe
  // ends.
  slots_[slot_of(id)] = h;
  used_++;
  return true;
}

ObjectHeader* ObjectList::take_all() {
  ObjectHeader* first = head;
  head = tail_ = nullptr;
  qmos_free(slots_);
  slots_ = nullptr;
  mask_ = used_ = 0;
  return first;
}

void registry_parts::object_lists_free_all() {
  // Swapping with an empty vector releases the storage, which clear would keep.
  std::vector<ObjectHeader**>().swap(g_object_lists);
}

}  // namespace qm
