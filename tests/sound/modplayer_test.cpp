// The module player: opening and refusing files, the effects tick by tick, hostile files, jumps and
// the output formats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "mod_harness.h"
#include "sound/modplayer_state.h"

namespace {

using modgen::Cell;
using modgen::Module;
using qm::ModProbe;

// A long looping square (sample 1) and a short looping sine (sample 2).
Module base() {
  Module m;
  // The fields are the sample data, its volume, its finetune, a field left at -1 here, the loop
  // start in words and the loop length in words; 2048 words loop the whole 4096 bytes.
  m.add({modgen::square(4096, 32, 100), 32, 0, -1, 0, 2048});
  // Sample 2 has volume 48 and loops all of its 64 bytes, 32 words.
  m.add({modgen::sine(64, 64, 100), 48, 0, -1, 0, 32});
  // Three song positions, playing patterns 0, 1 and 2 in turn.
  m.order = {0, 1, 2};
  return m;
}

TEST(ModOpen, StateSizeFollowsTheHighestPatternOfTheWholeOrderList) {
  // The song plays pattern 0 only, but the order list names pattern 5 beyond the song's end.
  Module m = base();
  m.order = {0};
  m.trailing = {3, 5};
  std::vector<uint8_t> image = m.build();
  size_t size = 0;
  ASSERT_EQ(qm::qmos_mod_open(nullptr, image.data(), image.size(), 48000, &size), 0);
  // Pattern 5 is the highest named, so six patterns are counted, each adding 3072 bytes to the
  // 2916-byte base.
  EXPECT_EQ(size, 2916u + 3072u * 6);

  // The data of all six patterns must be there: one byte short is refused.
  std::vector<uint8_t> cut(image.begin(), image.begin() + 1084 + 1024 * 6 - 1);
  // The 1084-byte header is followed by 1024 bytes for each of the six patterns; one byte short of
  // that is refused.
  EXPECT_EQ(qm::qmos_mod_open(nullptr, cut.data(), cut.size(), 48000, &size),
            qm::ERR_UNKNOWNMUSFMT);
  // With the pattern data whole the open succeeds, even though no sample bytes follow.
  cut.push_back(0);
  EXPECT_EQ(qm::qmos_mod_open(nullptr, cut.data(), cut.size(), 48000, &size), 0);
}

TEST(ModOpen, Refusals) {
  std::vector<uint8_t> image = base().build();
  size_t size = 0;
  // 1083 bytes are one short of the header.
  EXPECT_EQ(qm::qmos_mod_open(nullptr, image.data(), 1083, 48000, &size), qm::ERR_UNKNOWNMUSFMT);
  EXPECT_EQ(qm::qmos_mod_open(nullptr, nullptr, 0, 48000, &size), qm::ERR_UNKNOWNMUSFMT);
  // Output rates of 0 and 2000000 are refused as wrong usage, not as a bad file.
  EXPECT_EQ(qm::qmos_mod_open(nullptr, image.data(), image.size(), 0, &size), qm::ERR_WRONGUSAGE);
  EXPECT_EQ(qm::qmos_mod_open(nullptr, image.data(), image.size(), 2000000, &size),
            qm::ERR_WRONGUSAGE);
}

// The period table is typed in: every entry lies within 1.5 of the even-tempered period of its note
// and finetune (eighths of a semitone, rows 8..15 flat), and the rows fall strictly.
TEST(ModTables, PeriodsFollowTheScale) {
  for (int row = 0; row < 16; ++row) {
    // Rows 0 to 7 are finetunes 0 to 7 and rows 8 to 15 are finetunes -8 to -1.
    const int finetune = row < 8 ? row : row - 16;
    for (int note = 0; note < 36; ++note) {
      // For example, row 8 (finetune -8) note 0 gives 856 × 2^(8/96) = 856 × 2^(1/12) ≈ 906.9,
      // which the table holds as 907.
      const double even = 856 * std::pow(2.0, -note / 12.0 - finetune / 96.0);
      EXPECT_NEAR(qm::kModPeriods[row][note], even, 1.5) << row << " " << note;
      if (note > 0) {
        EXPECT_LT(qm::kModPeriods[row][note], qm::kModPeriods[row][note - 1]);
      }
    }
  }
  EXPECT_EQ(qm::kModPeriods[0][0], 856);
  EXPECT_EQ(qm::kModPeriods[0][35], 113);
  EXPECT_EQ(qm::kModPeriods[8][0], 907);
  EXPECT_EQ(qm::kModPeriods[8][35], 120);
}

// ---- Effects, tick by tick ----------------------------------------------------------------------

struct EffectCase {
  const char* name;
  std::function<void(Module&)> cells;
  // Number of ticks recorded, one probe per tick, at 6 ticks per row unless the case changes the
  // speed.
  size_t ticks;
  std::function<void(const std::vector<ModProbe>&)> check;
};

// Collects channel 0's effective period for ticks from up to but not including to.
std::vector<int> effective_periods(const std::vector<ModProbe>& t, size_t from, size_t to) {
  std::vector<int> v;
  for (size_t i = from; i < to; ++i) v.push_back(t[i].channels[0].effective_period);
  return v;
}

std::vector<int> effective_volumes(const std::vector<ModProbe>& t, size_t from, size_t to) {
  std::vector<int> v;
  for (size_t i = from; i < to; ++i) v.push_back(t[i].channels[0].effective_volume);
  return v;
}

std::vector<int> steps(const std::vector<ModProbe>& t, size_t from, size_t to) {
  std::vector<int> v;
  for (size_t i = from; i < to; ++i) v.push_back(t[i].channels[0].step);
  return v;
}

using Rows = std::vector<std::pair<int, int>>;

// Rows first to last inclusive at one song position, in the form rows_read compares against.
Rows row_run(int position, int first, int last) {
  Rows r;
  for (int i = first; i <= last; ++i) r.push_back({position, i});
  return r;
}

Rows operator+(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Vibrato 4xy on period 428 with waveform w (E4w on the row before), speed 15, depth 8: ticks 1..4
// of the row read the wave at positions 0, 15, 30 and 45.
EffectCase vibrato_case(const char* name, int waveform, std::vector<int> expected) {
  return {name,
          [waveform](Module& m) {
            // The E4w on row 0 sets the waveform before the vibrato row begins.
            m.at(0, 0, 0) = {428, 1, 0xE, 0x40 | waveform};
            m.at(0, 1, 0) = {0, 0, 0x4, 0xF8};
          },
          12,
          [expected](const std::vector<ModProbe>& t) {
            EXPECT_EQ(effective_periods(t, 6, 11), expected);  // tick 6 reads the row: no change
          }};
}

// Tremolo 7xy on volume 32 with waveform w, speed 15, depth 4 (x 2): ticks 0..3 of the row.
EffectCase tremolo_case(const char* name, int waveform, std::vector<int> expected) {
  return {name,
          [waveform](Module& m) {
            m.at(0, 0, 0) = {428, 1, 0xE, 0x70 | waveform};
            m.at(0, 1, 0) = {0, 0, 0x7, 0xF4};
          },
          12,
          [expected](const std::vector<ModProbe>& t) {
            // Unlike vibrato, tremolo already acts on the row's own tick: the square wave gives 39
            // at tick 6.
            EXPECT_EQ(effective_volumes(t, 6, 10), expected);
          }};
}

const EffectCase kEffects[] = {
    {"F1F sets speed 31",
     [](Module& m) {
       // 0x1F is 31.
       m.at(0, 0, 0) = {0, 0, 0xF, 0x1F};
     },
     1, [](const std::vector<ModProbe>& t) { EXPECT_EQ(t[0].speed, 31); }},
    {"F20 sets tempo 32, 7500 samples per tick",
     [](Module& m) {
       // Set on channel 2: the speed and tempo effects act from any channel.
       m.at(0, 0, 2) = {0, 0, 0xF, 0x20};
     },
     1,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[0].tempo, 32);
       EXPECT_EQ(t[0].samples_per_tick, 7500);
     }},
    {"D40 starts the next position at row 40",
     [](Module& m) {
       // The parameter reads as two decimal digits, so 0x40 is row 40, and the break takes effect
       // after row 2.
       m.at(0, 2, 0) = {0, 0, 0xD, 0x40};
     },
     36,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(rows_read(t), row_run(0, 0, 2) + row_run(1, 40, 42));
     }},
    {"D64 ends the pattern like D00",
     [](Module& m) {
       // Read as decimal 64, past the last row, so the next position starts at row 0.
       m.at(0, 1, 3) = {0, 0, 0xD, 0x64};
     },
     18,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(rows_read(t), row_run(0, 0, 1) + row_run(1, 0, 0));
     }},
    {"E6x loops back to the row of E60",
     [](Module& m) {
       m.at(0, 1, 1) = {0, 0, 0xE, 0x60};
       // E62 repeats rows 1 to 3 twice, then play goes on to row 4: 4 + 3 + 4 = 11 rows of 6
       // ticks.
       m.at(0, 3, 1) = {0, 0, 0xE, 0x62};
     },
     6 * 11,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(rows_read(t), row_run(0, 0, 3) + row_run(0, 1, 3) + row_run(0, 1, 4));
     }},
    {"E6x without E60 loops back to row 0",
     [](Module& m) {
       // E61 repeats once from row 0, where no E60 set a loop start.
       m.at(0, 2, 0) = {0, 0, 0xE, 0x61};
     },
     6 * 7,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(rows_read(t), row_run(0, 0, 2) + row_run(0, 0, 3));
     }},
    {"EEx holds the row for x more rows",
     [](Module& m) {
       // Row 1 is read at tick 6 and held for 2 more rows, so 3 × 6 = 18 ticks pass before row 2
       // is read at tick 24.
       m.at(0, 1, 0) = {0, 0, 0xE, 0xE2};
     },
     6 * 5,
     [](const std::vector<ModProbe>& t) {
       std::vector<size_t> reads;
       for (size_t i = 0; i < t.size(); ++i) {
         if (t[i].row_read) reads.push_back(i);
       }
       EXPECT_EQ(reads, (std::vector<size_t>{0, 6, 24}));
     }},
    {"Bxx back to an earlier position sets the looped flag",
     [](Module& m) {
       m.at(0, 0, 0) = {0, 0, 0xB, 0x01};
       // This B01 on position 1 jumps to position 1 itself, and that sets the flag from tick 12,
       // when row 0 is read again.
       m.at(1, 1, 0) = {0, 0, 0xB, 0x01};
     },
     6 * 3,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(rows_read(t), (Rows{{0, 0}, {1, 0}, {1, 1}}));
       EXPECT_FALSE(t[11].looped);  // a jump forward is no loop
       EXPECT_TRUE(t[12].looped);
     }},
    {"Axy slides on every tick, the first included",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1, 0xA, 0x20};
       m.at(0, 1, 0) = {0, 0, 0xA, 0x05};
     },
     12,
     [](const std::vector<ModProbe>& t) {
       // The slide starts from sample 1's volume 32: +2 on each of ticks 0 to 5 reaches 44, then
       // -5 per tick from row 1 falls to 14.
       EXPECT_EQ(effective_volumes(t, 0, 12),
                 (std::vector<int>{34, 36, 38, 40, 42, 44, 39, 34, 29, 24, 19, 14}));
     }},
    {"Volumes stop at 63",
     [](Module& m) {
       // C40 asks for 64 and is held to 63; EA5 then cannot raise it.
       m.at(0, 0, 0) = {428, 1, 0xC, 0x40};
       m.at(0, 1, 0) = {0, 0, 0xE, 0xA5};
     },
     7,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[0].channels[0].volume, 63);
       EXPECT_EQ(t[6].channels[0].volume, 63);
     }},
    {"9xx starts at xx x 256 frames; 900 repeats the last offset",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1, 0x9, 0x03};
       m.at(0, 1, 0) = {428, 1, 0x9, 0x00};
       m.at(0, 2, 0) = {428, 1};
       // This row has no note, so 905 does not move the position, which just keeps going.
       m.at(0, 3, 0) = {0, 0, 0x9, 0x05};  // no note: no offset
     },
     19,
     [](const std::vector<ModProbe>& t) {
       // 903 starts at 3 × 256 = 768 frames; positions carry 16384 units per frame.
       EXPECT_EQ(t[0].channels[0].position, 768 * 16384);
       EXPECT_EQ(t[6].channels[0].position, 768 * 16384);
       EXPECT_EQ(t[12].channels[0].position, 0);
       EXPECT_GT(t[18].channels[0].position, t[17].channels[0].position);
     }},
    {"E9x restarts the note on ticks 0, x and 2x",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1};
       m.at(0, 1, 0) = {0, 0, 0xE, 0x92};
     },
     12,
     [](const std::vector<ModProbe>& t) {
       // E92 restarts on row ticks 0, 2 and 4, which are ticks 6, 8 and 10.
       for (size_t i = 6; i < 12; ++i)
         EXPECT_EQ(t[i].channels[0].position == 0, i % 2 == 0) << "tick " << i;
     }},
    {"ECx cuts the note after x ticks",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1, 0xE, 0xC3};
     },
     6,
     [](const std::vector<ModProbe>& t) {
       // EC3 sets the volume to 0 on tick 3 of the row.
       EXPECT_EQ(effective_volumes(t, 0, 6), (std::vector<int>{32, 32, 32, 0, 0, 0}));
     }},
    {"EDx starts the note after x ticks",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1};
       m.at(0, 1, 0) = {428, 1, 0xE, 0xD2};
     },
     12,
     [](const std::vector<ModProbe>& t) {
       // ED2 delays the new note: the old one carries on through row ticks 0 and 1 and the new one
       // starts on tick 2, tick 8 overall.
       EXPECT_GT(t[6].channels[0].position, t[5].channels[0].position);  // the old note goes on
       EXPECT_GT(t[7].channels[0].position, t[6].channels[0].position);
       EXPECT_EQ(t[8].channels[0].position, 0);
     }},
    {"Arpeggio steps through the notes as the tick counter falls",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1, 0x0, 0x47};
     },
     6,
     [](const std::vector<ModProbe>& t) {
       // Tick counters 5, 4, 3, 2, 1, 0: y, x, base, y, x, base (notes 12 + 7, 12 + 4, 12).
       EXPECT_EQ(steps(t, 0, 6), (std::vector<int>{step_of(285), step_of(339), step_of(428),
                                                   step_of(285), step_of(339), step_of(428)}));
       // The arpeggio changes only the step; the channel's period stays at the base 428.
       EXPECT_EQ(t[5].channels[0].period, 428);
     }},
    {"Arpeggio stops at the last note",
     [](Module& m) {
       // 135 raised by x = 15 semitones lies past the table's last note, so on tick 1, where x
       // applies, the step of period 113 is used.
       m.at(0, 0, 0) = {135, 1, 0x0, 0xF0};
     },
     2, [](const std::vector<ModProbe>& t) { EXPECT_EQ(t[1].channels[0].step, step_of(113)); }},
    vibrato_case("Vibrato, sine", 0, {428, 428, 443, 431, 413}),
    vibrato_case("Vibrato, ramp", 1, {428, 428, 435, 443, 419}),
    vibrato_case("Vibrato, square", 2, {428, 443, 443, 443, 413}),
    vibrato_case("Vibrato, ramp (3)", 3, {428, 428, 435, 443, 419}),
    tremolo_case("Tremolo, sine", 0, {32, 39, 33, 25}),
    tremolo_case("Tremolo, ramp", 1, {32, 35, 39, 28}),
    tremolo_case("Tremolo, square", 2, {39, 39, 39, 25}),
    {"Vibrato's pitch returns after it ends",
     [](Module& m) {
       // 488 reaches 439 on tick 4, and the row after, with no effect, brings both period and step
       // back to 428 on its own tick.
       m.at(0, 0, 0) = {428, 1, 0x4, 0x88};
       m.at(0, 1, 0) = {0, 0, 0x0, 0x00};
     },
     7,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[4].channels[0].effective_period, 439);
       EXPECT_EQ(t[6].channels[0].effective_period, 428);
       EXPECT_EQ(t[6].channels[0].step, step_of(428));
     }},
    {"3xx slides to its note, rounded to notes with glissando",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1, 0xE, 0x31};
       // The note 214 comes with 308 and no sample number, so it is a target for the slide, not a
       // restart.
       m.at(0, 1, 0) = {214, 0, 0x3, 0x08};
       m.at(0, 2, 0) = {0, 0, 0x5, 0x01};
     },
     18,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[6].channels[0].period, 428);  // the row's own tick does not slide
       EXPECT_EQ(t[7].channels[0].period, 420);
       EXPECT_EQ(t[7].channels[0].step, step_of(404));  // 420 rounded to the note at or below
       // Ticks 7 to 11 each take 8 off: 428 - 5 × 8 = 388.
       EXPECT_EQ(t[11].channels[0].period, 388);
       EXPECT_GT(t[7].channels[0].position, t[6].channels[0].position);  // the note went on
       // 5xy: the slide goes on from the row's own tick, with the volume slide.
       EXPECT_EQ(t[12].channels[0].period, 380);
       EXPECT_EQ(t[12].channels[0].volume, 31);
       // From 380 on tick 12, five more ticks of 8 reach 340.
       EXPECT_EQ(t[17].channels[0].period, 340);
     }},
    {"1xx and 2xx slide on the following ticks, within 113..856",
     [](Module& m) {
       m.at(0, 0, 0) = {120, 1, 0x1, 0x05};
       m.at(0, 1, 0) = {0, 0, 0x2, 0x10};
     },
     8,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[0].channels[0].period, 120);
       // 105 takes 5 per tick from tick 1: 120, 115, then 113, where it stops.
       EXPECT_EQ(t[1].channels[0].period, 115);
       EXPECT_EQ(t[2].channels[0].period, 113);
       EXPECT_EQ(t[6].channels[0].period, 113);
       // 210 adds 16 from tick 7: 113 + 16 = 129, and the step follows.
       EXPECT_EQ(t[7].channels[0].period, 129);
       EXPECT_EQ(t[7].channels[0].step, step_of(129));
     }},
    // Sample 1 is 4096 frames long, sample 2 64: after a row at period 320 (670 frames) the
    // position tells which one plays.
    {"A note without a sample number and effect 0 takes the last sample named, keeping the volume",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1, 0xC, 0x10};
       // Sample 2's volume 48 applies on tick 6 even though its sound waits.
       m.at(0, 1, 0) = {0, 2};  // sample 2 waits for the loop end; its volume applies now
       m.at(0, 2, 0) = {0, 0, 0xC, 0x05};
       m.at(0, 3, 0) = {320, 0};
     },
     24,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[0].channels[0].volume, 16);
       EXPECT_EQ(t[6].channels[0].volume, 48);
       EXPECT_EQ(t[18].channels[0].volume, 5);
       EXPECT_EQ(t[18].channels[0].period, 320);
       // The row-3 note restarts at position 0 with sample 2 and keeps volume 5 from row 2.
       EXPECT_EQ(t[18].channels[0].position, 0);
       // Sample 2 loops within 64 frames, so the position stays below 64 × 16384.
       EXPECT_LT(t[23].channels[0].position, 64 * 16384);
     }},
    {"A note without a sample number and another effect plays the current sample",
     [](Module& m) {
       m.at(0, 0, 0) = {428, 1};
       m.at(0, 1, 0) = {0, 2, 0xC, 0x05};
       // With 800 present, the note restarts sample 1, the sample playing, not sample 2, which was
       // named on row 1; the position passing 64 frames shows it.
       m.at(0, 2, 0) = {320, 0, 0x8, 0x00};
     },
     18,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[12].channels[0].volume, 5);
       EXPECT_EQ(t[12].channels[0].position, 0);
       EXPECT_GT(t[17].channels[0].position, 64 * 16384);
     }},
    {"E5x plays the note with another finetune",
     [](Module& m) {
       // 428 is note 12 of row 0, and E58 plays it from row 8, finetune -8, where that note is
       // 453.
       m.at(0, 0, 0) = {428, 1, 0xE, 0x58};
     },
     1, [](const std::vector<ModProbe>& t) { EXPECT_EQ(t[0].channels[0].period, 453); }},
    {"A sample's finetune picks its period row",
     [](Module& m) {
       // Finetune 15 picks row 15, finetune -1, where note 0 is 862.
       m.samples[0].finetune = 15;  // -1
       m.at(0, 0, 0) = {856, 1};
       m.at(0, 1, 0) = {900, 1};  // off the table: the note at or below it
       m.at(0, 2, 0) = {100, 1};  // below the table: the last note
     },
     13,
     [](const std::vector<ModProbe>& t) {
       EXPECT_EQ(t[0].channels[0].period, 862);
       EXPECT_EQ(t[6].channels[0].period, 862);
       EXPECT_EQ(t[12].channels[0].period, 114);
     }},
    {"A loop of one word does not loop",
     [](Module& m) {
       m.samples[1] = {modgen::sine(64, 64, 100), 48, 0, -1, 10, 1};
       // A one-word loop counts as none, so the 64-byte sample ends and the position goes
       // negative.
       m.at(0, 0, 0) = {113, 2};
     },
     6, [](const std::vector<ModProbe>& t) { EXPECT_LT(t[5].channels[0].position, 0); }},
    {"A loop of two words loops",
     [](Module& m) {
       m.samples[1] = {modgen::sine(64, 64, 100), 48, 0, -1, 10, 2};
       m.at(0, 0, 0) = {113, 2};
     },
     6,
     [](const std::vector<ModProbe>& t) {
       // The loop covers frames 20 to 24, 10 words from the start and 2 words long.
       EXPECT_GE(t[5].channels[0].position, 20 * 16384);
       EXPECT_LT(t[5].channels[0].position, 24 * 16384);
     }},
};

