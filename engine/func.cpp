/*
 * Creates, initializes and frees the engine's heap objects: function prototypes, C and script
 * closures, upvalues and userdata. Prototypes and closures are registered with the collector
 * through vm_gc_link as soon as they are built, while userdata is chained onto the global
 * rootudata list instead. Open upvalues live on L->openupval, ordered by decreasing stack address;
 * vm_find_upval reuses or inserts entries there, and vm_close_upvalues later detaches them and
 * hands them to the collector. Each free function recomputes the byte size from stored counts, so
 * those counts must match the allocation.
 */
#include "engine/func.h"

#include "engine/gc.h"
#include "engine/memory.h"

qmProto* vm_proto_new(qmState* L) {
  qmProto* p = static_cast<qmProto*>(vm_malloc(L, sizeof(qmProto)));
  p->k = nullptr;
  p->code = nullptr;
  p->source_code = nullptr;
  p->p = nullptr;
  p->lineinfo = nullptr;
  p->locvars = nullptr;
  p->upvalues = nullptr;
  p->source = nullptr;
  // Every size starts at zero to match the null arrays above, so vm_proto_free passes consistent
  // lengths.
  p->sizek = p->sizecode = p->sizep = p->sizelineinfo = p->sizelocvars = p->sizeupvalues = 0;
  p->linedefined = 0;
  p->nups = p->numparams = p->is_vararg = 0;
  p->maxstacksize = 0;
  p->gclist = nullptr;
  vm_gc_link(L, p, QM_TPROTO);
  return p;
}

void vm_proto_free(qmState* L, qmProto* p) {
  vm_free_array(L, p->k, static_cast<size_t>(p->sizek));
  vm_free_array(L, p->code, static_cast<size_t>(p->sizecode));
  // source_code is freed with sizecode, so it must always be allocated with the same length as
  // code.
  if (p->source_code) vm_free_array(L, p->source_code, static_cast<size_t>(p->sizecode));
  vm_free_array(L, p->p, static_cast<size_t>(p->sizep));
  vm_free_array(L, p->lineinfo, static_cast<size_t>(p->sizelineinfo));
  vm_free_array(L, p->locvars, static_cast<size_t>(p->sizelocvars));
  vm_free_array(L, p->upvalues, static_cast<size_t>(p->sizeupvalues));
  vm_free(L, p, sizeof(qmProto));
}

size_t vm_closure_size(const qmClosure* c) {
  // Must equal what the constructors allocated: C closures store qmValue upvalues inline, script
  // closures store qmUpVal pointers, e.g. three script upvalues add 3 * sizeof(qmUpVal*).
  return sizeof(qmClosure) + c->nupvalues * (c->is_c ? sizeof(qmValue) : sizeof(qmUpVal*));
}

qmClosure* vm_closure_new_c(qmState* L, qmCFunction f, int32_t nupvalues, const qmValue* env) {
  size_t size = sizeof(qmClosure) + static_cast<size_t>(nupvalues) * sizeof(qmValue);
  qmClosure* c = static_cast<qmClosure*>(vm_malloc(L, size));
  c->is_c = 1;
  c->nupvalues = static_cast<uint8_t>(nupvalues);
  c->gclist = nullptr;
  c->env = *env;
  c->f = f;
  c->p = nullptr;
  for (int32_t i = 0; i < nupvalues; i++) setnilvalue(&c->c_upvalues()[i]);
  vm_gc_link(L, c, QM_TFUNCTION);
  return c;
}

qmClosure* vm_closure_new_script(qmState* L, qmProto* p, const qmValue* env) {
  size_t size = sizeof(qmClosure) + p->nups * sizeof(qmUpVal*);
  qmClosure* c = static_cast<qmClosure*>(vm_malloc(L, size));
  c->is_c = 0;
  c->nupvalues = p->nups;
  c->gclist = nullptr;
  c->env = *env;
  c->f = nullptr;
  c->p = p;
  // Slots start null; the caller must fill them before use.
  for (int32_t i = 0; i < p->nups; i++) c->upvals()[i] = nullptr;
  vm_gc_link(L, c, QM_TFUNCTION);
  return c;
}

void vm_closure_free(qmState* L, qmClosure* c) {
  vm_free(L, c, vm_closure_size(c));
}

qmUpVal* vm_find_upval(qmState* L, qmValue* level) {
  qmGCObject** pp = &L->openupval;
  qmUpVal* p;
  // The list is sorted by descending stack slot, so the search stops at the first entry below
  // level.
  while ((p = static_cast<qmUpVal*>(*pp)) != nullptr && p->v >= level) {
    if (p->v == level) return p;
    pp = &p->next;
  }
  qmUpVal* v = static_cast<qmUpVal*>(vm_malloc(L, sizeof(qmUpVal)));
  v->tt = QM_TUPVAL;
  v->marked = 0;
  v->v = level;
  setnilvalue(&v->value);
  // Inserting at pp keeps the descending order.
  v->next = *pp;
  *pp = v;
  return v;
}

void vm_close_upvalues(qmState* L, qmValue* level) {
  qmUpVal* p;
  // Closes every open upvalue at or above level, topmost first, copying the stack value into the
  // upvalue's own storage.
  while ((p = static_cast<qmUpVal*>(L->openupval)) != nullptr && p->v >= level) {
    p->value = *p->v;
    p->v = &p->value;
    L->openupval = p->next;
    // Open upvalues are not linked at creation; they join the collector's list only once closed.
    vm_gc_link(L, p, QM_TUPVAL);
  }
}

qmUserdata* vm_userdata_new(qmState* L, size_t size) {
  // Compared before adding the header so the total allocation size stays within the bound.
  if (size > 4294967292u - sizeof(qmUserdata))
    vm_realloc(L, nullptr, 0, 4294967293u);  // raises 1000
  qmUserdata* u = static_cast<qmUserdata*>(vm_malloc(L, sizeof(qmUserdata) + size));
  u->tt = QM_TUSERDATA;
  u->marked = QM_GC_UNFINALIZED;
  u->metatable = hvalue(&L->g->default_meta);
  u->len = size;
  u->next = L->g->rootudata;
  L->g->rootudata = u;
  return u;
}

void vm_userdata_free(qmState* L, qmUserdata* u) {
  vm_free(L, u, sizeof(qmUserdata) + u->len);
}

int32_t vm_proto_line(const qmProto* p, int32_t pc) {
  if (pc < 0 || pc >= p->sizelineinfo) return 0;
  return p->lineinfo[pc];
}
