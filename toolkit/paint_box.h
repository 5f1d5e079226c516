#pragma once
// A rectangle of the window with its own canvas: origin at its top-left corner, output clipped to it.
#include "toolkit/canvas.h"
#include "toolkit/control.h"

namespace toolkit {

class TPaintBox : public TControl {
 public:
  TPaintBox(TForm& parent, int left, int top, int width, int height);
  TCanvas& Canvas();
  TMouseEvent OnMouseDown, OnMouseUp;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TCanvas canvas_;
};

}  // namespace toolkit
