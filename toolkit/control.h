#pragma once
// What every control of a form has: a fixed rectangle of its client area and the input it may take.
#include "toolkit/graphics.h"
#include "toolkit/keys.h"
#include "toolkit/object.h"

namespace toolkit {

class TForm;

class TControl : public TObject {
 public:
  TControl(TForm& parent, int left, int top, int width, int height);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  int Left, Top, Width, Height;
  int Tag = 0;
  TRect BoundsRect() const { return {Left, Top, Left + Width, Top + Height}; }
  TForm& Parent() const { return parent_; }

  // Draws the control over the form's own picture during a repaint; paint boxes draw nothing.
  virtual void Paint() {}
  // An opaque control paints every pixel of its rectangle, so the window's picture under it is
  // never painted; a transparent one lets it show through.
  virtual bool Opaque() const { return false; }
  virtual void MouseDown(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}
  virtual void MouseUp(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}
  virtual void MouseMove(int /*x*/, int /*y*/) {}
  virtual bool CanFocus() const { return false; }
  // A key for the focused control (after the form's key preview); true when used.
  virtual bool KeyDown(WORD /*key*/) { return false; }
  // Repeats a held press (a scroll bar's arrow held down); called from message pumping.
  virtual void Tick() {}

 private:
  TForm& parent_;
};

}  // namespace toolkit
