#pragma once
// A top-level window: caption, client area with its canvas, controls, key and paint events.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/canvas.h"
#include "toolkit/control.h"
#include "toolkit/font.h"
#include "toolkit/object.h"
#include "toolkit/region.h"
#include "toolkit/timer.h"

namespace toolkit {

class TApplication;

class TForm : public TObject {
 public:
  // The border around the client area: the outer width is the client width plus 8.
  static constexpr int kBorderWidth = 8;

  TForm(TApplication& application, int client_width, int client_height);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::string Caption;
  bool KeyPreview = false;
  int Tag = 0;
  TColor Color = clBtnFace;
  TFont Font;

  TNotifyEvent OnCreate, OnDestroy, OnPaint;
  TKeyEvent OnKeyDown, OnKeyUp;

  int Width() const { return client_width_ + kBorderWidth; }
  // Sets the outer width; the client area follows, and only what a wider window uncovers is
  // repainted.
  void SetWidth(int outer_width);
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  TRect ClientRect() const { return {0, 0, client_width_, client_height_}; }

  TCanvas& Canvas() { return canvas_; }
  Surface& WindowSurface() { return surface_; }
  TApplication& Application() { return application_; }
  // Whether the window and the pictures made for it store pixels (the backend's choice).
  PixelStorage SurfacePixels() const;
  // Whether drawing on this window can change a pixel: without pixels (the simulator's window)
  // drawing code may skip its work, since nobody will ever see it.
  bool HasPixels() const { return surface_.HasPixels(); }

  // Controls are owned by the form; Add constructs one in place.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = control.get();
    controls_.push_back(std::move(control));
    return raw;
  }
  void AddTimer(TTimer* timer);
  void RemoveTimer(TTimer* timer);
  const std::vector<TTimer*>& Timers() const { return timers_; }
  // When the timers tick next, kept by the timers themselves (they call TimersChanged whenever
  // they are made, removed, changed or fired): a pump with no timer due compares two numbers.
  bool TimerMayBeDue(uint32_t now) const { return now - timers_quiet_from_ >= timers_quiet_for_; }
  // `until`, or the next tick of a timer if that comes first.
  uint32_t NextTimerTickBefore(uint32_t until) const {
    if (timers_quiet_for_ == kNoTick) return until;
    const uint32_t tick = timers_quiet_from_ + timers_quiet_for_;
    return static_cast<int32_t>(tick - until) < 0 ? tick : until;
  }
  void TimersChanged();
  // The same when the caller has read the clock: `now` is its time.
  void TimersChanged(uint32_t now) {
    uint32_t quiet_for = kNoTick;
    for (const TTimer* timer : timers_)
      if (timer->Ticks()) quiet_for = std::min(quiet_for, timer->TimeToTick(now));
    timers_quiet_from_ = now;
    timers_quiet_for_ = quiet_for;
  }
  // The same after a timer ticked at `now`: the only timer of a form next ticks a period later.
  void TimerTicked(uint32_t now, uint32_t period) {
    if (timers_.size() != 1) {
      TimersChanged(now);
      return;
    }
    timers_quiet_from_ = now;
    timers_quiet_for_ = period;
  }
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

  TControl* Focused() const { return focused_; }
  // Moves the focus; only the control that loses it and the one that gets it are repainted.
  void SetFocus(TControl* control);
  void FocusNext();

  // Closes the form; closing the main form ends the message loop.
  void Close();
  bool Closed() const { return closed_; }

  // The window services the game uses: disabling drops input; pending keys can be thrown away.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  void DiscardKeyMessages();

  // Marks an area for repainting at the next message pumping; a window without pixels has
  // nothing to repaint.
  void Invalidate(const TRect& area) {
    if (surface_.HasPixels()) invalid_.Add(area.Intersect(ClientRect()));
  }
  void Invalidate() { Invalidate(ClientRect()); }
  // Takes an area off what awaits repainting: it was just painted whole.
  void Validate(const TRect& area);
  // Repaints an area now. The window's own picture (the background colour, then OnPaint) is
  // painted only where no opaque control covers the area, and OnPaint does not run at all when
  // opaque controls cover all of it; then the controls in the area paint over it.
  void PaintArea(const TRect& area);
  // Repaints what is invalid, if anything; says whether it painted.
  bool PaintInvalid() {
    if (invalid_.IsEmpty()) return false;
    PaintInvalidRegion();
    return true;
  }
  // Paints a control and the controls above it where they overlap it, without the window's
  // picture: how an opaque control repaints itself.
  void PaintControlsFrom(const TControl& first);
  // Where drawing on the window may land: while the window's picture is painted, the part being
  // painted (a paint box drawn by the paint handler keeps its look elsewhere); while a control
  // paints itself, its part of the area (a transparent label painted twice over the same picture
  // would look bolder); otherwise the whole client area.
  TRect PaintClip() const { return painting_.IsEmpty() ? ClientRect() : painting_; }

  // Input from the message loop.
  void DispatchInput(const InputEvent& event);
  // Whether every pump has work here whatever the clock says: a held control to repeat or an
  // area to repaint.
  bool HasWorkAtEveryPump() const { return captured_ || !invalid_.IsEmpty(); }
  // Repeating presses of controls; called by message pumping. Says whether a control was ticked.
  bool TickControls() {
    if (!captured_) return false;
    captured_->Tick();
    return true;
  }

  // Runs OnCreate; OnDestroy runs from Destroy, before the form's fields go away.
  void DoCreate();
  void Destroy();

 private:
  TControl* ControlAt(int x, int y) const;
  void PaintInvalidRegion();
  void PaintRegion(const TRegion& area);
  void PaintRect(const TRect& area);

  TApplication& application_;
  int client_width_, client_height_;
  Surface surface_;
  TCanvas canvas_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TTimer*> timers_;
  // No timer ticks before timers_quiet_from_ + timers_quiet_for_ (times of the clock);
  // kNoTick: none ticks at all.
  static constexpr uint32_t kNoTick = UINT32_MAX;
  uint32_t timers_quiet_from_ = 0;
  uint32_t timers_quiet_for_ = kNoTick;
  TControl* focused_ = nullptr;
  TControl* captured_ = nullptr;  // the control that got the mouse press
  TRegion invalid_;
  TRect painting_;  // the area being repainted, while the window or a control paints
  bool closed_ = false;
  bool enabled_ = true;
  bool destroyed_ = false;
};

}  // namespace toolkit
