// Fanfares and the two bonus tunes. The tunes are written on a step grid whose length is a whole
// number of samples, and rendered into looping buffers, so their ends join their starts exactly.
#include <array>
#include <string_view>

#include "tools/sound/cues.h"
#include "tools/sound/sequencer.h"

namespace cues {

using namespace synth;

namespace {

// Chiptune voices.
const Instrument kLead{Wave::Pulse25, {0.004, 0.12, 0.6, 0.04}, 0.30, 6000, 0.15, 5.5, 0.12};
const Instrument kBrass{Wave::Saw, {0.012, 0.2, 0.75, 0.08}, 0.20, 3200, 0.12, 5.5, 0.18};
const Instrument kArp{Wave::Pulse12, {0.002, 0.05, 0.25, 0.02}, 0.10, 5000};
const Instrument kBass{Wave::Triangle, {0.003, 0.12, 0.7, 0.03}, 0.45};
const Instrument kBell{Wave::Square, {0.002, 0.08, 0.3, 0.1}, 0.18, 7000};

struct Chord {
  int root;   // MIDI note of the root in the bass octave
  int third;  // semitones above the root
};

constexpr int kStepsPerBar = 16;
// The looping music sits a little below the effects, which sound over it.
constexpr double kMusicPeak = 0.65;

// Bass on eighths, jumping an octave; arpeggio on sixteenths over the chord; one chord a half bar.
template <size_t N>
void Accompany(Sequencer& seq, const std::array<Chord, N>& half_bars, bool driving) {
  for (size_t h = 0; h < N; ++h) {
    const Chord c = half_bars[h];
    const int first = static_cast<int>(h) * kStepsPerBar / 2;
    const int tones[4] = {c.root + 24, c.root + 24 + c.third, c.root + 31, c.root + 36};
    for (int s = 0; s < 8; ++s) seq.Note(first + s, 1, tones[s % 4], kArp, 0.7);
    if (driving) {
      for (int s = 0; s < 8; ++s) seq.Note(first + s, 1, c.root + ((s % 4 == 2) ? 12 : 0), kBass, 0.6);
    } else {
      for (int s = 0; s < 8; s += 2) seq.Note(first + s, 2, c.root + ((s % 4 == 2) ? 12 : 0), kBass, 0.8);
    }
  }
}

}  // namespace

Buffer BigMusic() {
  // C major, 150 beats a minute, eight bars.
  constexpr int kStep = kRate / 10;
  Buffer b(8 * kStepsPerBar * kStep, true);
  Sequencer seq(b, kStep);
  constexpr int C = 36, F = 41, G = 43, A = 45;
  // clang-format off
  constexpr std::array<Chord, 16> chords{{{C, 4}, {C, 4}, {A, 3}, {A, 3}, {F, 4}, {F, 4}, {G, 4}, {G, 4},
                                          {C, 4}, {C, 4}, {A, 3}, {A, 3}, {F, 4}, {G, 4}, {C, 4}, {C, 4}}};
  // clang-format on
  seq.Melody(0,
             "E5/2 G5/2 C6/4 B5/2 C6/2 D6/4 "
             "E6/4 D6/2 C6/2 A5/6 -/2 "
             "F5/2 A5/2 C6/4 D6/2 C6/2 A5/4 "
             "G5/2 B5/2 D6/4 F6/4 E6/2 D6/2 "
             "E6/2 E6/2 G6/4 E6/2 C6/2 G5/4 "
             "A5/2 C6/2 E6/4 D6/2 C6/2 A5/4 "
             "F5/2 A5/2 C6/4 D6/2 B5/2 G5/4 "
             "C6/6 G5/2 C6/4 -/4",
             kLead);
  // A brass counter-line holding the chord tones.
  seq.Melody(0,
             "G4/8 E4/8 E4/8 C4/8 A4/8 F4/8 B4/8 G4/8 "
             "G4/8 E4/8 E4/8 C4/8 A4/8 B4/8 G4/8 E4/8",
             kBrass, 0.95);
  Accompany(seq, chords, false);
  Noise noise(9);
  for (int bar = 0; bar < 8; ++bar)
    seq.Drums(bar * kStepsPerBar, bar == 7 ? "x-h-s-h-x-s-ssss" : "x-h-s-h-x-hxs-h-", 0.5, noise);
  return Finish(std::move(b), kMusicPeak);
}

Buffer JacMusic() {
  // A minor, about 188 beats a minute, eight bars.
  constexpr int kStep = kRate * 2 / 25;
  Buffer b(8 * kStepsPerBar * kStep, true);
  Sequencer seq(b, kStep);
  constexpr int A = 33, E = 40, F = 41, G = 43;
  // clang-format off
  constexpr std::array<Chord, 16> chords{{{A, 3}, {A, 3}, {F, 4}, {G, 4}, {A, 3}, {A, 3}, {F, 4}, {E, 4},
                                          {A, 3}, {A, 3}, {F, 4}, {G, 4}, {F, 4}, {G, 4}, {E, 4}, {E, 4}}};
  // clang-format on
  seq.Melody(0,
             "A5/2 A5/1 -/1 C6/2 E6/2 A6/4 G6/2 E6/2 "
             "F6/2 E6/2 D6/2 C6/2 D6/4 B5/4 "
             "A5/2 A5/1 -/1 C6/2 E6/2 A6/4 B6/2 C7/2 "
             "B6/2 A6/2 G#6/2 E6/2 -/2 E6/2 G#6/4 "
             "C7/4 B6/2 A6/2 E6/4 A6/4 "
             "F6/4 E6/2 D6/2 G6/4 D6/4 "
             "C6/2 D6/2 E6/2 F6/2 G6/2 F6/2 E6/2 D6/2 "
             "E6/4 B5/2 G#5/2 E5/4 -/4",
             kLead);
  // Bell answers an octave below on the off-beats.
  seq.Melody(0,
             "-/2 E5/2 -/2 E5/2 -/2 C5/2 -/2 C5/2 -/2 A4/2 -/2 A4/2 -/2 B4/2 -/2 B4/2 "
             "-/2 E5/2 -/2 E5/2 -/2 C5/2 -/2 C5/2 -/2 A4/2 -/2 A4/2 -/2 G#4/2 -/2 G#4/2 "
             "-/2 E5/2 -/2 E5/2 -/2 C5/2 -/2 C5/2 -/2 A4/2 -/2 A4/2 -/2 B4/2 -/2 B4/2 "
             "-/2 A4/2 -/2 A4/2 -/2 B4/2 -/2 B4/2 -/2 G#4/2 -/2 G#4/2 -/2 G#4/2 -/2 G#4/2",
             kBell, 0.6);
  Accompany(seq, chords, true);
  Noise noise(10);
  for (int bar = 0; bar < 8; ++bar)
    seq.Drums(bar * kStepsPerBar, bar == 7 ? "x-hhs-hhx-s-sss-" : "x-hhs-hhx-hhs-hh", 0.5, noise);
  return Finish(std::move(b), kMusicPeak);
}

Buffer BigFanfare() {
  // Triplet call, a rising arpeggio, and a held major chord with a crash.
  Buffer b(1.3, false);
  constexpr int kStep = kRate * 4 / 100;  // 40 ms
  Sequencer seq(b, kStep);
  const Instrument brass{Wave::Saw, {0.006, 0.2, 0.8, 0.1}, 0.28, 4200, 0.2, 6, 0.2};
  const Instrument lead{Wave::Pulse25, {0.004, 0.2, 0.8, 0.1}, 0.26, 7000, 0.2, 6, 0.2};
  seq.Melody(0, "G5/2 G5/2 G5/2 C6/6 E6/2 G6/3 C7/14", lead, 0.92);
  seq.Melody(0, "E5/2 E5/2 E5/2 G5/6 C6/2 E6/3 G6/14", brass, 0.92);
  seq.Melody(0, "C5/2 C5/2 C5/2 E5/6 G5/2 C6/3 E6/14", brass, 0.92);
  seq.Melody(0, "C3/6 C3/6 G2/2 G2/3 C3/14", kBass, 0.92);
  Noise noise(2);
  seq.Drums(0, "ssssss-----k----c", 0.6, noise);
  return Finish(std::move(b), 0.85);
}

Buffer BonusFanfare() {
  Buffer b(0.7, false);
  constexpr int kStep = kRate * 3 / 100;  // 30 ms
  Sequencer seq(b, kStep);
  const Instrument brass{Wave::Saw, {0.005, 0.15, 0.75, 0.08}, 0.26, 4500, 0.15, 6.5, 0.12};
  const Instrument lead{Wave::Square, {0.004, 0.15, 0.75, 0.08}, 0.22, 6500, 0.15, 6.5, 0.12};
  seq.Melody(0, "C6/3 E6/3 G6/3 C7/11", lead, 0.92);
  seq.Melody(0, "G5/3 C6/3 E6/3 G6/11", brass, 0.92);
  seq.Melody(0, "C4/9 C4/11", kBass, 0.92);
  Noise noise(3);
  seq.Drums(0, "k-s-s-s-c", 0.55, noise);
  return Finish(std::move(b), 0.85);
}

Buffer ReplayJingle() {
  // A quick sparkling run up a G major sixth chord, then a twinkle.
  Buffer b(0.72, false);
  constexpr int kStep = kRate * 5 / 100;  // 50 ms
  Sequencer seq(b, kStep);
  const Instrument chip{Wave::Pulse12, {0.002, 0.08, 0.5, 0.05}, 0.3, 8000};
  seq.Melody(0, "G5/1 B5/1 D6/1 E6/1 G6/1 B6/1 D7/2 G7/3", chip, 0.9);
  seq.Melody(1, "G4/2 D5/2 G5/2 B5/5", kBell, 0.9);
  return Finish(std::move(b), 0.8);
}

}  // namespace cues
