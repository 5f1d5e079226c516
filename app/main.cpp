// Program entry: one copy per desktop, then the machine's window until it closes.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "form/unit1.h"
#include "platform/single_instance.h"
#include "platform/sound_device.h"
#include "sound/direct_sound.h"
#include "toolkit/sdl_backend.h"

namespace {

int Play() {
  // A second copy raises the running one's window and leaves.
  platform::SingleInstance instance("HogeHoge");
  if (!instance.Problem().empty()) std::fprintf(stderr, "luminario: %s\n", instance.Problem().c_str());
  if (!instance.IsFirst()) {
    platform::RaiseWindowByCaption(kMainCaption);
    return 1;
  }

  std::unique_ptr<toolkit::SdlBackend> backend;
  try {
    backend = std::make_unique<toolkit::SdlBackend>();
  } catch (const toolkit::Exception& e) {
    std::fprintf(stderr, "luminario: %s\n", e.Message().c_str());
    return 2;
  }
  // The machine's sound components share one device on SDL audio; it outlives the form.
  sound::TDirectSound direct_sound(platform::SdlSoundSystem());
  toolkit::TApplication application(std::move(backend));
  application.Initialize();
  application.Title = kApplicationTitle;
  try {
    application.CreateForm<TForm1>(direct_sound);
    application.Run();
  } catch (const toolkit::Exception& e) {
    application.ShowException(e);
    // A machine that could not start must not report success.
    return 2;
  }
  return 0;
}

}  // namespace

int main(int, char**) {
  // Nothing may end the start-up in an abort, not even memory running out.
  try {
    return Play();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "luminario: %s\n", e.what());
    return 2;
  }
}
