#pragma once
// The game's sound components (placeholder: silent until the sound unit lands).
#include <string>

namespace toolkit {
class TForm;
}

namespace sound {

enum TChannels : unsigned char { chMono, chStereo };

class TDSBuffer {
 public:
  explicit TDSBuffer(toolkit::TForm* owner) : owner_(owner) {}
  virtual ~TDSBuffer() = default;
  bool Init() { return false; }
  bool Restore() { return false; }
  void Release() {}
  void Play() {}
  void Stop() {}
  void SetFileName(const std::string& name) { file_name_ = name; }
  void SetLoop(bool loop) { loop_ = loop; }
  void SetSticky(bool) {}
  void SetChannels(TChannels) {}
  bool Loop() const { return loop_; }

 private:
  toolkit::TForm* owner_;
  std::string file_name_;
  bool loop_ = false;
};

}  // namespace sound
