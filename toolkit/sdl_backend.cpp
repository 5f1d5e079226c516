#include "toolkit/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/x11_errors.h"
#include "toolkit/exception.h"
#include "toolkit/message_box.h"
#include "toolkit/sdl_window_identity.h"
#include "toolkit/window_scale.h"

namespace toolkit {
namespace {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;

Exception NoDisplay(const std::string& why) {
  // A display named but out of reach is not a missing one: say which could not be reached.
  if (const char* display = std::getenv("DISPLAY"); display && *display)
    return Exception(std::string("cannot open the game window: cannot reach display ") + display + " (" + why +
                     "). Is its X server running, and may this user use it?");
  return Exception("cannot open the game window: no display (" + why +
                   "). Start the game on an X11 or Wayland desktop, or set DISPLAY.");
}

// The video subsystem for the life of the backend; the rest of SDL (the sound device's audio)
// keeps its own reference.
class VideoSubsystem {
 public:
  VideoSubsystem() {
    // A windowed game of the desktop: let the screen saver and the compositor be, and let the
    // click that activates the window also press what it lands on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "0");
    // The picture is drawn in memory: the plain window framebuffer is all it needs, and it spares
    // the start-up and the memory of an OpenGL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Before SDL's own X error handler, which passes the errors it does not handle on to the one
    // it found, and puts that one back when it quits: so it holds as long as the display is open.
    platform::ToleratePostsToClosedWindows();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    // Without a display SDL falls back to drivers that draw into nothing; unless one was asked
    // for by name, that means there is no screen to play on.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(requested && *requested)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw NoDisplay("only the '" + driver + "' video driver is available");
    }
    // Keys come as key presses only; no input method is wanted.
    SDL_StopTextInput();
  }
  ~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// Windows virtual key codes for SDL keys; 0 for keys the game has no code for.
WORD VirtualKey(const SDL_Keysym& k) {
  const SDL_Keycode sym = k.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<WORD>('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<WORD>('0' + (sym - SDLK_0));
  switch (sym) {
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<WORD>(112 + (sym - SDLK_F1));
  // Letter keys of a layout whose keys are not Latin letters: by their place on the keyboard.
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z)
    return static_cast<WORD>('A' + (k.scancode - SDL_SCANCODE_A));
  return 0;
}

TShiftState ShiftOf(Uint16 mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

bool IsInputEvent(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEMOTION || type == SDL_MOUSEWHEEL || type == SDL_TEXTINPUT;
}

// Copies the top-left width x height of a 0x00RRGGBB surface to an SDL surface, its top-left
// corner at (left, top).
void Blit(const Surface& from, int width, int height, SDL_Surface* to, int left = 0, int top = 0) {
  width = std::min({width, from.Width(), to->w - left});
  height = std::min({height, from.Height(), to->h - top});
  if (width <= 0 || height <= 0 || left < 0 || top < 0 || !from.HasPixels()) return;
  if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return;
  auto* target = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(top) * to->pitch +
                 static_cast<ptrdiff_t>(left) * to->format->BytesPerPixel;
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, from.Pixels().data(),
                    from.Width() * static_cast<int>(sizeof(uint32_t)), to->format->format, target, to->pitch);
  if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
}

// The same at a whole-number scale: each pixel becomes a scale x scale square.
void BlitScaled(const Surface& from, int width, int height, int scale, SDL_Surface* to, int left = 0, int top = 0) {
  if (scale <= 1) {
    Blit(from, width, height, to, left, top);
    return;
  }
  width = std::min({width, from.Width(), (to->w - left) / scale});
  height = std::min({height, from.Height(), (to->h - top) / scale});
  if (width <= 0 || height <= 0 || left < 0 || top < 0 || !from.HasPixels()) return;
  if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return;
  std::vector<uint32_t> row(static_cast<size_t>(width * scale));
  for (int y = 0; y < height; ++y) {
    const uint32_t* source = from.Row(y);
    for (int x = 0; x < width; ++x) std::fill_n(row.begin() + x * scale, scale, source[x]);
    for (int copy = 0; copy < scale; ++copy) {
      auto* target = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(top + y * scale + copy) * to->pitch +
                     static_cast<ptrdiff_t>(left) * to->format->BytesPerPixel;
      SDL_ConvertPixels(width * scale, 1, SDL_PIXELFORMAT_RGB888, row.data(),
                        width * scale * static_cast<int>(sizeof(uint32_t)), to->format->format, target, to->pitch);
    }
  }
  if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

struct SdlBackend::State {
  SdlWindowOptions options;
  double scale = 1;
  std::string scale_message;
  VideoSubsystem video;
  WindowHandle window;
  bool shown = false;
  bool full_screen = false;
  int client_width = 0, client_height = 0;
  // Set when the window's framebuffer must be shown again although the picture did not change.
  bool stale_framebuffer = true;
  // While the window is disabled, the events that came before are held here, so that what comes
  // meanwhile can be told apart and dropped. (SDL's event times tell when SDL read an event from
  // the display, not when it was made: a window that sleeps reads nothing.)
  bool enabled = true;
  std::deque<SDL_Event> held;
  // The picture last shown in the main window, to show again while a message box keeps the
  // game from painting.
  const Surface* shown_surface = nullptr;
  int shown_width = 0, shown_height = 0;
  // Full screen at a fraction of a scale: the picture at the next whole scale, to be shrunk from.
  SurfaceHandle enlarged;
  TRect shown_area;  // where the picture was last drawn in the window

  // Where the picture lies in a window of that size.
  PicturePlacement Placement(int window_width, int window_height) const {
    if (!full_screen) return WindowedPlacement(client_width, client_height, scale);
    return FullScreenPlacement(client_width, client_height, options.widest_client_width, window_width, window_height);
  }
  PicturePlacement CurrentPlacement() const {
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window.get(), &width, &height);
    return Placement(width, height);
  }
  void Draw(const Surface& picture, int width, int height, SDL_Surface* framebuffer);
  void ShowAgain() {
    if (!window || !shown || !shown_surface) return;
    if (SDL_Surface* framebuffer = SDL_GetWindowSurface(window.get())) {
      Draw(*shown_surface, shown_width, shown_height, framebuffer);
      SDL_UpdateWindowSurface(window.get());
    }
  }
  // Set by a change of the client size until the exposure it brings: that one is no uncovering
  // of the window by another, so nothing has to be repainted whole.
  bool resized_by_us = false;
  // What a message box left for the main window.
  bool expose_pending = false;
  bool close_pending = false;
  SDL_Keycode swallow_key_up = SDLK_UNKNOWN;

  // Where the window was before full screen, and when full screen last changed: a window toggled
  // again within kSettleMs may still be on its way, so its place then is not taken for its own.
  static constexpr uint32_t kSettleMs = 1000;
  std::optional<SDL_Point> windowed_position;
  uint32_t full_screen_changed_at = 0;
  // The window's place, when its frame's top edge is on a screen; else the place kept before.
  std::optional<SDL_Point> SettledPosition() const {
    SDL_Point at{0, 0};
    SDL_GetWindowPosition(window.get(), &at.x, &at.y);
    int top = 0;
    if (SDL_GetWindowBordersSize(window.get(), &top, nullptr, nullptr, nullptr) != 0) top = 0;
    SDL_Rect screen{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window.get());
    if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) return windowed_position;
    if (at.y - top < screen.y || at.y >= screen.y + screen.h || at.x < screen.x || at.x >= screen.x + screen.w)
      return windowed_position;
    return at;
  }

  Uint32 MainWindowId() const { return window ? SDL_GetWindowID(window.get()) : 0; }
  bool Translate(const SDL_Event& e, InputEvent& out);
};

void SdlBackend::State::Draw(const Surface& picture, int width, int height, SDL_Surface* framebuffer) {
  client_width = width;
  client_height = height;
  if (width <= 0 || height <= 0) return;
  const PicturePlacement placement = Placement(framebuffer->w, framebuffer->h);
  const TRect area = placement.area;
  // Around the picture the screen is black; it is cleared only when the picture moved.
  if (full_screen && (stale_framebuffer || area != shown_area))
    SDL_FillRect(framebuffer, nullptr, SDL_MapRGB(framebuffer->format, 0, 0, 0));
  shown_area = area;
  if (const int whole = placement.WholeScale(); whole > 0) {
    BlitScaled(picture, width, height, whole, framebuffer, area.Left, area.Top);
    return;
  }
  // A fraction: the picture enlarged to the next whole scale, nearest-neighbour, then shrunk to
  // the area with blending, so that pixel edges stay sharp and only their borders are softened.
  const int enlarge = std::max(1, (area.Height() + height - 1) / height);
  if (!enlarged || enlarged->w != width * enlarge || enlarged->h != height * enlarge ||
      enlarged->format->format != framebuffer->format->format)
    enlarged.reset(SDL_CreateRGBSurfaceWithFormat(0, width * enlarge, height * enlarge,
                                                  framebuffer->format->BitsPerPixel, framebuffer->format->format));
  if (!enlarged) return;
  BlitScaled(picture, width, height, enlarge, enlarged.get());
  SDL_Rect target{area.Left, area.Top, area.Width(), area.Height()};
  if (SDL_SoftStretchLinear(enlarged.get(), nullptr, framebuffer, &target) != 0)
    SDL_BlitScaled(enlarged.get(), nullptr, framebuffer, &target);
}

bool SdlBackend::State::Translate(const SDL_Event& e, InputEvent& out) {
  using Type = InputEvent::Type;
  out = InputEvent{};
  switch (e.type) {
    case SDL_QUIT: out.type = Type::Close; return true;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != MainWindowId()) return false;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.type = Type::Close; return true;
        case SDL_WINDOWEVENT_EXPOSED:
          stale_framebuffer = true;
          if (resized_by_us) {
            // The window system shows what a resize uncovered; the form repaints that itself.
            resized_by_us = false;
            return false;
          }
          out.type = Type::Expose;
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: stale_framebuffer = true; return false;
        default: return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.type == SDL_KEYUP && swallow_key_up != SDLK_UNKNOWN && e.key.keysym.sym == swallow_key_up) {
        swallow_key_up = SDLK_UNKNOWN;
        return false;
      }
      out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
      out.key = VirtualKey(e.key.keysym);
      out.shift = ShiftOf(e.key.keysym.mod);
      out.repeat = e.key.repeat != 0;
      return out.key != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != MainWindowId()) return false;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
      if (e.button.button == SDL_BUTTON_LEFT)
        out.button = TMouseButton::mbLeft;
      else if (e.button.button == SDL_BUTTON_RIGHT)
        out.button = TMouseButton::mbRight;
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        out.button = TMouseButton::mbMiddle;
      else
        return false;
      CurrentPlacement().ToPicture(e.button.x, e.button.y, out.x, out.y);
      out.shift = ShiftOf(static_cast<Uint16>(SDL_GetModState()));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.windowID != MainWindowId()) return false;
      out.type = Type::MouseMove;
      CurrentPlacement().ToPicture(e.motion.x, e.motion.y, out.x, out.y);
      out.shift = ShiftOf(static_cast<Uint16>(SDL_GetModState()));
      return true;
    default: return false;
  }
}

