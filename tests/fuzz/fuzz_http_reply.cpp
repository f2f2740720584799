// libFuzzer target over the HTTP reply readers: whatever a server sends is read as a status line,
// header blocks (after any 100 replies) and a body by length or by chunks into memory, and ends
// in a result or an error code; never a crash, a hang or a byte past a buffer.
#include <cstdint>

#include "net/transfer.h"
#include "tests/fuzz/net_peer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  qmState* L = fuzz_net_state();
  FuzzPeer peer;
  if (!peer.open(data, size)) return 0;
  qm::qmConnection& c = peer.c;
  int32_t status = 0;
  qm::HttpHeaders headers;
  int32_t code = qm::http_read_status(L, &c, &status);
  if (code == 0) code = qm::http_read_headers(L, &c, &headers);
  qm::TransferSink sink(L);
  if (code == 0 && !headers.chunked && headers.length > 0) {
    qm::transfer_receive(L, &c, headers.length, &sink);
  } else if (code == 0 && headers.chunked) {
    qm::http_receive_chunked(L, &c, &sink);
  }
  vm_set_top(L, 0);
  return 0;
}
