/*
 * Opens an SDL window with a renderer for an engine, feeds player input back to that engine and
 * presents its frames. The constructor starts video first, then makes the window, the renderer and
 * the frame renderer, each needing the one before it. Afterwards HandleEvents drains SDL's queue
 * into the pointer router, the engine's keyboard and the returned Events, while Draw follows the
 * application's vsync setting, draws and presents. Both work on the state held in Impl.
 */
#include "platform/render/window.h"

#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/pointer_router.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sdl_library.h"

namespace orvo::render {
namespace {

std::unique_ptr<SdlLibrary> OpenVideo() {
  // Touches arrive as finger events; without these SDL would also send each as a mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const auto set = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
  };
  // A variable that is set but empty counts as unset. The check comes before SDL starts, so the
  // caller gets a reason that names the variables.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
    throw WindowError("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  std::unique_ptr<SdlLibrary> library;
  try {
    library = std::make_unique<SdlLibrary>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  } catch (const std::runtime_error& e) {
    // Rethrown as WindowError, so that callers have one type to catch for every way the video can
    // fail to open.
    throw WindowError(std::string("no display to open a window on (") + e.what() + ")");
  }
  // Without a display SDL settles for a driver that draws nowhere; a window nobody can see is no
  // window, unless someone asked for that driver by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy the `dummy` driver passes; if SDL came to it by itself, this throws
  // and `library` closes the video again on the way out.
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked))
    throw WindowError("no display to open a window on (SDL found none, only its `" + driver + "` driver)");
  return library;
}

// Turns a driver's name into the index SDL_CreateRenderer takes. An empty name gives -1, with
// which SDL picks the first driver that supports the requested flags; an unknown name throws,
// listing the names SDL does have.
int DriverIndex(const std::string& name) {
  if (name.empty()) return -1;
  const int count = SDL_GetNumRenderDrivers();
  std::string known;
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    // A driver that cannot be queried is skipped, and so is missing from the list in the error.
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    if (name == info.name) return i;
    known += (known.empty() ? "" : ", ") + std::string(info.name);
  }
  throw WindowError("SDL has no render driver `" + name + "` (it has " + known + ")");
}

}  // namespace

// Members are destroyed from the last to the first, so the frame renderer goes before the SDL
// renderer it draws with, then the window, and SDL itself closes last. Keep `library` above the
// handles when adding members.
struct Window::Impl {
  explicit Impl(engine::Engine& e) : engine(e), router(e.input()) {}
  engine::Engine& engine;
  std::unique_ptr<SdlLibrary> library;
  WindowPtr window;
  RendererPtr renderer;
  std::unique_ptr<FrameRenderer> frame;
  PointerRouter router;
  bool vsync = false;
};

Window::Window(engine::Engine& engine, WindowSettings settings) : impl_(std::make_unique<Impl>(engine)) {
  impl_->library = OpenVideo();
  impl_->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!impl_->window) throw WindowError(std::string("SDL cannot open a window: ") + SDL_GetError());
  // Remembered so that Draw calls SDL only when the application's setting changes.
  impl_->vsync = engine.application().vSyncCount() > 0;
  const Uint32 vsync = impl_->vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const int driver = DriverIndex(settings.driver);
  // The flag must agree with the named driver: the software driver is asked for as software, any
  // other name and the empty one as accelerated.
  const Uint32 kind = settings.driver == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  impl_->renderer.reset(SDL_CreateRenderer(impl_->window.get(), driver, vsync | kind));
  // Only an unnamed driver falls back on software; a driver asked for by name that cannot start is
  // an error.
  if (!impl_->renderer && settings.driver.empty())
    impl_->renderer.reset(SDL_CreateRenderer(impl_->window.get(), -1, vsync | SDL_RENDERER_SOFTWARE));
  if (!impl_->renderer) throw WindowError(std::string("SDL cannot draw in the window: ") + SDL_GetError());
  impl_->frame = std::make_unique<FrameRenderer>(engine, impl_->renderer.get(), settings.render);
}

Window::~Window() = default;

namespace {

// The keys the game reads: the arrows and Enter (the keypad's too).
std::optional<engine::Key> GameKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return engine::Key::Left;
    case SDLK_RIGHT: return engine::Key::Right;
    case SDLK_UP: return engine::Key::Up;
    case SDLK_DOWN: return engine::Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::Key::Enter;
    default: return std::nullopt;
  }
}

}  // namespace

// Empties the queue in one call. Each event goes to the pointer router first, and what the router
// does not take is tried as a close, a back key and then a game key. Key repeats are left out, so
// holding Escape counts as one press.
Window::Events Window::HandleEvents(bool routePointer) {
  Events events;
  int width = 0, height = 0;
  // This size is in window coordinates, the units SDL reports mouse positions in; on a
  // high-density display the renderer may have more pixels than that. It is read on each call
  // because the player can resize the window.
  SDL_GetWindowSize(impl_->window.get(), &width, &height);
  const Letterbox box = Letterbox::Fit(impl_->engine.application().screen(), width, height);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (routePointer && impl_->router.Handle(event, box)) continue;
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      // The loop goes on after a close, so the events queued behind it are still handled in this
      // call.
      events.closed = true;
    } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
               (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
      ++events.backKeyPresses;
    } else if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !event.key.repeat && routePointer) {
      // Keys without a counterpart in the engine give nullopt and are dropped.
      if (const std::optional<engine::Key> key = GameKey(event.key.keysym.sym)) {
        engine::Keyboard& keyboard = impl_->engine.keyboard();
        if (event.type == SDL_KEYDOWN)
          keyboard.Press(*key);
        else
          keyboard.Release(*key);
      }
    }
  }
  return events;
}

void Window::Draw() {
  const bool vsync = impl_->engine.application().vSyncCount() > 0;
  // The new state is recorded only when SDL accepts it; after a refusal the two still differ, and
  // the next frame tries again.
  if (vsync != impl_->vsync && SDL_RenderSetVSync(impl_->renderer.get(), vsync ? 1 : 0) == 0) impl_->vsync = vsync;
  impl_->frame->Draw();
  SDL_RenderPresent(impl_->renderer.get());
}

// Asks for the display the window is on at the time of the call, so the answer can change when the
// window is moved.
double Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(impl_->window.get());
  // SDL reports a refresh rate of 0 when it does not know it, which falls through to the default
  // below.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer.get(), &info) != 0) return "unknown";
  return info.name;
}

// A failed query counts as not accelerated.
bool Window::accelerated() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(impl_->renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

}  // namespace orvo::render
