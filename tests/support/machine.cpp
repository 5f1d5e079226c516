/*
 * Builds the application and its form on a headless backend, filling in a seed and asset folder
 * where the config has none, and steps the form's frame handler directly.
 */
#include "tests/support/machine.h"

#include "tests/support/test_sheet.h"

namespace testing_support {

Machine::Machine(MachineConfig config, sound::SoundSystem& sound, platform::VirtualClock* clock)
    : clock_(clock ? *clock : own_clock_), direct_sound_(sound) {
  if (!config.settings.seed) config.settings.seed = 1;
  if (config.asset_dir.empty()) config.asset_dir = MakeAssetDir();
  auto backend = std::make_unique<toolkit::HeadlessBackend>(clock_);
  // Kept before the move, since the application owns the backend from then on.
  backend_ = backend.get();
  app_ = std::make_unique<toolkit::TApplication>(std::move(backend));
  app_->Title = kApplicationTitle;
  form_ = app_->CreateForm<TForm1>(direct_sound_, std::move(config));
}

Machine::~Machine() { app_.reset(); }

void Machine::RunFrame() {
  bool done = true;
  form_->RunFrame(form_, done);
}

void Machine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

}  // namespace testing_support