SdlBackend::SdlBackend(SdlWindowOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

double SdlBackend::Scale() const { return state_->scale; }
const std::string& SdlBackend::ScaleMessage() const { return state_->scale_message; }

SdlBackend::~SdlBackend() = default;

void SdlBackend::CreateWindow(const std::string& caption, int client_width, int client_height) {
  State& s = *state_;
  SDL_Rect bounds{0, 0, 0, 0}, usable{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = {0, 0, client_width, client_height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
  const WindowScale chosen =
      ChooseWindowScale(s.options.scale, s.options.scale_source, std::max(client_width, s.options.widest_client_width),
                        client_height, {bounds.w, bounds.h, usable.w, usable.h});
  s.scale = chosen.scale;
  s.scale_message = chosen.message;
  s.client_width = client_width;
  s.client_height = client_height;
  s.window.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  ScaledLength(client_width, s.scale), ScaledLength(client_height, s.scale),
                                  SDL_WINDOW_HIDDEN | (s.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
  if (!s.window) throw Exception(std::string("cannot create the game window: ") + SDL_GetError());
  // The desktop's names for the window and its icon, set over what SDL set.
  SetSdlWindowIdentity(s.window.get(), {caption, s.options.icon_name, s.options.icons});
  state_->shown = false;
  state_->stale_framebuffer = true;
}

void SdlBackend::ShowWindow() {
  if (!state_->window) return;
  SDL_ShowWindow(state_->window.get());
  SDL_RaiseWindow(state_->window.get());
  state_->shown = true;
  state_->stale_framebuffer = true;
}

void SdlBackend::DestroyWindow() {
  state_->shown_surface = nullptr;
  state_->window.reset();
  state_->shown = false;
}

void SdlBackend::SetClientSize(int width, int height) {
  State& s = *state_;
  s.client_width = width;
  s.client_height = height;
  if (!s.window) return;
  // A full screen stays as large as the screen; the window takes the size when it comes back.
  if (!s.full_screen) {
    SDL_SetWindowSize(s.window.get(), ScaledLength(width, s.scale), ScaledLength(height, s.scale));
    s.resized_by_us = true;
  }
  s.stale_framebuffer = true;
}

void SdlBackend::SetFullScreen(bool full_screen) {
  State& s = *state_;
  if (full_screen == s.full_screen) return;
  if (s.window) {
    const uint32_t now = clock_.Now();
    if (full_screen && (!s.windowed_position || now - s.full_screen_changed_at >= State::kSettleMs))
      s.windowed_position = s.SettledPosition();
    // A desktop that refuses leaves the window as it was.
    if (SDL_SetWindowFullscreen(s.window.get(), full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    if (!full_screen) {
      SDL_SetWindowSize(s.window.get(), ScaledLength(s.client_width, s.scale), ScaledLength(s.client_height, s.scale));
      // Toggled quickly, the window manager may put the window back where a half-done change left
      // it, its title bar off the screen: it goes back where it was before the first change.
      if (s.windowed_position) SDL_SetWindowPosition(s.window.get(), s.windowed_position->x, s.windowed_position->y);
    }
    s.full_screen_changed_at = now;
  }
  s.full_screen = full_screen;
  s.stale_framebuffer = true;
  Backend::SetFullScreen(full_screen);
}

bool SdlBackend::PollEvent(InputEvent& event) {
  State& s = *state_;
  if (s.close_pending) {
    s.close_pending = false;
    event = InputEvent{};
    event.type = InputEvent::Type::Close;
    return true;
  }
  if (s.expose_pending) {
    s.expose_pending = false;
    s.stale_framebuffer = true;
    event = InputEvent{};
    event.type = InputEvent::Type::Expose;
    return true;
  }
  while (!s.held.empty()) {
    const SDL_Event e = s.held.front();
    s.held.pop_front();
    if (s.Translate(e, event)) return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (!s.enabled && IsInputEvent(e.type)) continue;
    if (s.Translate(e, event)) return true;
  }
  return false;
}

void SdlBackend::WaitEvent(uint32_t until) {
  const int32_t left = static_cast<int32_t>(until - clock_.Now());
  if (left <= 0) return;
  // Looks at the queue without taking anything from it; blocks on the display connection.
  SDL_WaitEventTimeout(nullptr, left);
}

void SdlBackend::Present(Surface& surface, int width, int height) {
  State& s = *state_;
  if (!s.window || !s.shown) return;
  if (!surface.dirty && !s.stale_framebuffer) return;
  SDL_Surface* framebuffer = SDL_GetWindowSurface(s.window.get());
  if (!framebuffer) return;
  s.Draw(surface, width, height, framebuffer);
  SDL_UpdateWindowSurface(s.window.get());
  s.shown_surface = &surface;
  s.shown_width = width;
  s.shown_height = height;
  surface.dirty = false;
  s.stale_framebuffer = false;
}

void SdlBackend::SetEnabled(bool enabled) {
  State& s = *state_;
  if (enabled == s.enabled) return;
  // Everything the display sent up to now was made before the change.
  SDL_PumpEvents();
  if (!enabled) {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) s.held.push_back(e);
  } else {
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
  }
  s.enabled = enabled;
}

void SdlBackend::DiscardKeyEvents() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  std::erase_if(state_->held, [](const SDL_Event& e) { return e.type >= SDL_KEYDOWN && e.type <= SDL_TEXTINPUT; });
}

int SdlBackend::MessageBox(const std::string& text, const std::string& caption) {
  const char* auto_answer = std::getenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX");
  if (auto_answer && std::string(auto_answer) == "1") {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return 1;
  }
  State& s = *state_;
  const MessageBoxView view(text);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (s.window && s.shown) {
    // Centred on the game's window.
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(s.window.get(), &wx, &wy);
    SDL_GetWindowSize(s.window.get(), &ww, &wh);
    x = wx + (ww - view.Width()) / 2;
    y = wy + (wh - view.Height()) / 2;
  }
  WindowHandle box(SDL_CreateWindow(caption.c_str(), x, y, view.Width(), view.Height(), SDL_WINDOW_HIDDEN));
  if (!box) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return 1;
  }
  if (s.window && s.shown) SDL_SetWindowModalFor(box.get(), s.window.get());
  SDL_ShowWindow(box.get());
  SDL_RaiseWindow(box.get());
  const Uint32 box_id = SDL_GetWindowID(box.get());
  const Uint32 main_id = s.MainWindowId();

  Surface pixels(view.Width(), view.Height(), PixelStorage::On);
  bool pressing = false;  // the left button went down on OK
  bool pressed_look = false;
  bool repaint = true;
  const auto inside_button = [&view](int px, int py) { return view.Button().Contains(px, py); };
  for (;;) {
    if (repaint) {
      view.Paint(pixels, pressed_look);
      if (SDL_Surface* framebuffer = SDL_GetWindowSurface(box.get())) {
        Blit(pixels, view.Width(), view.Height(), framebuffer);
        SDL_UpdateWindowSurface(box.get());
      }
      repaint = false;
    }
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) return 1;
    switch (e.type) {
      case SDL_QUIT: s.close_pending = true; return 1;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == box_id) {
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return 1;
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) repaint = true;
        } else if (e.window.windowID == main_id && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          s.ShowAgain();
          s.expose_pending = true;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.windowID != box_id) break;
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE:
          case SDLK_ESCAPE:
            // The key's release belongs to the box too, not to the game's window.
            s.swallow_key_up = e.key.keysym.sym;
            return 1;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == box_id && e.button.button == SDL_BUTTON_LEFT &&
            inside_button(e.button.x, e.button.y)) {
          pressing = pressed_look = repaint = true;
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressing && e.motion.windowID == box_id && inside_button(e.motion.x, e.motion.y) != pressed_look) {
          pressed_look = !pressed_look;
          repaint = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (pressing && e.button.button == SDL_BUTTON_LEFT) {
          if (e.button.windowID == box_id && inside_button(e.button.x, e.button.y)) return 1;
          pressing = pressed_look = false;
          repaint = true;
        }
        break;
      default:
        // Everything else, the game window's input included, is dropped: the box is modal.
        break;
    }
  }
}

}  // namespace toolkit
