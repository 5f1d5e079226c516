/*
 * The box draws on the window's own surface through one canvas, and passes presses and releases to
 * its handlers if set.
 */
#include "toolkit/paint_box.h"

#include "toolkit/form.h"

namespace toolkit {

TPaintBox::TPaintBox(TForm& parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height) {}

TCanvas& TPaintBox::RetargetedCanvas() {
  TForm& form = Parent();
  // Aimed anew on each call, so the canvas follows the current position and paint clip.
  canvas_.Retarget(&form.WindowSurface(), Left, Top, BoundsRect().Intersect(form.PaintClip()));
  return canvas_;
}

void TPaintBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TPaintBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

}  // namespace toolkit
