// bench_mixer: our mixer against SDL doing the same job in the same run, on one core.
// - Resampling: 60 s of output from seven samples at 22050 Hz looping and a 22050 Hz stream
//   (eight channels), against an SDL_AudioStream per input and SDL_MixAudioFormat with volume.
//   Our eighth input is a WAVE file played as music, as a program plays its music: the streaming
//   thread reads it from disk while the mixer renders, and only the mixer's thread is timed; SDL's
//   eight inputs are in memory. At a thousand times real time the mixer can overtake the thread
//   when it waits a few milliseconds for a core: the stream then plays silence until its next
//   half is read, which spares ours a little work, and a last line says in how many runs and by
//   how much.
// - Mixing only: eight 48 kHz stereo inputs, against SDL_MixAudioFormat alone.
// Each comparison runs in interleaved pairs after a warm-up pair, every run starting its inputs
// afresh (untimed). Prints the median times and the median of the pairs' ratios, our time over
// SDL's (targets: at most 1.0 and 0.67), and our share of one core at real time from our median
// resampling time (target: below 1%).
#include <SDL2/SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "platform/platform.h"
#include "runtime/os/qmos.h"
#include "sound/channels.h"
#include "soundgen.h"

using namespace qm;

namespace {

constexpr int32_t kSeconds = 60;
constexpr int32_t kBlock = kMixBufferFrames;
constexpr int32_t kBlocks = kSeconds * kMixRate / kBlock;
constexpr int32_t kInputs = 8;
constexpr int32_t kSdlVolume = 96;  // 3/4, as the cube root of 27/64
constexpr int32_t kOurVolume = 27;
constexpr int kPairs = 7;

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::vector<int16_t> tone(int32_t frames, int32_t channels, double hz, int32_t rate) {
  std::vector<int16_t> v(size_t(frames) * size_t(channels));
  for (int32_t i = 0; i < frames; ++i)
    for (int32_t c = 0; c < channels; ++c)
      v[size_t(i * channels + c)] =
          int16_t(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate + c)));
  return v;
}

qmSampleData* make_sample(const std::vector<int16_t>& v, int32_t channels) {
  auto* data = static_cast<int16_t*>(qmos_alloc(v.size() * 2, 0));
  std::copy(v.begin(), v.end(), data);
  return qmos_sample_create(data, int32_t(v.size()) / channels,
                            channels == 1 ? SAMPLE_MONO16 : SAMPLE_STEREO16);
}

// The SDL side: an audio stream per input, converted block by block and mixed with a volume.
double sdl_resampling(const std::vector<int16_t>& mono) {
  std::vector<SDL_AudioStream*> streams;
  for (int32_t i = 0; i < kInputs; ++i)
    streams.push_back(SDL_NewAudioStream(AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 48000));
  std::vector<int16_t> out(2 * kBlock), part(2 * kBlock);
  const int bytes = int(out.size() * 2);
  const auto t = std::chrono::steady_clock::now();
  for (int32_t b = 0; b < kBlocks; ++b) {
    std::fill(out.begin(), out.end(), 0);
    for (SDL_AudioStream* s : streams) {
      while (SDL_AudioStreamAvailable(s) < bytes)
        SDL_AudioStreamPut(s, mono.data(), int(mono.size() * 2));
      SDL_AudioStreamGet(s, part.data(), bytes);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                         reinterpret_cast<Uint8*>(part.data()), AUDIO_S16SYS, Uint32(bytes),
                         kSdlVolume);
    }
  }
  const double took = seconds_since(t);
  for (SDL_AudioStream* s : streams) SDL_FreeAudioStream(s);
  return took;
}

double sdl_mixing(const std::vector<int16_t>& stereo) {
  std::vector<int16_t> out(2 * kBlock);
  const int bytes = int(out.size() * 2);
  const int32_t period = int32_t(stereo.size() / 2) / kBlock;
  const auto t = std::chrono::steady_clock::now();
  for (int32_t b = 0; b < kBlocks; ++b) {
    std::fill(out.begin(), out.end(), 0);
    const int16_t* src = stereo.data() + size_t(b % period) * 2 * kBlock;
    for (int32_t i = 0; i < kInputs; ++i)
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(src),
                         AUDIO_S16SYS, Uint32(bytes), kSdlVolume);
  }
  return seconds_since(t);
}

// Our mixer over what the channels hold; -1 when the last buffer came out silent (nothing played).
double ours(int32_t blocks) {
  std::vector<int16_t> out(2 * kBlock);
  const auto t = std::chrono::steady_clock::now();
  for (int32_t b = 0; b < blocks; ++b) mixer_render(out.data(), kBlock);
  const double took = seconds_since(t);
  return std::any_of(out.begin(), out.end(), [](int16_t v) { return v != 0; }) ? took : -1;
}

bool play_all(qmSampleData* sample, int32_t count, int32_t rate) {
  for (int32_t i = 0; i < count; ++i)
    if (qmos_sample_play(sample, ObjectId{i, nullptr}, sample->format,
                         int64_t(sample->frames) * sample->bytes_per_frame, rate, kOurVolume, 128,
                         0, 0) != 0)
      return false;
  qmos_channels_start_prepared();
  return true;
}

