// Short effects: medals, lever, reel stops, buttons.
#include <cmath>

#include "tools/sound/cues.h"

namespace cues {

using namespace synth;

namespace {

// A coin-like clink: a few inharmonic partials that die away quickly.
void Clink(Buffer& b, int start, double pitch, double gain) {
  AddPing(b, start, 2350 * pitch, 0.030, gain);
  AddPing(b, start, 3920 * pitch, 0.022, gain * 0.7);
  AddPing(b, start, 5630 * pitch, 0.014, gain * 0.5);
  AddPing(b, start, 7310 * pitch, 0.008, gain * 0.3);
}

// A short filtered noise burst: the knock of plastic and metal parts.
void Knock(Buffer& b, int start, double seconds, double cutoff, double gain, Noise& noise) {
  LowPass filter(cutoff);
  const int length = SamplesOf(seconds);
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double fade = 1 - static_cast<double>(n) / length;
    b.Add(start + n, filter.Process(noise.Next()) * std::exp(-t / (seconds / 4)) * fade * gain);
  }
}

}  // namespace

Buffer MedalDrop() {
  Buffer b(0.22, false);
  Noise noise(11);
  Knock(b, 0, 0.02, 2500, 0.5, noise);
  Clink(b, SamplesOf(0.004), 1.0, 0.5);
  Clink(b, SamplesOf(0.050), 1.06, 0.28);
  Clink(b, SamplesOf(0.085), 0.97, 0.12);
  return Finish(std::move(b), 0.8);
}

Buffer Chime() {
  Buffer b(0.7, false);
  Instrument bell{Wave::Sine, {0.002, 0.12, 0.0, 0.2}, 0.5};
  AddNote(b, 0, 0.3, FrequencyOf(88), bell);  // E6
  AddNote(b, 0, 0.3, FrequencyOf(88) * 2.76, {Wave::Sine, {0.001, 0.04, 0, 0.1}, 0.12});
  AddNote(b, SamplesOf(0.16), 0.35, FrequencyOf(84), bell);  // C6
  AddNote(b, SamplesOf(0.16), 0.35, FrequencyOf(84) * 2.76, {Wave::Sine, {0.001, 0.04, 0, 0.1}, 0.12});
  return Finish(std::move(b), 0.75);
}

Buffer LeverStart() {
  Buffer b(0.34, false);
  Noise noise(5);
  // The lever's clack and thud, then the reels' motors winding up.
  Knock(b, 0, 0.03, 3500, 0.7, noise);
  AddNote(b, 0, 0.05, 120, {Wave::Sine, {0.001, 0.02, 0.0, 0.03}, 0.8}, 60);
  Instrument whirr{Wave::Square, {0.01, 0.2, 0.8, 0.06}, 0.22, 1800};
  AddNote(b, SamplesOf(0.05), 0.2, 330, whirr, 880);
  AddNote(b, SamplesOf(0.05), 0.2, 495, {Wave::Triangle, {0.01, 0.2, 0.8, 0.06}, 0.15}, 1320);
  return Finish(std::move(b), 0.8);
}

Buffer ReelStop() {
  Buffer b(0.11, false);
  Noise noise(6);
  // A firm, dry thunk: a falling low tone under a click.
  Knock(b, 0, 0.008, 4000, 0.6, noise);
  AddNote(b, 0, 0.03, 220, {Wave::Sine, {0.0008, 0.025, 0.0, 0.06}, 1.0}, 95);
  AddNote(b, 0, 0.02, 660, {Wave::Triangle, {0.0005, 0.01, 0.0, 0.02}, 0.25}, 330);
  return Finish(std::move(b), 0.85);
}

Buffer MedalTick() {
  Buffer b(0.012, false);
  AddPing(b, 0, 2600, 0.0035, 0.6);
  AddPing(b, 0, 4150, 0.0025, 0.35);
  return Finish(std::move(b), 0.7);
}

Buffer DataButton() {
  Buffer b(0.12, false);
  Instrument beep{Wave::Pulse25, {0.002, 0.05, 0.7, 0.012}, 0.4, 5000};
  AddNote(b, 0, 0.035, FrequencyOf(88), beep);                // E6
  AddNote(b, SamplesOf(0.05), 0.045, FrequencyOf(93), beep);  // A6
  return Finish(std::move(b), 0.7);
}

Buffer NoticeStop() {
  Buffer b(0.42, false);
  // A rising electronic sweep with a trembling top note and an echo: unlike any reel stop.
  Instrument sweep{Wave::Square, {0.004, 0.3, 0.8, 0.08}, 0.3, 3500, 0.6, 18, 0.15};
  Instrument body{Wave::Sine, {0.004, 0.3, 0.8, 0.08}, 0.4, 0, 0.6, 18, 0.15};
  AddNote(b, 0, 0.22, 520, sweep, 2080);
  AddNote(b, 0, 0.22, 520, body, 2080);
  Buffer echo(0.42, false);
  AddNote(echo, 0, 0.16, 520, sweep, 2080);
  const int delay = SamplesOf(0.09);
  for (int i = 0; i + delay < b.Size(); ++i) b.Add(i + delay, echo.At(i) * 0.35);
  // Square waves sound loud for their peak: kept lower than the thumps and clinks.
  return Finish(std::move(b), 0.6);
}

Buffer ToggleBeep() {
  Buffer b(0.07, false);
  AddNote(b, 0, 0.05, FrequencyOf(84), {Wave::Square, {0.002, 0.1, 0.8, 0.01}, 0.4, 4000});  // C6
  return Finish(std::move(b), 0.42);
}

}  // namespace cues