class ModEffects : public testing::TestWithParam<EffectCase> {};

TEST_P(ModEffects, TickByTick) {
  Module m = base();
  // Each case edits a fresh base module before it is loaded and its ticks are recorded.
  GetParam().cells(m);
  LoadedModule mod = load_module(m);
  ASSERT_NE(mod.player, nullptr);
  GetParam().check(record_ticks(mod.player, GetParam().ticks));
}

// gtest names allow only letters, digits and underscores, so every other character of the case
// name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Table, ModEffects, testing::ValuesIn(kEffects), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(ModPlayer, TicksFallEverySamplesPerTickFromTheFirstFrame) {
  LoadedModule mod = load_module(base());
  std::vector<int> at;  // output frames rendered before each tick
  int frame = 0;
  struct Ctx {
    std::vector<int>* at;
    int* frame;
  } ctx{&at, &frame};
  // The watch callback runs on each tick and records how many frames had been rendered before it.
  qm::mod_probe_watch(
      mod.player,
      [](const ModProbe&, void* c) {
        auto* x = static_cast<Ctx*>(c);
        x->at->push_back(*x->frame);
      },
      &ctx);
  int16_t out[2];
  // One frame per call, 16-bit stereo with a 4-byte stride: left into out[0] and right into
  // out[1].
  for (; frame < 4000; ++frame) qm::qmos_mod_render(mod.player, out, out + 1, 4, 1, 16, 2);
  // The first tick falls before frame 0, and every later one 960 frames after the one before it.
  EXPECT_EQ(at, (std::vector<int>{0, 960, 1920, 2880, 3840}));
}

