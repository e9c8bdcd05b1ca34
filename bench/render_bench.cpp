// Drawing the reference scene (500 alpha-blended sprites of 64 x 64 pixels and 20 texts) at
// 1280 x 720:
//   BareBlits            the floor: SDL software blits of the same pictures at the same places,
//                        the texts blitted from surfaces laid out once;
//   Offscreen            the renderer with SDL's software renderer, as the headless pictures draw;
//                        `vs_bare` is its frame rate over the bare loop's, measured in the same run;
//   OffscreenNoTextKeep  the same, laying the texts out again every frame (what keeping them buys);
//   Window/<driver>      a window under the display (or Xvfb): what presenting costs, with SDL's
//                        command batching on and off;
//   SampleGameWindow     the sample game's room in a window: `logic_share` is the game logic's part
//                        of a frame's work (the engine's tick against tick plus drawing).
// Window benchmarks are skipped without a display.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "runtime/game_session.h"

namespace {

namespace fs = std::filesystem;
using orvo::render::Picture;
using orvo::render::Rgba;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 500, kPictures = 8, kTexts = 20, kSpritePixels = 64;
// 1280 x 720 shows the 1920 x 1080 screen at 2/3: a unit of 96 screen pixels is 64 output pixels.
constexpr float kOrthographicSize = 1080.0f / (2 * 96);

// A deterministic spread of places, on whole output pixels.
struct Place {
  int x, y;  // output pixels of the sprite's top left corner
};
std::vector<Place> Places() {
  std::vector<Place> places;
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < kSprites; ++i)
    places.push_back({static_cast<int>(next() % (kWidth - kSpritePixels)),
                      static_cast<int>(next() % (kHeight - kSpritePixels))});
  return places;
}

std::string TextOf(int i) { return "Label " + std::to_string(i) + ": the lamp, the door, the drawer"; }

