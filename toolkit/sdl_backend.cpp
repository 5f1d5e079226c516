// Placeholder until the SDL window lands.
#include "toolkit/sdl_backend.h"

#include "toolkit/exception.h"

namespace toolkit {

SdlBackend::SdlBackend() { throw Exception("the SDL window is not built yet"); }
SdlBackend::~SdlBackend() = default;
void SdlBackend::CreateWindow(const std::string&, int, int) {}
void SdlBackend::ShowWindow() {}
void SdlBackend::DestroyWindow() {}
void SdlBackend::SetClientSize(int, int) {}
bool SdlBackend::PollEvent(InputEvent&) { return false; }
void SdlBackend::WaitEvent(uint32_t) {}
void SdlBackend::Present(Surface&, int, int) {}
void SdlBackend::SetEnabled(bool) {}
void SdlBackend::DiscardKeyEvents() {}
int SdlBackend::MessageBox(const std::string&, const std::string&) { return 1; }

}  // namespace toolkit
