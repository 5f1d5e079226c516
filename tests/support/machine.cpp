#include "tests/support/machine.h"

#include "tests/support/test_sheet.h"

namespace testing_support {

Machine::Machine(MachineConfig config) : clock_(1000) {
  platform::SetCurrentClock(&clock_);
  platform::SoundSystem* chosen = platform::ChosenSoundSystem();
  previous_sound_system_ = platform::SetSoundSystem(chosen ? chosen : &platform::SilentSoundSystem());
  if (!config.seed) config.seed = 1;
  if (config.asset_dir.empty()) config.asset_dir = MakeAssetDir();
  auto backend = std::make_unique<toolkit::HeadlessBackend>(clock_);
  backend_ = backend.get();
  app_ = std::make_unique<toolkit::TApplication>(std::move(backend));
  app_->Title = kApplicationTitle;
  form_ = app_->CreateForm<TForm1>(std::move(config));
}

Machine::~Machine() {
  app_.reset();
  platform::SetSoundSystem(previous_sound_system_);
  platform::SetCurrentClock(nullptr);
}

void Machine::RunFrame() {
  bool done = true;
  form_->RunFrame(form_, done);
}

void Machine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

}  // namespace testing_support
