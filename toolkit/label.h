#pragma once
// A line of text. A transparent label shows the form's picture behind it.
#include <string>

#include "toolkit/control.h"
#include "toolkit/font.h"

namespace toolkit {

class TLabel : public TControl {
 public:
  TLabel(TForm& parent, int left, int top, int width, int height);
  std::string Caption;  // UTF-8
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool Transparent = false;
  TColor Color = clBtnFace;
  TFont Font;

  // Changes the caption; the label is painted again at the next message pumping.
  void SetCaption(const std::string& caption);
  // Paints the label now: an opaque label paints itself (and what lies on it); a transparent one
  // has the form paint its picture behind it first.
  void Repaint();
  void Paint() override;
  bool Opaque() const override { return !Transparent; }
};

}  // namespace toolkit
