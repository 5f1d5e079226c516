#pragma once
// The controls of a form: paint boxes, labels, scroll bars, and the timer.
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/canvas.h"
#include "toolkit/keys.h"

namespace toolkit {

class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;

// A control occupies a fixed rectangle of its form's client area.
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

// A rectangle of the window with its own canvas: origin at its top-left corner, output clipped to it.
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

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TFont {
  std::string Name = "Arial";
  int Height = 16;  // pixels
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
};

// A line of text. A transparent label shows the form's picture behind it.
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

// A horizontal scroll bar with arrows, a track and a thumb; it takes the keyboard focus.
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
  TRect ThumbRect() const;     // control coordinates
  void Step(Part part);
  void RepaintNow();

  int position_ = 0;
  Part pressed_ = Part::None;
  int drag_offset_ = 0;
  int pointer_x_ = 0;  // where the pointer is while a part is held down
  uint32_t next_repeat_ = 0;
};

// Fires OnTimer from message pumping, at most once per pumping, when Interval milliseconds have
// passed since its last tick: ticks missed during a blocking pause come as one.
class TTimer : public TObject {
 public:
  explicit TTimer(TForm& owner);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  uint32_t Interval = 1000;
  bool Enabled = true;
  TNotifyEvent OnTimer;

  // For the message loop: the time of the next tick, and firing it when due.
  uint32_t NextDue() const { return last_tick_ + Interval; }
  bool FireIfDue(uint32_t now);

 private:
  TForm& owner_;
  uint32_t last_tick_;
};

}  // namespace toolkit
