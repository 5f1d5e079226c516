// The paint handler: what the window shows whenever the window system asks for a repaint.
#include "form/unit1.h"
#include "layout/window_layout.h"

void TForm1::FormPaint(TObject*) {
  toolkit::TCanvas& canvas = Canvas();
  canvas.Draw(0, 0, *BackgroundImage);
  // A frame around each reel window.
  canvas.Brush.Color = toolkit::clBlack;
  canvas.Pen.Color = toolkit::clSilver;
  canvas.Pen.Width = 2;
  for (int i = 0; i < 3; ++i) {
    const sheet::Box frame = layout::ReelFrame(i);
    canvas.RoundRect(frame.left, frame.top, frame.right, frame.bottom, 12, 12);
  }
  for (int r = 0; r < 3; ++r) DrawReelLit(r);
  PaintBox4->Canvas().Draw(0, 0, *StopButtonImage);
  PaintBox5->Canvas().Draw(0, 0, *StopButtonImage);
  PaintBox6->Canvas().Draw(0, 0, *StopButtonImage);
  PaintBox7->Canvas().Draw(0, 0, *LeverImage);
  PaintBox9->Canvas().Draw(0, 0, *TopPanelImage);
  PaintBox10->Canvas().Draw(0, 0, *HistoryImage);
  DrawCredits();
  DrawPayout();
  DrawBonusCounter();
}
