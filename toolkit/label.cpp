#include "toolkit/label.h"

#include "toolkit/form.h"
#include "toolkit/text.h"

namespace toolkit {

TLabel::TLabel(TForm& parent, int left, int top, int width, int height) : TControl(parent, left, top, width, height) {}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == Caption) return;
  Caption = caption;
  Parent().Invalidate(BoundsRect());
}

void TLabel::Repaint() {
  if (Transparent)
    Parent().PaintArea(BoundsRect());
  else
    Parent().PaintControlsFrom(*this);
  // Painted now, so not again at the next pumping: a second paint of the window under a
  // transparent label would cover whatever the game drew there in between.
  Parent().Validate(BoundsRect());
}

void TLabel::Paint() {
  TForm& form = Parent();
  TCanvas canvas(&form.WindowSurface(), 0, 0, BoundsRect().Intersect(form.PaintClip()));
  if (!Transparent) {
    canvas.Brush.Color = Color;
    canvas.FillRect(BoundsRect());
  }
  DrawText(canvas, BoundsRect(), Caption, Font, Alignment);
}

}  // namespace toolkit
