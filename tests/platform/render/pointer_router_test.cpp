/*
 * Feeds hand-made SDL mouse and touch events to a PointerRouter and checks which presses and
 * clicks come out of the engine's input. Stage maps window points to the game's screen through a
 * Letterbox; a Probe on the button and a background listener write to one shared journal. Tests
 * compare that journal as a whole, so order and unwanted extra entries count too.
 */
#include "platform/render/pointer_router.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"

namespace orvo::render {
namespace {

class Probe : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
 public:
  Probe(engine::GameObject& owner, std::vector<std::string>& journal) : Component(owner), journal_(journal) {}
  void OnPointerDown(const engine::PointerEventData& data) override { Note("down", data); }
  void OnPointerClick(const engine::PointerEventData& data) override { Note("click", data); }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  // Rounds to whole pixels, so small float errors in the window-to-screen mapping do not upset the
  // text comparison.
  void Note(const char* what, const engine::PointerEventData& data) {
    journal_.push_back(std::string(what) + " " + std::to_string(std::lround(data.screenPosition.x)) + "," +
                       std::to_string(std::lround(data.screenPosition.y)));
  }
  std::vector<std::string>& journal_;
};

// A 1920 x 1080 game with a 2 x 2 button at the centre, in a 1024 x 768 window.
struct Stage {
  Stage() {
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::Physics2DRaycaster>();
    engine::GameObject& button = scene.CreateObject("Button");
    button.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
    button.AddComponent<Probe>(journal);
    // The listener holds `this`, so a Stage must stay where it was built and not be copied or
    // moved.
    engine.input().backgroundPressed.Add([this](const engine::PointerEventData&) { journal.push_back("background"); });
  }
  void Send(const SDL_Event& event) { router.Handle(event, box); }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    Send(event);
  }
  // SDL gives touch positions as fractions of the window: 0.5, 0.5 is the same point as mouse 512,
  // 384.
  void Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.fingerId = finger;
    Send(event);
  }

  // Declared before the engine so that it is destroyed after it, since the probe and the listener
  // refer to it. The scene, router and box below are initialised from the engine and must follow
  // it.
  std::vector<std::string> journal;
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Window");
  PointerRouter router{engine.input()};
  // The scale is 1024 / 1920, so the game is 576 high and leaves bars of 96 above and below;
  // window y 96 to 672 is game.
  Letterbox box = Letterbox::Fit(engine.application().screen(), 1024, 768);
};

TEST(PointerRouter, TheLeftButtonPressesAtTheScreenPointUnderIt) {
  Stage s;
  s.Mouse(SDL_MOUSEBUTTONDOWN, 512, 384);
  s.Mouse(SDL_MOUSEBUTTONUP, 512, 384);
  // Below the centre of the window is below the centre of the screen, whose y goes up.
  s.Mouse(SDL_MOUSEBUTTONDOWN, 512, 600);
  s.Mouse(SDL_MOUSEBUTTONUP, 512, 600);
  EXPECT_EQ(s.journal, (std::vector<std::string>{"down 960,540", "click 960,540", "background"}));
  const auto* last = s.engine.input().pressed().Get();
  EXPECT_EQ(last, nullptr);
}

TEST(PointerRouter, TouchesPressLikeTheMouseAndSdlsMouseCopiesOfThemAreLeftOut) {
  Stage s;
  s.Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  s.Mouse(SDL_MOUSEBUTTONDOWN, 512, 384, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  // x 0.1 is about window x 102, inside the game, so it is not a bar that keeps this finger out of
  // the journal.
  s.Finger(SDL_FINGERDOWN, 0.1f, 0.5f, 2);  // a second finger meanwhile: one pointer at a time
  s.Mouse(SDL_MOUSEBUTTONUP, 512, 384, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  s.Finger(SDL_FINGERUP, 0.1f, 0.5f, 2);
  s.Finger(SDL_FINGERUP, 0.5f, 0.5f);
  EXPECT_EQ(s.journal, (std::vector<std::string>{"down 960,540", "click 960,540"}));
}

TEST(PointerRouter, PressesOnTheBarsAndOtherButtonsAreNoPresses) {
  Stage s;
  s.Mouse(SDL_MOUSEBUTTONDOWN, 512, 40);  // the bar above the game
  s.Mouse(SDL_MOUSEBUTTONUP, 512, 384);
  s.Mouse(SDL_MOUSEBUTTONDOWN, 512, 384, SDL_BUTTON_RIGHT);
  s.Mouse(SDL_MOUSEBUTTONUP, 512, 384, SDL_BUTTON_RIGHT);
  // Not even "background" is noted, so a press on a bar differs from one in the game that misses
  // the button.
  EXPECT_TRUE(s.journal.empty());
  // Pressed in the game and released on a bar: released at the edge, so no click.
  s.Mouse(SDL_MOUSEBUTTONDOWN, 512, 384);
  s.Mouse(SDL_MOUSEBUTTONUP, 512, 760);
  EXPECT_EQ(s.journal, (std::vector<std::string>{"down 960,540"}));
}

}  // namespace
}  // namespace orvo::render