// ---- Hostile files ------------------------------------------------------------------------------

struct HostileCase {
  const char* name;
  std::function<void(Module&)> cells;
  std::function<void(std::vector<uint8_t>&)> patch;
  // Receives the image as built and patched before loading, to compare with the player's image
  // after playing.
  std::function<void(const LoadedModule&, const std::vector<uint8_t>& before)> check;
};

const HostileCase kHostile[] = {
    {"Sample number 0xF0 counts as none",
     [](Module& m) {
       // 0xF0 lies past the 31 samples, so nothing plays on the channel.
       m.at(0, 0, 0) = {428, 0xF0};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       EXPECT_LT(qm::mod_probe(mod.player).channels[0].position, 0);
     }},
    {"Loop start past the length plays as no loop",
     [](Module& m) {
       // A loop start of 40 words, 80 bytes, lies past the 64-byte sample.
       m.samples[1] = {modgen::sine(64, 64, 100), 48, 0, -1, 40, 8};
       m.at(0, 0, 0) = {113, 2};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       EXPECT_LT(qm::mod_probe(mod.player).channels[0].position, 0);
     }},
    {"A loop past a sample cut at the end of the file",
     [](Module& m) {
       // No check: the case passes if one second renders.
       m.samples[1] = {modgen::sine(64, 64, 100), 48, 0, 5000, 10, 4000};
       m.at(0, 0, 0) = {113, 2};
     },
     nullptr, nullptr},
    {"9FF on a 10-byte looping sample wraps into the loop",
     [](Module& m) {
       // Offset 255 × 256 is far past 10 bytes and folds into the loop, frames 2 to 8 (start 1
       // word, length 3 words).
       m.samples[1] = {modgen::sine(10, 10, 100), 48, 0, -1, 1, 3};
       m.at(0, 0, 0) = {428, 2, 0x9, 0xFF};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       int64_t p = qm::mod_probe(mod.player).channels[0].position;
       EXPECT_GE(p, 2 * 16384);
       EXPECT_LT(p, 8 * 16384);
     }},
    {"9FF on a sample without a loop stops it",
     [](Module& m) {
       // The loop length of 1 word means no loop, so the far offset ends the sample.
       m.samples[1] = {modgen::sine(10, 10, 100), 48, 0, -1, 0, 1};
       m.at(0, 0, 0) = {428, 2, 0x9, 0xFF};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       EXPECT_LT(qm::mod_probe(mod.player).channels[0].position, 0);
     }},
    {"Song length 0 plays one position",
     [](Module& m) {
       m.song_length = 0;
       // Speed 1 and tempo 255 make 64 rows last about 0.63 s, so one second runs past the end and
       // the song starts over at position 0.
       m.at(0, 0, 2) = {0, 0, 0xF, 0x01};  // a pattern in 0.63 s
       m.at(0, 0, 3) = {0, 0, 0xF, 0xFF};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       EXPECT_EQ(qm::mod_probe(mod.player).song_position, 0);
       EXPECT_TRUE(qm::mod_probe(mod.player).looped);
     }},
    {"Song length 200 plays 128 positions", [](Module& m) { m.song_length = 200; }, nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       // Positions 0 to 127 can be jumped to; 128 is refused.
       EXPECT_TRUE(qm::qmos_mod_queue_jump(mod.player, 127));
       EXPECT_FALSE(qm::qmos_mod_queue_jump(mod.player, 128));
     }},
    {"B7F past the song's end restarts the song",
     [](Module& m) {
       m.at(0, 0, 0) = {0, 0, 0xB, 0x7F};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>&) {
       EXPECT_EQ(qm::mod_probe(mod.player).song_position, 0);
       EXPECT_TRUE(qm::mod_probe(mod.player).looped);
     }},
    {"EFx on a 2-byte loop flips only bytes of its sample",
     [](Module& m) {
       m.samples[1] = {modgen::sine(8, 8, 100), 48, 0, -1, 2, 1};
       m.add({modgen::square(8, 8, 50), 48, 0, -1, 0, 1});
       m.at(0, 0, 0) = {428, 2, 0xE, 0xFF};
       for (int r = 1; r < 64; ++r) m.at(0, r, 0) = {0, 0, 0x8, 0};
     },
     nullptr,
     [](const LoadedModule& mod, const std::vector<uint8_t>& before) {
       // Sample 2 sits in the image's last 16 to 8 bytes and sample 3 in the last 8; only sample
       // 2's bytes past its first two may change.
       const size_t sample2 = before.size() - 16, sample3 = before.size() - 8;
       EXPECT_TRUE(std::equal(before.begin(), before.begin() + long(sample2), mod.image.begin()));
       EXPECT_TRUE(std::equal(before.begin() + long(sample3), before.end(),
                              mod.image.begin() + long(sample3)));
       EXPECT_TRUE(std::equal(before.begin() + long(sample2), before.begin() + long(sample2) + 2,
                              mod.image.begin() + long(sample2)));  // before the loop
     }},
    {"A pending sample shorter than the position it takes over",
     [](Module& m) {
       // Sample 1 loops from word 1000 and takes 1000 more, while sample 3, named without a note
       // on row 1, holds just 4 bytes.
       m.samples[0] = {modgen::square(4096, 32, 100), 32, 0, -1, 1000, 1000};
       m.add({modgen::square(4, 4, 50), 48, 0, -1, 0, 2});
       m.at(0, 0, 0) = {113, 1};
       m.at(0, 1, 0) = {0, 3};
     },
     nullptr, nullptr},
    {"Sample numbers of every value, periods of every value",
     [](Module& m) {
       // Periods, sample numbers, effects and parameters are spread over their whole ranges in
       // every cell of pattern 0; no check: the case passes if one second renders.
       for (int r = 0; r < 64; ++r) {
         for (int c = 0; c < 4; ++c)
           m.at(0, r, c) = {(r * 977 + c * 131) % 4096, (r * 4 + c) * 5 % 256, c * 4 + r % 4,
                            r * 4};
       }
     },
     nullptr, nullptr},
    {"Sample headers claiming more than the file holds", nullptr,
     [](std::vector<uint8_t>& image) {
       // The 31 sample headers of 30 bytes start after the 20-byte title; 0xFF goes over the 8
       // bytes from offset 22 of each: length, finetune, volume and both loop fields.
       for (size_t i = 0; i < 31; ++i) std::memset(&image[20 + 30 * i + 22], 0xFF, 8);
     },
     nullptr},
};

class ModHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(ModHostile, RendersOneSecond) {
  Module m = base();
  // A note on channel 1 so that something plays in every case.
  m.at(0, 0, 1) = {428, 1};
  if (GetParam().cells) GetParam().cells(m);
  std::vector<uint8_t> image = m.build();
  if (GetParam().patch) GetParam().patch(image);
  LoadedModule mod;
  ASSERT_EQ(load_module(mod, image), 0);
  // 48 × 1000 frames, one second at 48000 frames per second.
  for (int i = 0; i < 48; ++i) render_frames(mod.player, 1000);
  if (GetParam().check) GetParam().check(mod, image);
}

INSTANTIATE_TEST_SUITE_P(Table, ModHostile, testing::ValuesIn(kHostile), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// ---- Jumps and stops ----------------------------------------------------------------------------

TEST(ModPlayer, QueuedJumpGoesToRowZeroOfThePositionAtTheNextFill) {
  LoadedModule mod = load_module(base());
  std::vector<int16_t> buf(2 * 960 * 6);
  qm::qmos_mod_fill_buffer(mod.player, buf.data(), 1000);
  // Only positions 0 to 2 exist, so -1 and 3 are refused.
  EXPECT_FALSE(qm::qmos_mod_queue_jump(mod.player, -1));
  EXPECT_FALSE(qm::qmos_mod_queue_jump(mod.player, 3));
  ASSERT_TRUE(qm::qmos_mod_queue_jump(mod.player, 2));
  EXPECT_EQ(qm::mod_probe(mod.player).song_position, 0);  // nothing moves before the fill
  qm::qmos_mod_fill_buffer(mod.player, buf.data(), 1);
  EXPECT_EQ(qm::mod_probe(mod.player).song_position, 2);
  EXPECT_EQ(qm::mod_probe(mod.player).row, 0);
  EXPECT_EQ(qm::qmos_mod_heard_position(mod.player), 2);
  // The row is read when the current one ends; it sounds while the player points at the next.
  qm::qmos_mod_fill_buffer(mod.player, buf.data(), 960 * 6);
  // After one row, 960 × 6 frames, the player points at row 1 while row 0 is what was heard.
  EXPECT_EQ(qm::mod_probe(mod.player).row, 1);
  EXPECT_EQ(qm::qmos_mod_heard_row(mod.player), 0);
  EXPECT_EQ(qm::qmos_mod_heard_position(mod.player), 2);
}

TEST(ModPlayer, ReopenStartsAgainButKeepsTheInvertedBytes) {
  Module m = base();
  m.samples[0].loop_start_words = 100;
  m.samples[0].loop_length_words = 1948;
  m.at(0, 0, 0) = {428, 1, 0xE, 0xFF};
  LoadedModule mod = load_module(m);
  render_frames(mod.player, 48000);
  // EFF has changed sample bytes inside the player's image during that second.
  const std::vector<uint8_t> changed = mod.image;
  EXPECT_NE(changed, m.build());
  // Opening again on the same player and the same image starts the song over without restoring the
  // changed bytes.
  ASSERT_EQ(qm::qmos_mod_open(mod.player, mod.image.data(), mod.image.size(), 48000, nullptr), 0);
  EXPECT_EQ(mod.image, changed);
  EXPECT_EQ(qm::mod_probe(mod.player).song_position, 0);
  EXPECT_EQ(qm::mod_probe(mod.player).row, 0);

  // Started again from the image as it now is: the same as a fresh player on that image.
  LoadedModule fresh;
  ASSERT_EQ(load_module(fresh, changed), 0);
  EXPECT_EQ(render_frames(mod.player, 48000), render_frames(fresh.player, 48000));
}

TEST(ModPlayer, StopAtLoopRendersSilenceOnceLooped) {
  Module m = base();
  m.order = {0};
  for (int r = 0; r < 64; r += 8) m.at(0, r, 1) = {428, 1};
  LoadedModule mod = load_module(m);
  qm::mod_probe_set_stop_at_loop(mod.player, true);
  // Exactly one pass of the single 64-row pattern at 6 ticks of 960 frames each.
  render_frames(mod.player, 960 * 6 * 64);
  std::vector<int16_t> after = render_frames(mod.player, 4800);
  // Once the song has looped, everything rendered is silence.
  EXPECT_EQ(std::count(after.begin(), after.end(), 0), long(after.size()));
}

// ---- Output -------------------------------------------------------------------------------------

TEST(ModOutput, ChannelsOneAndFourOnTheRightTwoAndThreeOnTheLeft) {
  for (int channel = 0; channel < 4; ++channel) {
    Module m = base();
    m.at(0, 0, channel) = {428, 1};
    LoadedModule mod = load_module(m);
    std::vector<int16_t> out = render_frames(mod.player, 4800);
    int64_t left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2)
      left += std::abs(out[i]), right += std::abs(out[i + 1]);
    // Channels are counted from 0 here, so 1 and 2 are the title's two and three.
    const bool on_left = channel == 1 || channel == 2;
    EXPECT_EQ(left > 0, on_left) << channel;
    EXPECT_EQ(right > 0, !on_left) << channel;
  }
}