// The frame of the stream's file that its thread read last from.
std::atomic<int64_t> g_stream_read_at{0};

void note_stream_read(qmSoundSource* source) {
  g_stream_read_at.store(source->position);
}

// The inputs of our resampling side, open for all its runs, and the runs whose stream fell behind.
struct Resampling {
  qmSampleData* sample = nullptr;
  int32_t kind = 0;
  void* music = nullptr;
  int late_runs = 0;
  double most_late_s = 0;
};

// One run of each of ours, its inputs started afresh and stopped after it: the mixer's seconds, or
// -1 when an input does not start or nothing played.
double our_resampling(Resampling& r) {
  g_stream_read_at.store(0);
  if (!play_all(r.sample, kInputs - 1, 22050) ||
      qmos_music_play(r.kind, r.music, ObjectId{99, nullptr}, 1, 1, kOurVolume) != 0) {
    qmos_sample_stop(nullptr);
    return -1;
  }
  usleep(100000);  // the streaming thread fills its second half
  const double took = ours(kBlocks);
  // The thread reads the file's last second once the mixer has played every frame before it.
  usleep(10000);
  const double late_s = double(int64_t(kSeconds) * 22050 - g_stream_read_at.load()) / 22050;
  if (late_s > 0) {
    r.late_runs++;
    r.most_late_s = std::max(r.most_late_s, late_s);
  }
  qmos_music_stop_or_pause(r.kind, r.music, false, nullptr, nullptr);
  qmos_sample_stop(nullptr);
  return took;
}

double our_mixing(qmSampleData* wide) {
  const double took = play_all(wide, kInputs, 48000) ? ours(kBlocks) : -1;
  qmos_sample_stop(nullptr);
  return took;
}

}  // namespace

int main() {
  qmbench::pin_and_say();
  sound_channels_init();
  stream_set_hooks(StreamHooks{note_stream_read, nullptr});
  const std::vector<int16_t> mono = tone(22050, 1, 441, 22050);
  const std::vector<int16_t> stereo = tone(48000, 2, 480, 48000);
  bool failed = false;
  const auto checked = [&failed](double took) {
    failed = failed || took < 0;
    return took;
  };

  // Resampling: our stream plays from a file of a second more than a run's output.
  char dir[] = "/tmp/bench_mixerXXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string path = std::string(dir) + "/stream.wav";
  soundgen::Bytes data;
  for (int32_t s = 0; s <= kSeconds; ++s)
    for (int16_t v : mono) {
      data.push_back(uint8_t(v));
      data.push_back(uint8_t(uint16_t(v) >> 8));
    }
  soundgen::Wave format;
  format.rate = 22050;
  soundgen::write_file(path, soundgen::wave(format, data));
  Resampling res;
  res.sample = make_sample(mono, 1);
  int32_t seekable = 0;
  if (qmos_music_open(path.c_str(), &res.kind, &res.music, &seekable) != 0) {
    std::fprintf(stderr, "bench_mixer: the stream does not open\n");
    return 1;
  }
  const qmbench::Pairs resampling = qmbench::interleaved(
      [&] { return checked(our_resampling(res)); }, [&] { return sdl_resampling(mono); }, kPairs);
  qmos_music_close(res.kind, res.music);
  qmos_sample_free(res.sample);
  std::system((std::string("rm -rf ") + dir).c_str());

  // Mixing only: eight 48 kHz stereo samples.
  qmSampleData* wide = make_sample(stereo, 2);
  const qmbench::Pairs mixing = qmbench::interleaved([&] { return checked(our_mixing(wide)); },
                                                     [&] { return sdl_mixing(stereo); }, kPairs);
  qmos_sample_free(wide);
  sound_channels_dispose();
  if (failed) {
    std::fprintf(stderr, "bench_mixer: an input did not start or the mixer played nothing\n");
    return 1;
  }

  std::printf("resampling 8 inputs from 22050 Hz, %d s: ours %.4f s, SDL %.4f s, ratio %s (%s)\n",
              kSeconds, resampling.ours, resampling.peer, qmbench::spread(resampling).c_str(),
              qmbench::at_most(resampling.ratio, 1.0).c_str());
  std::printf("mixing 8 inputs at 48000 Hz, %d s: ours %.4f s, SDL %.4f s, ratio %s (%s)\n",
              kSeconds, mixing.ours, mixing.peer, qmbench::spread(mixing).c_str(),
              qmbench::at_most(mixing.ratio, 0.67).c_str());
  const double share = 100 * resampling.ours / kSeconds;
  std::printf("our share of one core at real time: %.3f%% (goal under 1%%: %s)\n", share,
              qmbench::verdict(share < 1));
  if (res.late_runs > 0)
    std::printf("our stream fell behind the mixer in %d of %d runs, by up to %.0f s of %d\n",
                res.late_runs, kPairs + 1, res.most_late_s, kSeconds);
  return 0;
}
