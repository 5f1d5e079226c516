#pragma once
// The machine's trace: one JSON object a line for each event of the machine's own operations.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "machine/machine_observer.h"
#include "platform/clock.h"

namespace sim {

// The text of one run's trace. It stays in memory up to a threshold and then goes on to a
// file: the output itself when the run is written straight out, else an anonymous temporary
// file, so that a long run buffered behind another costs little memory.
class TraceBuffer {
 public:
  // direct: the output, when this run's trace may be written at once; nullptr to buffer.
  explicit TraceBuffer(std::FILE* direct = nullptr, size_t threshold = 1 << 18);
  ~TraceBuffer();
  TraceBuffer(TraceBuffer&& other) noexcept;
  TraceBuffer& operator=(TraceBuffer&& other) noexcept;
  TraceBuffer(const TraceBuffer&) = delete;
  TraceBuffer& operator=(const TraceBuffer&) = delete;

  std::string& Text() { return text_; }
  // Moves the text to the file when it has grown past the threshold.
  void MaybeSpill() {
    if (text_.size() >= threshold_) Spill();
  }
  // Writes the whole trace to out (which must be the direct output, if there is one). Returns
  // false when writing failed.
  bool WriteTo(std::FILE* out);
  // A write of it failed (the output's or its temporary file's).
  bool Failed() const { return failed_; }
  // Everything written so far, as text (for tests).
  std::string Contents();

 private:
  void Spill();
  void Release();

  std::string text_;
  std::FILE* file_ = nullptr;
  bool owns_file_ = false;
  bool failed_ = false;
  size_t threshold_;
};

// Writes the events of one run. The simulator forwards the machine's events to it and adds the
// end of the run itself when the machine did not (closed, limit).
class TraceWriter final : public MachineObserver {
 public:
  // run: the run number from 1; clock: the run's clock, which times the levers; run_start: the
  // clock's time when the run began.
  TraceWriter(TraceBuffer& buffer, long long run, const platform::VirtualClock& clock, uint32_t run_start);

  void OnRun(const MachineSnapshot& machine, uint32_t seed) override;
  void OnLever(const MachineSnapshot& machine, const LeverEvent& event) override;
  void OnPlan(const MachineSnapshot& machine, const PlanEvent& event) override;
  void OnResult(const MachineSnapshot& machine, int payout) override;
  void OnBonus(const MachineSnapshot& machine, BonusTransition what) override;
  void OnEnd(const MachineSnapshot& machine, RunEnd reason) override;
  // A write of the trace failed: the run need not go on.
  bool Failed() const { return buffer_.Failed(); }

 private:
  // Appends a whole line to the buffer.
  void Write(std::string_view line);

  TraceBuffer& buffer_;
  long long run_;
  const platform::VirtualClock& clock_;
  uint32_t run_start_;
  long long game_ = 0;
};

}  // namespace sim
