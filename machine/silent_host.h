#pragma once
// The part of a host that shows no pictures and plays no sound: every picture and sound of the
// machine is let go. The simulator's host and the tests' hosts build on it and keep only time.
#include "machine/machine_host.h"

class SilentHost : public MachineHost {
 public:
  void Play(Cue) override {}
  void Stop(Cue) override {}
  bool ShowsPictures() const override { return false; }
  void ShowReel(int, int, bool) override {}
  void ShowReadout(Readout) override {}
  void ShowControl(Control, bool) override {}
  void ShowPayoutMedal(int) override {}
  void ShowLamps(LampRow, int, int, bool) override {}
  void ShowHistory(const HistoryChange&) override {}
};
