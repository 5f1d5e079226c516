/*
 * Pairs each output file name with the function that synthesises it, and gives finished buffers
 * their last processing.
 */
#include "tools/sound/cues.h"

namespace cues {

std::vector<Cue> AllCues() {
  return {
      {"w01.wav", MedalDrop},  {"w02.wav", BigFanfare},   {"w03.wav", Chime},     {"w04.wav", ReplayJingle},
      {"w05.wav", LeverStart}, {"w06.wav", ReelStop},     {"w07.wav", MedalTick}, {"w08.wav", DataButton},
      {"w09.wav", JacMusic},   {"w10.wav", BonusFanfare}, {"w11.wav", BigMusic},  {"w12.wav", NoticeStop},
      {"w13.wav", ToggleBeep},
  };
}

synth::Buffer Finish(synth::Buffer b, double peak) {
  // A loop only loses a constant offset, as fading its ends would spoil the join.
  if (b.Loops()) {
    synth::RemoveDc(b);
    synth::Normalise(b, peak);
  } else {
    synth::BlockDc(b);
    synth::Normalise(b, peak);
    synth::FadeEdges(b, 0.0005, 0.004);
  }
  return b;
}

}  // namespace cues