// The content folder of the benchmark: soft-edged discs, so every pixel blends.
class Content {
 public:
  Content() : root_(fs::temp_directory_path() / ("orvo-render-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "Assets");
    for (int p = 0; p < kPictures; ++p) {
      Picture picture(kSpritePixels, kSpritePixels, {0, 0, 0, 0});
      for (int y = 0; y < kSpritePixels; ++y)
        for (int x = 0; x < kSpritePixels; ++x) {
          const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
          const float fall = 1 - (dx * dx + dy * dy) / (32 * 32);
          if (fall <= 0) continue;
          picture.Set(x, y, {static_cast<std::uint8_t>(40 + 25 * p), static_cast<std::uint8_t>(200 - 20 * p), 180,
                             static_cast<std::uint8_t>(255 * fall)});
        }
      picture.SavePng(root_ / Path(p));
    }
  }
  ~Content() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  static std::string Path(int picture) { return "Assets/disc" + std::to_string(picture) + ".png"; }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

const Content& SharedContent() {
  static const Content content;
  return content;
}

// The reference scene in an engine: the sprites at the bare loop's places, the texts on the canvas.
struct ReferenceScene {
  ReferenceScene() : engine(orvo::engine::EngineOptions{SharedContent().root(), {}}) {
    orvo::engine::Scene& scene = engine.scenes().CreateScene("Reference");
    orvo::engine::GameObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<orvo::engine::Camera>().orthographicSize = kOrthographicSize;
    const std::vector<Place> places = Places();
    for (int i = 0; i < kSprites; ++i) {
      orvo::engine::GameObject& object = scene.CreateObject("Sprite " + std::to_string(i));
      // The centre, in units of 64 output pixels from the centre of the output, y up.
      const float x = (static_cast<float>(places[static_cast<std::size_t>(i)].x) + 32 - kWidth / 2.0f) / 64;
      const float y = (kHeight / 2.0f - static_cast<float>(places[static_cast<std::size_t>(i)].y) - 32) / 64;
      object.transform().SetPosition({x, y, 0});
      auto& sprite = object.AddComponent<orvo::engine::SpriteRenderer>();
      sprite.sprite = Content::Path(i % kPictures);
      sprite.sortingOrder = i;
    }
    orvo::engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<orvo::engine::Canvas>();
    for (int i = 0; i < kTexts; ++i) {
      orvo::engine::GameObject& label = canvas.CreateChild("Text " + std::to_string(i));
      label.transform().SetPosition({0, 500 - 50.0f * static_cast<float>(i), 0});
      auto& text = label.AddComponent<orvo::engine::Text>();
      text.text = TextOf(i);
      text.fontSize = 30;
      text.color = {1, 0.95f, 0.8f, 1};
      text.size = {1800, 50};
    }
  }
  orvo::engine::Engine engine;
};

// The bare loop's pictures and texts, as SDL surfaces ready to blit.
struct BareBlits {
  BareBlits() {
    TTF_Init();
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    for (int p = 0; p < kPictures; ++p) {
      SDL_Surface* loaded = IMG_Load((SharedContent().root() / Content::Path(p)).string().c_str());
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
      pictures.push_back(converted);
    }
    TTF_Font* font = TTF_OpenFont(orvo::render::kDefaultFont.string().c_str(), 20);
    for (int i = 0; i < kTexts; ++i) {
      SDL_Surface* text = TTF_RenderUTF8_Blended(font, TextOf(i).c_str(), {255, 255, 255, 255});
      SDL_SetSurfaceColorMod(text, 255, 242, 204);
      texts.push_back(text);
    }
    TTF_CloseFont(font);
    places = Places();
  }
  ~BareBlits() {
    for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
    for (SDL_Surface* s : texts) SDL_FreeSurface(s);
    SDL_FreeSurface(target);
    TTF_Quit();
  }
  void Frame() {
    SDL_FillRect(target, nullptr, 0);
    for (int i = 0; i < kSprites; ++i) {
      SDL_Rect at{places[static_cast<std::size_t>(i)].x, places[static_cast<std::size_t>(i)].y, kSpritePixels,
                  kSpritePixels};
      SDL_BlitSurface(pictures[static_cast<std::size_t>(i % kPictures)], nullptr, target, &at);
    }
    for (int i = 0; i < kTexts; ++i) {
      SDL_Rect at{40, 27 + 33 * i, 0, 0};
      SDL_BlitSurface(texts[static_cast<std::size_t>(i)], nullptr, target, &at);
    }
  }

  SDL_Surface* target = nullptr;
  std::vector<SDL_Surface*> pictures;
  std::vector<SDL_Surface*> texts;
  std::vector<Place> places;
};

double SecondsOf(BareBlits& bare, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) bare.Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void SetFps(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BareBlits(benchmark::State& state) {
  BareBlits bare;
  for (auto _ : state) {
    bare.Frame();
    benchmark::ClobberMemory();
  }
  SetFps(state);
}
BENCHMARK(BM_BareBlits)->Unit(benchmark::kMillisecond)->UseRealTime();

void Offscreen(benchmark::State& state, bool keepTexts) {
  ReferenceScene scene;
  orvo::render::RenderSettings settings;
  settings.keepTexts = keepTexts;
  orvo::render::OffscreenRenderer renderer(scene.engine, settings, kWidth, kHeight);
  renderer.Draw();  // pictures and texts in
  // The floor, frame for frame beside the renderer's, so a busy machine slows both alike.
  BareBlits bare;
  bare.Frame();
  double drawing = 0, floor = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.Draw();
    drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    floor += SecondsOf(bare, 1);
    state.ResumeTiming();
  }
  SetFps(state);
  state.counters["vs_bare"] = drawing > 0 ? floor / drawing : 0;
}
void BM_Offscreen(benchmark::State& state) { Offscreen(state, true); }
void BM_OffscreenNoTextKeep(benchmark::State& state) { Offscreen(state, false); }
BENCHMARK(BM_Offscreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OffscreenNoTextKeep)->Unit(benchmark::kMillisecond)->UseRealTime();

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Frames in a window: draw and present, no waiting for the vertical blank.
void BM_Window(benchmark::State& state, const std::string& driver, bool batching) {
  if (!HasDisplay()) {
    state.SkipWithError("no display (run it under xvfb-run)");
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, batching ? "1" : "0");
  ReferenceScene scene;
  scene.engine.application().SetVSyncCount(0);
  orvo::render::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.driver = driver;
  try {
    orvo::render::Window window(scene.engine, settings);
    state.SetLabel(window.rendererName() + (window.accelerated() ? ", accelerated" : ", software") +
                   (batching ? ", batching" : ", no batching"));
    window.Draw();
    for (auto _ : state) {
      window.HandleEvents();
      window.Draw();
    }
    SetFps(state);
  } catch (const orvo::render::WindowError& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK_CAPTURE(BM_Window, opengl, "opengl", true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Window, opengl_unbatched, "opengl", false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Window, software, "software", true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sample game's room in a window: the game logic's share of a frame.
void BM_SampleGameWindow(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display (run it under xvfb-run)");
    return;
  }
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  const fs::path data = fs::temp_directory_path() / ("orvo-render-bench-data-" + std::to_string(::getpid()));
  {
    orvo::GameSession session({fs::path(ORVO_SOURCE_DIR) / "content/demo", data, {}, 0, {}});
    orvo::render::RenderSettings render;
    render.sortingLayers = session.game().sortingLayers;
    orvo::render::WindowSettings settings{"Orvo Demo", kWidth, kHeight, render, ""};
    orvo::render::Window window(session.engine(), settings);
    session.engine().application().SetVSyncCount(0);
    session.Start();
    for (int i = 0; i < 120; ++i) session.RunFrames(1, 1.0f / 60);  // the room open, its fade done
    double logic = 0, total = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      window.HandleEvents();
      session.engine().Tick(1.0f / 60);
      const auto ticked = std::chrono::steady_clock::now();
      window.Draw();
      const auto drawn = std::chrono::steady_clock::now();
      logic += std::chrono::duration<double>(ticked - start).count();
      total += std::chrono::duration<double>(drawn - start).count();
    }
    state.SetLabel(window.rendererName());
    state.counters["logic_share"] = total > 0 ? logic / total : 0;
    state.counters["logic_ms"] = 1000 * logic / static_cast<double>(state.iterations());
    SetFps(state);
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
}
BENCHMARK(BM_SampleGameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {
// The renderer's own work apart from SDL: what the frame shows, in order.
void BM_DrawListOnly(benchmark::State& state) {
  ReferenceScene scene;
  orvo::render::DrawList list;
  for (auto _ : state) benchmark::DoNotOptimize(list.Collect(scene.engine).size());
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