TEST(ModOutput, LevelOfAConstantSample) {
  Module m;
  // A constant level of 100 looping over all 64 bytes, with volume 64 held to 63.
  m.add({std::vector<int8_t>(64, 100), 64, 0, -1, 0, 32});
  m.at(0, 0, 1) = {428, 1};
  m.at(0, 0, 3) = {428, 1, 0xC, 0x20};
  LoadedModule mod = load_module(m);
  std::vector<int16_t> out = render_frames(mod.player, 2000);
  // Index 1000 is the left sample of frame 500, from channel 1 at volume 63; index 1001, on the
  // right, comes from channel 3 at volume 32.
  EXPECT_EQ(out[1000], 255 * 100 * 63 / 128);  // full panning, volume 63
  EXPECT_EQ(out[1001], 255 * 100 * 32 / 128);
}

TEST(ModOutput, MonoAndEightBitsDeriveFromTheStereoFrames) {
  Module m = base();
  m.at(0, 0, 0) = {428, 1};
  m.at(0, 0, 1) = {320, 2};
  m.at(0, 4, 2) = {0, 0, 0xE, 0x00};  // the filter on
  std::vector<uint8_t> image = m.build();
  LoadedModule a, b, c;
  ASSERT_EQ(load_module(a, image), 0);
  ASSERT_EQ(load_module(b, image), 0);
  ASSERT_EQ(load_module(c, image), 0);
  const int32_t n = 9000;
  std::vector<int16_t> stereo = render_frames(a.player, n);
  // A 6-byte stride writes every third int16, so the two after each written sample keep 7777.
  std::vector<int16_t> mono(size_t(n) * 3, 7777);  // a stride of 6 bytes leaves the rest alone
  qm::qmos_mod_render(b.player, mono.data(), nullptr, 6, n, 16, 1);
  std::vector<int8_t> eight(size_t(n) * 2);
  // The right-hand pointer is passed as the left and the other way round, with a 2-byte stride, so
  // eight[2i + 1] receives the left sample.
  qm::qmos_mod_render(c.player, eight.data() + 1, eight.data(), 2, n, 8, 2);  // sides swapped
  for (int32_t i = 0; i < n; ++i) {
    const int l = stereo[2 * size_t(i)], r = stereo[2 * size_t(i) + 1];
    // Mono is the mean of the left and right 16-bit samples, and 8-bit output is each 16-bit
    // sample divided by 256.
    ASSERT_EQ(mono[3 * size_t(i)], (l + r) / 2) << i;
    ASSERT_EQ(mono[3 * size_t(i) + 1], 7777);
    ASSERT_EQ(eight[2 * size_t(i) + 1], l / 256) << i;
    ASSERT_EQ(eight[2 * size_t(i)], r / 256) << i;
  }
  // The stereo output is not all silence, so the comparisons above are not between zeros.
  EXPECT_NE(std::count(stereo.begin(), stereo.end(), 0), long(stereo.size()));
}

}  // namespace
