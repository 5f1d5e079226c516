/*
 * Generates the voices sample by sample and mixes them into a Buffer by adding, then offers the
 * finishing passes that work on the whole buffer. AddNote joins the parts: it advances a phase,
 * reads Oscillate, filters the result and scales it by the envelope. The sum may go beyond -1..1
 * while mixing, so Normalise has to run before ToUnsigned8, which clips.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Smooths the step of a wave that jumps by 2 at phase 0 (polynomial band-limited step).
double PolyBlep(double t, double dt) {
  // Just after the jump the correction runs from -1 back to 0 within one sample; the branch below
  // rises from 0 to 1 just before it. An edge from -1 to 1 thus meets at 0 from both sides.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Pulse(double phase, double step, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += PolyBlep(phase, step);
  // Shifts the phase so that the falling edge at `width` lands on 0, where PolyBlep expects it.
  v -= PolyBlep(std::fmod(phase + 1 - width, 1.0), step);
  // Subtracts the mean: a width of 0.25 averages -0.5, so the levels become 1.5 and -0.5.
  return v - (2 * width - 1);
}

}  // namespace

int SamplesOf(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double FrequencyOf(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

double Oscillate(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
    case Wave::Square: return Pulse(phase, step, 0.5);
    case Wave::Pulse25: return Pulse(phase, step, 0.25);
    case Wave::Pulse12: return Pulse(phase, step, 0.125);
    // The saw falls from 1 to -1 at the wrap, so the correction is subtracted.
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
  }
  return 0;
}

double Envelope::LevelAt(double t, double held) const {
  auto holding = [this](double u) {
    if (u < attack) return u / attack;
    // Equals 1 at the end of the attack, so the two pieces join, then approaches `sustain`.
    return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < 0) return 0;
  if (t < held) return holding(t);
  const double after = t - held;
  if (after >= release) return 0;
  // The release starts from the level reached at `held`, so a note let go in mid-attack does not
  // jump.
  return holding(held) * (1 - after / release);
}

double Noise::Next() {
  // The seed must not be 0: these shifts map zero to itself, and the output would stay at -1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

LowPass::LowPass(double cutoff_hz) : a_(1 - std::exp(-kTwoPi * cutoff_hz / kRate)) {}

void Buffer::Add(int i, double v) {
  const int n = Size();
  // Negative indices are dropped even in a loop, since % would leave them negative.
  if (i < 0) return;
  if (i >= n) {
    if (!loop_) return;
    i %= n;
  }
  samples_[static_cast<size_t>(i)] += v;
}

void AddNote(Buffer& out, int start, double held, double freq, const Instrument& inst, double freq_end) {
  const int length = SamplesOf(held + inst.envelope.release);
  // Without a cutoff the filter is built with a filler value and never used.
  LowPass filter(inst.cutoff_hz > 0 ? inst.cutoff_hz : kRate);
  double phase = 0;
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    double f = freq;
    // Glides by equal ratios: 520 to 2080 Hz passes 1040 halfway. The min holds the end pitch
    // through the release.
    if (freq_end > 0) f = freq * std::pow(freq_end / freq, std::min(t / held, 1.0));
    if (inst.vibrato_depth > 0 && t > inst.vibrato_delay)
      f *= std::pow(2.0, inst.vibrato_depth / 12 * std::sin(kTwoPi * inst.vibrato_rate * (t - inst.vibrato_delay)));
    const double step = f / kRate;
    double v = Oscillate(inst.wave, phase, step);
    if (inst.cutoff_hz > 0) v = filter.Process(v);
    out.Add(start + n, v * inst.gain * inst.envelope.LevelAt(t, held));
    phase += step;
    // PolyBlep and the pulse widths need a phase in 0..1. Accumulating it keeps the wave
    // continuous while f changes.
    phase -= std::floor(phase);
  }
}

void AddKick(Buffer& out, int start, double gain) {
  const int length = SamplesOf(0.16);
  double phase = 0;
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    // The pitch drops from 155 Hz towards 45 Hz, which makes the thump.
    const double f = 45 + 110 * std::exp(-t / 0.03);
    const double level = std::min(1.0, t / 0.001) * std::exp(-t / 0.05) * (1 - static_cast<double>(n) / length);
    out.Add(start + n, std::sin(kTwoPi * phase) * level * gain);
    phase += f / kRate;
  }
}

void AddSnare(Buffer& out, int start, double gain, Noise& noise) {
  const int length = SamplesOf(0.14);
  LowPass body(5000);
  double phase = 0;
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double fade = 1 - static_cast<double>(n) / length;
    const double rattle = body.Process(noise.Next()) * std::exp(-t / 0.045);
    const double tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.03) * 0.6;
    out.Add(start + n, (rattle + tone) * std::min(1.0, t / 0.0007) * fade * gain);
    phase += 190.0 / kRate;
  }
}

void AddHat(Buffer& out, int start, double gain, Noise& noise) {
  const int length = SamplesOf(0.045);
  LowPass low(6000);
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double x = noise.Next();
    // The input less its low-passed part leaves the high frequencies.
    const double high = x - low.Process(x);
    const double fade = 1 - static_cast<double>(n) / length;
    out.Add(start + n, high * std::exp(-t / 0.012) * fade * gain);
  }
}

void AddCrash(Buffer& out, int start, double gain, Noise& noise) {
  const int length = SamplesOf(0.6);
  LowPass low(3000);
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double x = noise.Next();
    const double high = x - low.Process(x);
    const double fade = 1 - static_cast<double>(n) / length;
    out.Add(start + n, high * std::min(1.0, t / 0.002) * std::exp(-t / 0.2) * fade * gain);
  }
}

void AddPing(Buffer& out, int start, double freq, double decay, double gain) {
  // After six time constants the level is about 0.0025, and the linear fade takes that to zero.
  const int length = SamplesOf(decay * 6);
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double fade = 1 - static_cast<double>(n) / length;
    const double attack = std::min(1.0, t / 0.0004);
    out.Add(start + n, std::sin(kTwoPi * freq * t) * attack * std::exp(-t / decay) * fade * gain);
  }
}

void RemoveDc(Buffer& b) {
  auto& s = b.Samples();
  if (s.empty()) return;
  double sum = 0;
  for (double v : s) sum += v;
  const double mean = sum / static_cast<double>(s.size());
  for (double& v : s) v -= mean;
}

void BlockDc(Buffer& b) {
  constexpr double kPole = 0.995;  // about 18 Hz at 22050 Hz
  double previous_in = 0, previous_out = 0;
  for (double& v : b.Samples()) {
    // A steady input cancels in the difference, and what remains shrinks by kPole each sample.
    const double out = v - previous_in + kPole * previous_out;
    previous_in = v;
    previous_out = out;
    v = out;
  }
}

void Normalise(Buffer& b, double peak) {
  double top = 0;
  for (double v : b.Samples()) top = std::max(top, std::abs(v));
  // Silence is left alone, as scaling it would divide by zero.
  if (top == 0) return;
  for (double& v : b.Samples()) v *= peak / top;
}

void FadeEdges(Buffer& b, double fade_in, double fade_out) {
  auto& s = b.Samples();
  const int n = b.Size();
  const int in = std::min(n, SamplesOf(fade_in)), out = std::min(n, SamplesOf(fade_out));
  for (int i = 0; i < in; ++i) s[static_cast<size_t>(i)] *= static_cast<double>(i) / in;
  // Counts back from the end, so the last sample becomes exactly 0.
  for (int i = 0; i < out; ++i) s[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / out;
}

std::vector<uint8_t> ToUnsigned8(const Buffer& b) {
  std::vector<uint8_t> out;
  out.reserve(b.Samples().size());
  for (double v : b.Samples()) {
    // Maps -1, 0 and 1 to 1, 128 and 255, so both halves have equal range and 0 is not used.
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 127.0) + 128;
    out.push_back(static_cast<uint8_t>(std::clamp(q, 1L, 255L)));
  }
  return out;
}

}  // namespace synth
