#pragma once
// A small step sequencer: tunes and drum patterns written as text on a grid of equal steps.
//
// Melody text: notes "C5", "F#4", "Bb3" or a rest "-", each followed by "/" and its length in
// steps, separated by blanks: "E5/2 G5/2 C6/4 -/2".
// Drum text: one character a step: k kick, s snare, h hat, c crash, x kick and hat, - nothing.
#include <string_view>

#include "tools/sound/synth.h"

namespace synth {

// The MIDI number of a note name such as "C5" (middle C is C4 = 60); -1 for a rest or a bad name.
int NoteNumber(std::string_view name);

class Sequencer {
 public:
  Sequencer(Buffer& out, int step_samples) : out_(out), step_(step_samples) {}

  int StepSamples() const { return step_; }
  // Plays the melody from step `first`; each note is held for `legato` of its length. Returns the
  // step after the last note.
  int Melody(int first, std::string_view text, const Instrument& inst, double legato = 0.85);
  // Plays one note of `steps` steps at step `first`.
  void Note(int first, int steps, int midi_note, const Instrument& inst, double legato = 0.85);
  void Drums(int first, std::string_view pattern, double gain, Noise& noise);

 private:
  Buffer& out_;
  int step_;
};

}  // namespace synth
