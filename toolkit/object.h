#pragma once
// The root of the toolkit's objects and the signatures of their event handlers.
#include <functional>

#include "toolkit/keys.h"

namespace toolkit {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;

}  // namespace toolkit
