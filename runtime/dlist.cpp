/*
 * Keeps an intrusive doubly linked list between two sentinel nodes in its header, so every real
 * node has both neighbours and insertion and removal need no end tests.
 */
#include "runtime/dlist.h"

namespace qm {

void list_new(ListHeader* list) {
  list->head.next = &list->tail;
  list->head.prev = nullptr;
  list->tail.next = nullptr;
  list->tail.prev = &list->head;
}

bool list_is_empty(const ListHeader* list) {
  return list->head.next == &list->tail;
}

// A null after inserts at the front.
void list_insert(ListHeader* list, ListNode* node, ListNode* after) {
  if (after == nullptr) after = &list->head;
  node->prev = after;
  node->next = after->next;
  after->next->prev = node;
  after->next = node;
}

void list_add_head(ListHeader* list, ListNode* node) {
  list_insert(list, node, &list->head);
}

void list_add_tail(ListHeader* list, ListNode* node) {
  list_insert(list, node, list->tail.prev);
}

// The node keeps its stale links, so it must be a linked, non-sentinel node.
void list_remove(ListNode* node) {
  node->prev->next = node->next;
  node->next->prev = node->prev;
}

ListNode* list_rem_head(ListHeader* list) {
  if (list_is_empty(list)) return nullptr;
  ListNode* first = list->head.next;
  list_remove(first);
  return first;
}

}  // namespace qm
