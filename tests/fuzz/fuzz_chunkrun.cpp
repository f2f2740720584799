// libFuzzer target over the code check: every chunk the loader accepts is run, and must end
// with results or an error code, never crash. The executor trusts the code check for every
// register, constant, upvalue and jump, so this is where a gap in the check would show.
//
// A count hook stops each run after a budget of instructions, once the engine holds more than a
// few megabytes (a loop of concatenations doubles a string each turn), or after a quarter of a
// second, looked at after every instruction: one instruction can do much work (a NEWTABLE whose
// size byte asks for 12.6 million slots fills 201 MB, and a loop of them, every one garbage at
// once, took seconds under the sanitizers and made up half of the corpus's replay time).
#include <chrono>
#include <cstdint>

#include "engine/errcodes.h"
#include "engine/vm.h"

namespace {

constexpr int32_t kBudget = 20000;                  // instructions per run
constexpr size_t kMemoryCap = 4 * 1024 * 1024;      // bytes the engine may hold
constexpr std::chrono::milliseconds kTimeCap{250};  // per run

int32_t g_steps;
std::chrono::steady_clock::time_point g_deadline;

void budget_hook(qmState* L, qmDebug*, int32_t* result) {
  ++g_steps;
  const bool late = std::chrono::steady_clock::now() > g_deadline;
  *result = (g_steps > kBudget || L->g->nblocks > kMemoryCap || late) ? qm::ERR_USERABORT : 0;
}

// Commands for the program to call: one hands its arguments back, one fails.
int32_t cmd_echo(qmState* L) {
  return vm_get_top(L);
}
int32_t cmd_fail(qmState*) {
  return 1500;
}

struct Input {
  const uint8_t* data;
  size_t size;
  bool given;
};

const char* reader(qmState*, void* ud, size_t* size) {
  auto* in = static_cast<Input*>(ud);
  *size = in->given ? 0 : in->size;
  in->given = true;
  return reinterpret_cast<const char*>(in->data);
}

// A fresh engine with the two commands, the chunk loaded on its stack; nullptr when the loader
// refuses the chunk.
qmState* load(const uint8_t* data, size_t size) {
  qmState* L = vm_open();
  if (L == nullptr) return nullptr;
  const struct {
    const char* name;
    qmCFunction f;
  } commands[] = {{"echo", cmd_echo}, {"fail", cmd_fail}};
  for (const auto& c : commands) {
    vm_push_string(L, c.name);
    vm_push_cfunction(L, c.f);
    vm_set_table(L, QM_GLOBALSINDEX);
  }
  Input in{data, size, false};
  if (vm_load(L, reader, &in, "=fuzz") == 0) return L;
  vm_close_state(L);
  return nullptr;
}

}  // namespace

// The count hook runs every instruction alone. A chunk that ends within the budget that way runs
// once more in a fresh engine without it, through the executor's own paths (short loops, pairs
// of arithmetic, calls without a look at the hooks), and must end the same way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmState* L = load(data, size);
  if (L == nullptr) return 0;
  g_steps = 0;
  g_deadline = std::chrono::steady_clock::now() + kTimeCap;
  vm_set_hook(L, budget_hook, QM_MASK_COUNT, 1);
  const int32_t stepped = vm_pcall(L, 0, 0, 0);
  vm_close_state(L);
  if (stepped == qm::ERR_USERABORT) return 0;
  L = load(data, size);
  if (L == nullptr) __builtin_trap();  // the loader answered otherwise the second time
  const int32_t run = vm_pcall(L, 0, 0, 0);
  vm_close_state(L);
  if (run != stepped) __builtin_trap();
  return 0;
}
