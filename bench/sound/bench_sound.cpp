// Whole samples through the release player against sox, each side a whole process, in interleaved
// pairs after a warm-up pair (bench/pairs.h): LoadSample of a 100 MB 16-bit stereo WAVE and of a
// 50 MB 8SVX against sox reading the file to its null output; a program that loads eight 60 s
// WAVEs, mixes them with MixSample and saves the mix with SaveSample against `sox -m` mixing the
// same files at unit volume into a WAVE; LoadSample and SaveSample of the 100 MB WAVE against sox
// copying it. The player runs in a window as users run it (on a display) and offscreen, each with
// its own start-up. Each case prints the median run of each side (wall time, user and system time
// apart, for samples this large are fresh memory whose clearing is system time, and minor page
// faults) and three medians of the pairs' ratios: of the whole processes; with each side's
// start-up and exit taken off (the median of an empty program's runs, and of sox's on an empty
// input; the player links some sixty libraries and opens a display first), against the goal; and
// with the player's taken off as a program's that brings the audio device up (IsSound): every
// sample command opens the device first, and SDL's close of it waits for its thread to play out
// two more buffers, which sox's null output never pays.
//   bench_sound [NAME...]   only the cases named (load, load8svx, mix, save)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"

namespace {

constexpr int kPairs = 7;

using Run = qmbench::ProcessRun;
using qmbench::median_run;

// Runs argv in the benchmark's folder with its output thrown away; exits the benchmark when it
// fails.
Run run(const std::vector<std::string>& argv) {
  Run r;
  if (!qmbench::run_process(argv, &r)) {
    std::fprintf(stderr, "bench_sound: %s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return r;
}

struct Case {
  const char* name;
  const char* label;
  const char* program;  // the assembled program, in the benchmark's build folder
  std::vector<std::string> peer;
};

// The program, copied beside the files: the player reads a program's files from its folder.
std::vector<std::string> player(const char* program) {
  return {QM_PLAYER, "-quiet", std::string(program) + ".qmb"};
}

// The median wall times of the start-up and exit of each side, which every time includes.
struct StartUp {
  double ours = 0, peer = 0;
  double audio = 0;  // ours, with the audio device opened and closed
};

void compare(const Case& c, const StartUp& start, double goal) {
  std::vector<Run> ours, peer;
  const auto side = [](const std::vector<std::string>& argv, double less, std::vector<Run>* keep) {
    return [argv, less, keep] {
      const Run r = run(argv);
      keep->push_back(r);
      return std::max(r.wall - less, 1e-4);
    };
  };
  const qmbench::Pairs t = qmbench::interleaved(side(player(c.program), start.ours, &ours),
                                                side(c.peer, start.peer, &peer), kPairs);
  // The warm-up pair is the first of each.
  ours.erase(ours.begin());
  peer.erase(peer.begin());
  std::vector<double> whole, without_audio;
  for (size_t i = 0; i < ours.size(); ++i) {
    whole.push_back(ours[i].wall / peer[i].wall);
    without_audio.push_back(std::max(ours[i].wall - start.audio, 1e-4) /
                            std::max(peer[i].wall - start.peer, 1e-4));
  }
  const Run o = median_run(ours), p = median_run(peer);
  // A side whose median run is no longer than its start-up did no work that this can see: its
  // ratio would be the floor's, which reads as a goal met.
  const bool seen = o.wall > start.ours && p.wall > start.peer;
  const std::string taken_off =
      seen ? qmbench::spread(t) + ", " + qmbench::at_most(t.ratio, goal)
           : std::string("not measured: a side's median run is within its start-up and exit");
  std::printf(
      "  %s\n    ours %7.1f ms (%s, %6ld faults), sox %7.1f ms (%s, %6ld faults): whole "
      "processes %.2f, start-up and exit taken off %s, the audio device's open and close too "
      "%.2f\n",
      c.label, o.wall * 1e3, qmbench::user_system(o).c_str(), o.faults, p.wall * 1e3,
      qmbench::user_system(p).c_str(), p.faults, qmbench::median(whole), taken_off.c_str(),
      qmbench::median(without_audio));
  std::fflush(stdout);
}

bool chosen(int argc, char** argv, const char* name) {
  if (argc < 2) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

int sh(const std::string& cmd) {
  return std::system(cmd.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  qmbench::pin_and_say();
  char dir[] = "/tmp/bench_sound.XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  std::vector<std::string> mix_peer = {"sox", "-D", "-m"};
  std::string make =
      "sox -n -r 44100 -b 16 -c 2 big.wav synth 595 sine 440 sine 660 && "
      "sox -n -r 44100 -b 8 -e signed -c 2 big.8svx synth 567 sine 440 sine 660";
  for (int i = 1; i <= 8; ++i) {
    const std::string in = "in" + std::to_string(i) + ".wav";
    make += " && sox -n -r 44100 -b 16 -c 2 " + in + " synth 60 sine " + std::to_string(200 * i) +
            " sine " + std::to_string(300 * i + 50) + " vol 0.1";
    mix_peer.insert(mix_peer.end(), {"-v", "1", in});
  }
  mix_peer.push_back("peer.wav");
  for (const char* p : {"empty", "audio_up", "load_wave", "load_8svx", "mix_eight", "load_save"})
    make += std::string(" && cp ") + QM_BENCH_DIR + "/" + p + ".qmb .";
  if (sh(make) != 0) {
    std::fprintf(stderr, "bench_sound: cannot make the files\n");
    return 1;
  }

  const std::vector<Case> cases = {
      {"load",
       "LoadSample of a 100 MB WAVE vs sox reading",
       "load_wave",
       {"sox", "big.wav", "-t", "null", "-"}},
      {"load8svx",
       "LoadSample of a 50 MB 8SVX vs sox reading",
       "load_8svx",
       {"sox", "big.8svx", "-t", "null", "-"}},
      {"mix", "eight 60 s WAVEs mixed and saved vs sox -m", "mix_eight", mix_peer},
      {"save",
       "a 100 MB WAVE loaded and saved vs sox copying",
       "load_save",
       {"sox", "big.wav", "peer.wav"}},
  };
  for (const qmbench::Place& place : qmbench::player_places()) {
    qmbench::use_place(place);
    // Start-up and exit, inside each time below.
    StartUp start;
    std::vector<Run> ours, peer, audio;
    for (int i = 0; i < kPairs; ++i) {
      ours.push_back(run(player("empty")));
      audio.push_back(run(player("audio_up")));
      peer.push_back(run({"sox", "-n", "-t", "null", "-", "trim", "0", "0"}));
    }
    start = {median_run(ours).wall, median_run(peer).wall, median_run(audio).wall};
    std::printf(
        "the player %s: start-up and exit: player %.1f ms (with the audio device opened and "
        "closed %.1f ms), sox %.1f ms (medians)\n",
        place.name, start.ours * 1e3, start.audio * 1e3, start.peer * 1e3);
    for (const Case& c : cases)
      if (chosen(argc, argv, c.name)) compare(c, start, 1.2);
  }
  sh(std::string("rm -rf ") + dir);
  return 0;
}
