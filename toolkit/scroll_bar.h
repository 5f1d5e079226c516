#pragma once
// A horizontal scroll bar with arrows, a track and a thumb; it takes the keyboard focus.
#include <cstdint>

#include "toolkit/control.h"

namespace toolkit {

class TScrollBar : public TControl {
 public:
  TScrollBar(TForm& parent, int left, int top, int width, int height);
  int Min = 0, Max = 100;
  int SmallChange = 1, LargeChange = 1;
  TNotifyEvent OnChange;

  int Position() const { return position_; }
  // Clamps to Min..Max; calls OnChange when the position changes.
  void SetPosition(int position);
  // Sets the range and position together without calling OnChange (form creation).
  void SetParams(int position, int min, int max);

  void Paint() override;
  bool Opaque() const override { return true; }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(int x, int y) override;
  bool CanFocus() const override { return true; }
  bool KeyDown(WORD key) override;
  void Tick() override;

 private:
  enum class Part { None, LeftArrow, RightArrow, TrackLeft, TrackRight, Thumb };
  Part HitTest(int x) const;  // x in control coordinates
  TRect ThumbRect() const;    // control coordinates
  void Step(Part part);
  void RepaintNow();

  int position_ = 0;
  Part pressed_ = Part::None;
  int drag_offset_ = 0;
  int pointer_x_ = 0;  // where the pointer is while a part is held down
  uint32_t next_repeat_ = 0;
};

}  // namespace toolkit
