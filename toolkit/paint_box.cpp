#include "toolkit/paint_box.h"

#include "toolkit/form.h"

namespace toolkit {

TPaintBox::TPaintBox(TForm& parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height) {}

TCanvas& TPaintBox::Canvas() {
  // The window's surface may be replaced when the window widens, so the canvas follows it.
  TForm& form = Parent();
  Surface* surface = &form.WindowSurface();
  // Without pixels nothing is drawn anyway; the simulator asks for this canvas in every frame.
  if (canvas_.Target() == surface && !surface->HasPixels()) return canvas_;
  canvas_.Retarget(surface, Left, Top, BoundsRect().Intersect(form.ClientRect()));
  return canvas_;
}

void TPaintBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TPaintBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

}  // namespace toolkit
