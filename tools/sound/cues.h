#pragma once
// The thirteen sounds of the machine, w01.wav to w13.wav.
#include <string>
#include <vector>

#include "tools/sound/synth.h"

namespace cues {

struct Cue {
  std::string file;
  synth::Buffer (*make)();
};

// In file order, w01.wav first.
std::vector<Cue> AllCues();

// Effects (effects.cpp).
synth::Buffer MedalDrop();   // w01: a medal dropping into the slot
synth::Buffer Chime();       // w03: a short two-note chime
synth::Buffer LeverStart();  // w05: the lever and the reels starting
synth::Buffer ReelStop();    // w06: a reel stopping
synth::Buffer MedalTick();   // w07: one paid medal, very short
synth::Buffer DataButton();  // w08: the data button
synth::Buffer NoticeStop();  // w12: a stop while a notice is due
synth::Buffer ToggleBeep();  // w13: a toggle key

// Fanfares and music (music.cpp).
synth::Buffer BigFanfare();    // w02: about 1.3 s
synth::Buffer ReplayJingle();  // w04: under 0.8 s
synth::Buffer JacMusic();      // w09: loops
synth::Buffer BonusFanfare();  // w10: about 0.7 s
synth::Buffer BigMusic();      // w11: loops

// Final touches shared by all cues: DC removed, scaled to `peak`, the ends of a one-shot faded.
synth::Buffer Finish(synth::Buffer b, double peak);

}  // namespace cues
