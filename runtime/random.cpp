#include "runtime/random.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

// 31 words of state; each draw adds the word 3 places back into the current one.
constexpr int32_t kDegree = 31, kSeparation = 3;

struct Generator {
  uint32_t state[kDegree];
  int32_t front = kSeparation, rear = 0;

  uint32_t step() {
    const uint32_t v = state[front] += state[rear];
    if (++front == kDegree) front = 0;
    if (++rear == kDegree) rear = 0;
    return v >> 1;
  }

  void seed(uint32_t seed) {
    // The words of the minimal standard generator (16807 x modulo 2^31 - 1, by Schrage's
    // method), from the seed as a signed word; then ten rounds discarded.
    int32_t word = int32_t(seed == 0 ? 1 : seed);
    state[0] = uint32_t(word);
    for (int32_t i = 1; i < kDegree; ++i) {
      const int64_t hi = word / 127773, lo = word % 127773;
      int64_t next = 16807 * lo - 2836 * hi;
      if (next < 0) next += 2147483647;
      word = int32_t(next);
      state[i] = uint32_t(word);
    }
    front = kSeparation, rear = 0;
    for (int32_t i = 0; i < 10 * kDegree; ++i) step();
  }

  Generator() { seed(1); }
};

Generator g_random;

}  // namespace

void random_seed(uint32_t seed) {
  g_random.seed(seed);
}

int32_t random_next() {
  return int32_t(g_random.step());
}

void random_fill_bytes(uint8_t* out, size_t n, uint32_t bound) {
  // A screenful of draws (two million for the dissolve order) took longer than a frame one by
  // one. The words are laid out flat instead of in the ring: word k + 31 is word k plus word
  // k + 28, a block at a time, and each draw is reduced by multiplications in place of a
  // division (exact for every 32-bit draw and bound: the remainder is the high word of the
  // fraction draw / bound times bound).
  constexpr size_t kBlock = 4096;
  uint32_t s[kDegree + kBlock];
  Generator& g = g_random;
  for (int32_t j = 0; j < kDegree; ++j) s[j] = g.state[(g.front + j) % kDegree];
  const uint64_t inverse = UINT64_MAX / bound + 1;
  for (size_t done = 0; done < n;) {
    const size_t m = std::min(kBlock, n - done);
    for (size_t k = 0; k < m; ++k) {
      const uint32_t v = s[k] + s[k + kDegree - kSeparation];
      s[k + kDegree] = v;
      const uint64_t fraction = inverse * (v >> 1);
      out[done + k] = uint8_t((static_cast<unsigned __int128>(fraction) * bound) >> 64);
    }
    std::memmove(s, s + m, sizeof(uint32_t) * kDegree);
    done += m;
  }
  g.front = int32_t((size_t(g.front) + n) % kDegree);
  g.rear = (g.front + kDegree - kSeparation) % kDegree;
  for (int32_t j = 0; j < kDegree; ++j) g.state[(g.front + j) % kDegree] = s[j];
}

}  // namespace qm
