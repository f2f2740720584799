// libFuzzer target over the receive engine: whatever a peer sends must be taken by lines, counts
// or all of it, into a script string or a caller's buffer of any size, and end in a result or an
// error code; never a crash, a hang or a byte past the buffer.
// Byte 0: the mode (mod 3) and, in bit 2, a caller buffer instead of a script string; byte 1:
// the count for RECEIVEBYTES and the caller buffer's size; the rest is what the peer sends before
// it closes its side.
#include <cstdint>
#include <vector>

#include "tests/fuzz/net_peer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 65536) return 0;
  qmState* L = fuzz_net_state();
  const int32_t mode = data[0] % 3;
  const bool caller_buffer = (data[0] & 4) != 0;
  const int64_t count = data[1] + 1;
  FuzzPeer peer;
  if (!peer.open(data + 2, size - 2)) return 0;
  qm::qmConnection& c = peer.c;
  std::vector<char> buffer(data[1]);
  // Receive until the engine reports the end of the data (or its error). The peer closed before
  // the first round, so a round that ends short of what it asked for found the data's end: into
  // a caller's buffer that is an error code, into a script string a done flag of 0. Every other
  // round takes at least a line's end, so the rounds end with the data.
  for (;;) {
    vm_set_top(L, 0);
    int64_t got = 0;
    const int32_t r =
        caller_buffer
            ? qm::net_receive(L, &c, mode, count, true, buffer.data(), buffer.size(), nullptr, &got)
            : qm::net_receive(L, &c, mode, count, true, nullptr, 0, nullptr, &got);
    if (r != 3 && r != 0) break;
    if (r == 3 && (mode == qm::RECEIVEALL || vm_to_number(L, -1) == 0)) break;
    if (r == 0 && mode == qm::RECEIVEALL) break;
  }
  vm_set_top(L, 0);
  return 0;
}
