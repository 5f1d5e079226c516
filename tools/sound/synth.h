#pragma once
// The building blocks of the game's sounds: oscillators, envelopes, noise and a mixing buffer.
// Everything is computed in floating point (-1..1) and only quantised when written.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;

int SamplesOf(double seconds);
double FrequencyOf(int midi_note);

enum class Wave { Sine, Triangle, Square, Pulse25, Pulse12, Saw };

// One period of a wave at `phase` (0..1), band-limited where the wave has edges; `step` is the
// phase advance per sample. Every wave averages to zero over a period.
double Oscillate(Wave wave, double phase, double step);

// Attack and decay to the sustain level while the note is held, then a linear release to silence.
struct Envelope {
  double attack = 0.005;  // seconds
  double decay = 0.1;     // seconds, time constant of the fall towards `sustain`
  double sustain = 0.7;   // level while held
  double release = 0.05;  // seconds
  double LevelAt(double t, double held) const;
};

// A fixed-seed white noise source, so every run writes the same samples.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed) {}
  double Next();

 private:
  uint32_t state_;
};

// One-pole low-pass filter.
class LowPass {
 public:
  explicit LowPass(double cutoff_hz);
  double Process(double x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  double a_;
  double y_ = 0;
};

// A mono sound being built. A looping buffer wraps what is written past its end to its start, so
// that tails of the last notes sound over the first ones and the loop joins without a seam.
class Buffer {
 public:
  Buffer(int samples, bool loop) : samples_(static_cast<size_t>(samples), 0.0), loop_(loop) {}
  Buffer(double seconds, bool loop) : Buffer(SamplesOf(seconds), loop) {}

  int Size() const { return static_cast<int>(samples_.size()); }
  bool Loops() const { return loop_; }
  // Adds v at sample index i; past the end it wraps (looping) or is dropped.
  void Add(int i, double v);
  double At(int i) const { return samples_[static_cast<size_t>(i)]; }
  std::vector<double>& Samples() { return samples_; }
  const std::vector<double>& Samples() const { return samples_; }

 private:
  std::vector<double> samples_;
  bool loop_;
};

// A note of a pitched instrument.
struct Instrument {
  Wave wave = Wave::Square;
  Envelope envelope;
  double gain = 0.3;
  double cutoff_hz = 0;       // low-pass on the voice, 0 for none
  double vibrato_depth = 0;   // in semitones
  double vibrato_rate = 5.5;  // Hz
  double vibrato_delay = 0.15;
};

// Adds a note starting at sample `start`, held for `held` seconds, gliding from freq to freq_end.
void AddNote(Buffer& out, int start, double held, double freq, const Instrument& inst, double freq_end = 0);

// Percussion.
void AddKick(Buffer& out, int start, double gain);
void AddSnare(Buffer& out, int start, double gain, Noise& noise);
void AddHat(Buffer& out, int start, double gain, Noise& noise);
void AddCrash(Buffer& out, int start, double gain, Noise& noise);

// A struck metal partial: sine at freq with an exponential decay of time constant `decay`.
void AddPing(Buffer& out, int start, double freq, double decay, double gain);

// Finishing: remove the average (the DC offset) of a loop, block the DC of a one-shot sound with a
// gentle high-pass (its silent ends stay silent), scale to the given peak, fade the ends of a
// one-shot sound to silence.
void RemoveDc(Buffer& b);
void BlockDc(Buffer& b);
void Normalise(Buffer& b, double peak);
void FadeEdges(Buffer& b, double fade_in, double fade_out);

// 8-bit unsigned samples, 128 being silence.
std::vector<uint8_t> ToUnsigned8(const Buffer& b);

}  // namespace synth
