#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/timer.h"

namespace toolkit {

TForm::TForm(TApplication& application, int client_width, int client_height)
    : application_(application), client_width_(client_width), client_height_(client_height) {
  // The surface is as wide as the widest client area the window may get.
  surface_ = Surface(std::max(client_width, 485) + kBorderWidth, client_height, SurfacePixels());
  canvas_.Retarget(&surface_, 0, 0, ClientRect());
}

TForm::~TForm() = default;

PixelStorage TForm::SurfacePixels() const { return application_.GetBackend().SurfacePixels(); }

void TForm::SetWidth(int outer_width) {
  const int client = std::max(0, outer_width - kBorderWidth);
  if (client == client_width_) return;
  if (client > surface_.Width()) {
    Surface wider(client, client_height_, surface_.Storage());
    // Keep what the window showed.
    if (wider.HasPixels())
      for (int y = 0; y < client_height_; ++y) std::copy_n(surface_.Row(y), surface_.Width(), wider.Row(y));
    surface_ = std::move(wider);
    canvas_.Retarget(&surface_, 0, 0, {});
  }
  const int uncovered_from = client_width_;
  client_width_ = client;
  canvas_.SetClip(ClientRect());
  application_.GetBackend().SetClientSize(client_width_, client_height_);
  // The window keeps its pixels: a narrower one hides some, a wider one shows a new strip.
  Invalidate({uncovered_from, 0, client_width_, client_height_});
}

void TForm::AddTimer(TTimer* timer) {
  timers_.push_back(timer);
  TimersChanged();
}

void TForm::RemoveTimer(TTimer* timer) {
  std::erase(timers_, timer);
  TimersChanged();
}

void TForm::TimersChanged() { TimersChanged(application_.TimeGetTime()); }

void TForm::SetFocus(TControl* control) {
  if (control == focused_) return;
  if (focused_) Invalidate(focused_->BoundsRect());
  focused_ = control;
  if (focused_) Invalidate(focused_->BoundsRect());
}

void TForm::FocusNext() {
  std::vector<TControl*> focusable;
  for (const auto& c : controls_)
    if (c->CanFocus()) focusable.push_back(c.get());
  if (focusable.empty()) return;
  auto it = std::find(focusable.begin(), focusable.end(), focused_);
  SetFocus((it == focusable.end() || std::next(it) == focusable.end()) ? focusable.front() : *std::next(it));
}

void TForm::Close() {
  if (closed_) return;
  closed_ = true;
  if (application_.MainForm() == this) application_.Terminate();
}

void TForm::SetEnabled(bool enabled) {
  enabled_ = enabled;
  application_.GetBackend().SetEnabled(enabled);
}

void TForm::DiscardKeyMessages() { application_.GetBackend().DiscardKeyEvents(); }

void TForm::PaintArea(const TRect& area) { PaintRegion(TRegion(area.Intersect(ClientRect()))); }

void TForm::Validate(const TRect& area) { invalid_.Subtract(area); }

void TForm::PaintInvalidRegion() {
  const TRegion area = std::move(invalid_);
  invalid_ = TRegion();
  PaintRegion(area);
}

void TForm::PaintRegion(const TRegion& area) {
  if (!surface_.HasPixels()) return;
  // Each rectangle on its own: the box around two of them may hold what the game drew on the
  // window since its last paint (a lamp, a lit button), which the paint handler does not draw.
  for (const TRect& rect : area.Rects()) PaintRect(rect);
  painting_ = {};
}

void TForm::PaintRect(const TRect& area) {
  // The window's own picture is painted where no opaque control covers the area.
  TRegion uncovered(area);
  for (const auto& c : controls_)
    if (c->Opaque()) uncovered.Subtract(c->BoundsRect());
  const TRect form_painted = uncovered.Bounds();
  if (!form_painted.IsEmpty()) {
    const TRect saved = canvas_.Clip();
    canvas_.SetClip(form_painted);
    const TColor brush = canvas_.Brush.Color;
    canvas_.Brush.Color = Color;
    canvas_.FillRect(form_painted);
    canvas_.Brush.Color = brush;
    painting_ = form_painted;
    if (OnPaint) OnPaint(this);
    canvas_.SetClip(saved);
  }
  // A transparent control shows the picture under it, so it paints again only where that picture
  // was painted again; an opaque one paints wherever it was asked to.
  for (const auto& c : controls_) {
    painting_ = c->BoundsRect().Intersect(c->Opaque() ? area : form_painted);
    if (!painting_.IsEmpty()) c->Paint();
  }
}

void TForm::PaintControlsFrom(const TControl& first) {
  if (!surface_.HasPixels()) return;
  const TRect area = first.BoundsRect().Intersect(ClientRect());
  if (area.IsEmpty()) return;
  bool reached = false;
  for (const auto& c : controls_) {
    reached = reached || c.get() == &first;
    if (!reached) continue;
    painting_ = c->BoundsRect().Intersect(area);
    if (!painting_.IsEmpty()) c->Paint();
  }
  painting_ = {};
}

TControl* TForm::ControlAt(int x, int y) const {
  // Later controls lie on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->BoundsRect().Contains(x, y)) return it->get();
  return nullptr;
}

void TForm::DispatchInput(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::KeyDown: {
      WORD key = e.key;
      if (KeyPreview && OnKeyDown) OnKeyDown(this, key, e.shift);
      if (closed_ || key == 0) return;
      if (key == VK_TAB) {
        FocusNext();
        return;
      }
      if (focused_) focused_->KeyDown(key);
      return;
    }
    case Type::KeyUp: {
      WORD key = e.key;
      if (KeyPreview && OnKeyUp) OnKeyUp(this, key, e.shift);
      return;
    }
    case Type::MouseDown: {
      if (!ClientRect().Contains(e.x, e.y)) return;
      TControl* c = ControlAt(e.x, e.y);
      captured_ = c;
      if (!c) return;
      if (c->CanFocus()) SetFocus(c);
      c->MouseDown(e.button, e.shift, e.x - c->Left, e.y - c->Top);
      return;
    }
    case Type::MouseUp: {
      TControl* c = captured_ ? captured_ : ControlAt(e.x, e.y);
      captured_ = nullptr;
      if (c) c->MouseUp(e.button, e.shift, e.x - c->Left, e.y - c->Top);
      return;
    }
    case Type::MouseMove:
      if (captured_) captured_->MouseMove(e.x - captured_->Left, e.y - captured_->Top);
      return;
    case Type::Close: Close(); return;
    case Type::Expose: Invalidate(); return;
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

}  // namespace toolkit
