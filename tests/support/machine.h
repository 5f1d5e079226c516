#pragma once
// A whole machine on the headless window and a virtual clock, for tests that drive the game
// through its own handlers and frames. The machine gets its own services: the clock (through the
// window's backend) and the sound device it shares among its components.
#include <memory>
#include <string>

#include "form/unit1.h"
#include "tests/support/state_access.h"
#include "platform/clock.h"
#include "sound/sound_device.h"
#include "sound/direct_sound.h"
#include "toolkit/headless_backend.h"

namespace testing_support {

class Machine {
 public:
  // Seed 1 and a synthetic test sheet unless the config says otherwise; silent unless given a
  // sound system; on a clock of its own (starting at 1000) unless given one (a recording sound
  // system times its calls on the clock it was given). What is given must outlive the machine.
  explicit Machine(MachineConfig config = {}, sound::SoundSystem& sound = sound::SilentSoundSystem(),
                   platform::VirtualClock* clock = nullptr);
  ~Machine();

  TForm1& form() { return *form_; }
  toolkit::TApplication& app() { return *app_; }
  toolkit::HeadlessBackend& backend() { return *backend_; }
  platform::VirtualClock& clock() { return clock_; }
  sound::TDirectSound& direct_sound() { return direct_sound_; }

  // Runs n frames of the frame loop (each waits out its deadline on the virtual clock).
  void RunFrames(int n);
  // Runs frames until pred() holds or max_frames have run; returns whether it held.
  template <class Pred>
  bool RunUntil(Pred pred, int max_frames = 100000) {
    for (int i = 0; i < max_frames; ++i) {
      if (pred()) return true;
      RunFrame();
    }
    return pred();
  }
  void RunFrame();

  // A pixel of the window's client area.
  toolkit::TColor WindowPixel(int x, int y) { return form_->WindowSurface().Pixel(x, y); }

 private:
  platform::VirtualClock own_clock_{1000};
  platform::VirtualClock& clock_;
  sound::TDirectSound direct_sound_;
  toolkit::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<toolkit::TApplication> app_;
  TForm1* form_ = nullptr;
};

}  // namespace testing_support
