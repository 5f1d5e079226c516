/*
 * Turns note text and drum text into sound added to one output buffer. Melody splits its text into
 * tokens, gets each pitch from NoteNumber and passes sounding notes to Note, which converts steps
 * to samples and seconds.
 */
#include "tools/sound/sequencer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace synth {

int NoteNumber(std::string_view name) {
  // Counted from C, where octave numbers change, though the index starts at A.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int note = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++note;
    ++i;
  } else if (name[i] == 'b') {
    --note;
    ++i;
  }
  if (i >= name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = name[i] - '0';
  // A4 gives 12 * 5 + 9 = 69, the 440 Hz note of FrequencyOf.
  return 12 * (octave + 1) + note;
}

void Sequencer::Note(int first, int steps, int midi_note, const Instrument& inst, double legato) {
  // Two steps of 2205 samples at 0.85 are held for 0.17 s; the release sounds after that.
  const double held = steps * step_ * legato / kRate;
  AddNote(out_, first * step_, held, FrequencyOf(midi_note), inst);
}

int Sequencer::Melody(int first, std::string_view text, const Instrument& inst, double legato) {
  int step = first;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    const size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;
    const size_t slash = token.find('/');
    // A token without a slash is skipped and takes no time.
    if (slash == std::string_view::npos) continue;
    const int steps = std::atoi(std::string(token.substr(slash + 1)).c_str());
    const int note = NoteNumber(token.substr(0, slash));
    if (note >= 0) Note(step, steps, note, inst, legato);
    // Rests and unreadable names still use up their steps, keeping later notes on the grid.
    step += steps;
  }
  return step;
}

void Sequencer::Drums(int first, std::string_view pattern, double gain, Noise& noise) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int start = (first + static_cast<int>(i)) * step_;
    switch (pattern[i]) {
      case 'k': AddKick(out_, start, gain); break;
      case 's': AddSnare(out_, start, gain * 0.7, noise); break;
      case 'h': AddHat(out_, start, gain * 0.35, noise); break;
      case 'c': AddCrash(out_, start, gain * 0.5, noise); break;
      case 'x':
        AddKick(out_, start, gain);
        AddHat(out_, start, gain * 0.35, noise);
        break;
      default: break;
    }
  }
}

}  // namespace synth
