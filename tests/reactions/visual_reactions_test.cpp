/*
 * Runs visual reactions in a small room and checks what they leave behind. VisualScene puts a JSON
 * list of reactions into the button's operation, VisualRoom loads the scene, Press starts the run,
 * and Seconds or Frames moves time on. The tables pair such a list with the Looks expected
 * afterwards, and ExpectLooks compares those with the live components. The captured log tells when
 * the run ended and when a following DebugReaction got its turn, so the capture has to exist
 * before the press. Each table case builds its own room, so no tween, trigger or fader state
 * passes from one to the next.
 */
#include "reactions/sprite_reactions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/screen_fade.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/video_player.h"
#include "platform/log/log.h"
#include "platform/skeletal/skeleton_components.h"
#include "reactions/animation_reactions.h"
#include "reactions/effect_reactions.h"
#include "reactions/screen_fade_reactions.h"
#include "reactions/visual_room.h"
#include "state/remember_views.h"

namespace orvo {
namespace {

using engine::Color;
using engine::RigidbodyType2D;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::Logged;
using test::VisualRoom;
using test::VisualScene;

// What one object of the room looks like after a run; only what is given is checked.
struct Looks {
  // The path below `Room`, so a child is written with its parent, as in `Shelf/Book`.
  std::string object;
  // The empty initializers let a case name just the members it cares about. Designated
  // initializers have to follow the order of declaration, so moving a member here breaks the cases
  // that list it beside others, such as `.emitting`, `.paused`, `.hasParticles`.
  std::optional<float> alpha = {};  // of its sprite renderer, or of its rich text
  std::optional<Color> colour = {};
  // Read from the sprite's material and separate from `alpha`: the shader effect brings it to 0.75
  // while the sprite's own alpha stays 1.
  std::optional<float> fadeAmount = {};
  std::optional<bool> drawn = {};  // its sprite renderer enabled
  // The object's own flag, which does not tell whether a parent is switched off.
  std::optional<bool> active = {};
  std::optional<std::string> state = {};  // its animator's first layer
  std::optional<bool> locked = {};        // the animator's Bool "Locked"
  std::optional<float> speed = {};        // the animator's
  std::optional<bool> animating = {};     // the animator enabled
  std::optional<bool> emitting = {};      // its particle system
  std::optional<bool> paused = {};
  // Separate from `emitting`, because a stopped system emits no more while the particles already
  // born live on.
  std::optional<bool> hasParticles = {};
  std::optional<bool> playing = {};  // its video player
  // The playback speed, which is what Pause and Resume change. A paused video has `playing` true
  // and `playback` 0; after Stop `playing` is false.
  std::optional<float> playback = {};
  std::optional<std::string> hat = {};  // the picture its skeleton's "hat" slot shows
  std::optional<Vector2> velocity = {};
  std::optional<RigidbodyType2D> bodyType = {};
  std::optional<float> covered = {};  // its screen fade's opacity
  std::optional<std::string> picture = {};  // its screen fade's
};

// Looks up the object by path and compares the members that hold a value. A case may give only
// members whose component the object has, since each is read straight from that component.
void ExpectLooks(const VisualRoom& room, const Looks& looks) {
  SCOPED_TRACE(looks.object);
  const engine::GameObject* found = room.scene.Find("Room/" + looks.object);
  // Leaves this function alone, not the calling test, so the remaining looks of the case are still
  // checked.
  ASSERT_NE(found, nullptr);
  const engine::GameObject& o = *found;
  const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
  const auto* text = o.GetComponent<engine::RichText>();
  if (looks.alpha) {
    // The sprite renderer comes first and the rich text is the fallback, so one member serves
    // lamps and titles alike. The tolerance absorbs the rounding of a tween's last float step.
    EXPECT_NEAR(sprite ? sprite->color.a : text->color.a, *looks.alpha, 1e-4f) << "alpha";
  }
  if (looks.colour) {
    // Channel by channel, so a failure shows which one is off.
    EXPECT_NEAR(sprite->color.r, looks.colour->r, 1e-4f);
    EXPECT_NEAR(sprite->color.g, looks.colour->g, 1e-4f);
    EXPECT_NEAR(sprite->color.b, looks.colour->b, 1e-4f);
    EXPECT_NEAR(sprite->color.a, looks.colour->a, 1e-4f);
  }
  if (looks.fadeAmount) {
    EXPECT_NEAR(sprite->material.GetFloat("_FadeAmount"), *looks.fadeAmount, 1e-4f);
  }
  if (looks.drawn) {
    // The renderer's switch and not the object's: a hidden sprite can sit on an object that is
    // still active.
    EXPECT_EQ(sprite->enabled(), *looks.drawn) << "drawn";
  }
  if (looks.active) {
    EXPECT_EQ(o.activeSelf(), *looks.active) << "active";
  }
  const auto* animator = o.GetComponent<engine::Animator>();
  if (looks.state) {
    // Asks whether the first layer is in the named state, since a state is tested by name and not
    // read out as one.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(*looks.state)) << "in " << *looks.state;
  }
  if (looks.locked) {
    EXPECT_EQ(animator->GetBool("Locked"), *looks.locked);
  }
  if (looks.speed) {
    EXPECT_NEAR(animator->speed, *looks.speed, 1e-4f);
  }
  if (looks.animating) {
    EXPECT_EQ(animator->enabled(), *looks.animating);
  }
  const auto* particles = o.GetComponent<engine::ParticleSystem>();
  if (looks.emitting) {
    EXPECT_EQ(particles->isEmitting(), *looks.emitting) << "emitting";
  }
  if (looks.paused) {
    EXPECT_EQ(particles->isPaused(), *looks.paused) << "paused";
  }
  if (looks.hasParticles) {
    // Checks that some are alive or none, because the exact count depends on emission details that
    // the cases do not fix; a failure prints the count.
    EXPECT_EQ(particles->particleCount() > 0, *looks.hasParticles) << particles->particleCount() << " alive";
  }
  const auto* video = o.GetComponent<engine::VideoPlayer>();
  if (looks.playing) {
    EXPECT_EQ(video->isPlaying(), *looks.playing) << "playing";
  }
  if (looks.playback) {
    EXPECT_NEAR(video->playbackSpeed, *looks.playback, 1e-4f);
  }
  if (looks.hat) {
    // An attachment is compared by its picture's path, which shows that the skin reached the slot
    // and not merely that its name was stored.
    EXPECT_EQ(o.GetComponent<skeletal::SkeletonAnimation>()->skeleton().Attachment("hat"), *looks.hat);
  }
  const auto* body = o.GetComponent<engine::Rigidbody2D>();
  if (looks.velocity) {
    EXPECT_NEAR(body->velocity().x, looks.velocity->x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, looks.velocity->y, 1e-4f);
  }
  if (looks.bodyType) {
    EXPECT_EQ(body->bodyType, *looks.bodyType);
  }
  const auto* fade = o.GetComponent<engine::ScreenFade>();
  if (looks.covered) {
    EXPECT_NEAR(fade->opacity(), *looks.covered, 1e-4f);
  }
  if (looks.picture) {
    EXPECT_EQ(fade->sprite, *looks.picture);
  }
}

// The main table: one press, a stretch of time, then the state of the room. Beyond the end values
// it checks that the run logged no error and came to its end within that time.
TEST(VisualReactions, EachEndsWhereItsFieldsSay) {
  struct Case {
    std::string reactions;  // a JSON list
    // 0 means the looks are taken straight after the press, which shows that the reaction acts
    // inside the click. The tween cases give exactly the tween's length, so they also show that it
    // is done by then.
    float seconds;          // run after the press
    std::vector<Looks> after;
  };
  // Equal to the `[1, 0.5, 0, 0.5]` written in the JSON. The group case writes `#FF800080`
  // instead, where 80 is 128 of 255, about 0.502 and not 0.5; that is too far off for the 1e-4
  // tolerance, hence its fractions over 255.
  const Color orange{1, 0.5f, 0, 0.5f};
  // Some rows settle which field wins. With `enable` and `disable` both true, the
  // ComponentReaction switches off; for SceneObjectReaction `enable` false is enough, even with
  // `disable` false. SpriteFadeV2 brings Hills in alongside Sea only with `interpolate`; without
  // it Hills is still at 0 when Sea is gone. The push along a direction of length 2 by 3 gives a
  // speed of 6, and without a direction a push of 2 goes up. The two colour fades need a full
  // second, because the first waits by default: 0.5 + 0.5.
  const Case cases[] = {
      // Fades and tints.
      {R"([{"type": "SpriteFadeReaction", "spriteFadeOut": {"object": "Room/Sea"}, "spriteFadeIn": {"object": "Room/Lamp"},
            "fadeTime": 0.5}])",
       0.5f, {{.object = "Sea", .alpha = 0}, {.object = "Lamp", .alpha = 1}}},
      {R"([{"type": "SpriteFadeV2Reaction", "target": {"object": "Room/Sea"}, "newFade": {"object": "Room/Hills"},
            "time": 0.5, "interpolate": true}])",
       0.5f, {{.object = "Sea", .alpha = 0}, {.object = "Hills", .alpha = 1}}},
      {R"([{"type": "SpriteFadeV2Reaction", "target": {"object": "Room/Sea"}, "newFade": {"object": "Room/Hills"},
            "time": 0.5}])",
       0.5f, {{.object = "Sea", .alpha = 0}, {.object = "Hills", .alpha = 0}}},
      {R"([{"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Sea"}, "colorToChange": [1, 0.5, 0, 0.5],
            "time": 0.5}])",
       0.5f, {{.object = "Sea", .colour = orange}}},
      // No time: the colour is there after the next frame.
      {R"([{"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Sea"}, "colorToChange": [1, 0.5, 0, 0.5]}])",
       1.0f / 60, {{.object = "Sea", .colour = orange}}},
      // Every drawn sprite of the group, the parent's too; not the inactive one.
      {R"([{"type": "SpriteGroupColorReaction", "parentObject": {"object": "Room/Shelf"}, "colorToChange": "#FF800080",
            "time": 0.5}])",
       0.5f,
       {{.object = "Shelf", .colour = Color{1, 128.0f / 255, 0, 128.0f / 255}},
        {.object = "Shelf/Book", .colour = Color{1, 128.0f / 255, 0, 128.0f / 255}},
        {.object = "Shelf/Dust", .colour = Color{1, 1, 1, 1}}}},
      {R"([{"type": "SpriteGroupFadeReaction", "parentObjectToFadeOut": {"object": "Room/Shelf"},
            "parentObjectToFadeIn": {"object": "Room/Lamp"}, "fadeTime": 0.5}])",
       0.5f,
       {{.object = "Shelf", .alpha = 0}, {.object = "Shelf/Book", .alpha = 0}, {.object = "Shelf/Dust", .alpha = 1},
        {.object = "Lamp", .alpha = 1}}},
      {R"([{"type": "ShaderEffectReaction", "target": {"object": "Room/Sea"}, "value": 0.75, "time": 0.5}])", 0.5f,
       {{.object = "Sea", .alpha = 1, .fadeAmount = 0.75f}}},
      {R"([{"type": "RichTextReaction", "fadeOut": {"object": "Room/Title"}, "fadeIn": {"object": "Room/Subtitle"},
            "time": 0.5}])",
       0.5f, {{.object = "Title", .alpha = 0}, {.object = "Subtitle", .alpha = 1}}},
      // Switches.
      {R"([{"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}, "enable": false, "disable": true}])", 0,
       {{.object = "Sea", .drawn = false}}},
      {R"([{"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}, "enable": false},
           {"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}, "enable": true}])",
       0, {{.object = "Sea", .drawn = true}}},
      {R"([{"type": "SceneObjectReaction", "target": {"object": "Room/Sea"}, "enable": false, "disable": false}])", 0,
       {{.object = "Sea", .active = false}}},
      {R"([{"type": "SceneObjectReaction", "target": {"object": "Room/Tray"}, "useCurrentCollisionListFromTarget": true,
            "enable": false}])",
       0, {{.object = "Tray", .active = true}, {.object = "Tile1", .active = false}, {.object = "Tile2", .active = false}}},
      {R"([{"type": "ComponentReaction", "target": {"object": "Room/Door"}, "animator": true, "enable": true,
            "disable": true}])",
       0, {{.object = "Door", .animating = false}}},
      {R"([{"type": "ComponentReaction", "target": {"object": "Room/Door"}, "animator": true, "disable": true},
           {"type": "ComponentReaction", "target": {"object": "Room/Door"}, "animator": true, "enable": true}])",
       0, {{.object = "Door", .animating = true}}},
      // Without `animator` it touches nothing.
      {R"([{"type": "ComponentReaction", "target": {"object": "Room/Door"}, "disable": true}])", 0,
       {{.object = "Door", .animating = true}}},
      // Animators.
      {R"([{"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open"}])", 0.1f,
       {{.object = "Door", .state = "Opened", .locked = true}}},
      {R"([{"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Locked",
            "isTrigger": false, "isBool": true, "boolValue": false}])",
       0, {{.object = "Door", .state = "Closed", .locked = false}}},
      {R"([{"type": "AnimationReaction", "target": {"object": "Room/Clock"}, "actionType": "Pause",
            "pauseResumeTime": 0.5}])",
       0.5f, {{.object = "Clock", .speed = 0}}},
      {R"([{"type": "AnimationReaction", "target": {"object": "Room/Clock"}, "actionType": "Resume",
            "pauseResumeTime": 0.5}])",
       0.5f, {{.object = "Clock", .speed = 1}}},
      // Particles, with the systems of the children.
      {R"([{"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}}])", 1,
       {{.object = "Fire", .emitting = true, .paused = false, .hasParticles = true},
        {.object = "Fire/Embers", .emitting = true, .hasParticles = true}}},
      {R"([{"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}},
           {"type": "DelayReaction", "delaySeconds": 0.5},
           {"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}, "whatToDo": "Stop"}])",
       0.6f, {{.object = "Fire", .emitting = false, .hasParticles = true}, {.object = "Fire/Embers", .emitting = false}}},
      {R"([{"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}},
           {"type": "DelayReaction", "delaySeconds": 0.5},
           {"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}, "whatToDo": "Pause"}])",
       0.6f, {{.object = "Fire", .paused = true, .hasParticles = true}}},
      {R"([{"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}, "whatToDo": "Simulate",
            "simulateTime": 1}])",
       0, {{.object = "Fire", .paused = true, .hasParticles = true}, {.object = "Fire/Embers", .hasParticles = true}}},
      {R"([{"type": "ParticleReaction", "whatToDo": "Start"}])", 0.5f,
       {{.object = "Fire", .emitting = false, .hasParticles = false}}},
      // Videos.
      {R"([{"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Play"}])", 0.5f,
       {{.object = "Tv", .playing = true, .playback = 1}}},
      {R"([{"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Play"},
           {"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Pause", "pauseResumeTime": 0.5}])",
       0.5f, {{.object = "Tv", .playing = true, .playback = 0}}},
      {R"([{"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Play"},
           {"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Resume", "pauseResumeTime": 0.5}])",
       0.5f, {{.object = "Tv", .playing = true, .playback = 1}}},
      {R"([{"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Play"},
           {"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Stop"}])",
       0.5f, {{.object = "Tv", .playing = false}}},
      // A skin, shown whole at once.
      {R"([{"type": "ChangeSkinReaction", "target": {"object": "Room/Guard"}, "skinName": "Winter"}])", 0,
       {{.object = "Guard", .hat = "Assets/Game/Guard/fur-hat.png"}}},
      // Physics, on the next fixed step.
      {R"([{"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "forceToAdd": 3,
            "forceDirection": {"object": "Room/Push"}, "forceMode": "Impulse"}])",
       1.0f / 60, {{.object = "Box", .velocity = Vector2{6, 0}}}},
      {R"([{"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "forceToAdd": 2, "forceMode": "Impulse",
            "relativeForce": false}])",
       1.0f / 60, {{.object = "Box", .velocity = Vector2{0, 2}}}},
      {R"([{"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "reactionType": "ChangeBodyType",
            "bodyType": "Kinematic"}])",
       0, {{.object = "Box", .bodyType = RigidbodyType2D::Kinematic}}},
      {R"([{"type": "PhysicsReaction", "target": {"object": "Room/Tray"}, "useTargetCollisionListAsTarget": true,
            "forceToAdd": 1, "forceMode": "Impulse"}])",
       1.0f / 60,
       {{.object = "Tile1", .velocity = Vector2{0, 1}}, {.object = "Tile2", .velocity = Vector2{0, 1}},
        {.object = "Tray", .velocity = Vector2{0, 0}}}},
      // The screen.
      {R"([{"type": "FadeToColorReaction", "time": 0.5, "targetColor": [0, 0, 0, 1]}])", 0.5f,
       {{.object = "Screen", .covered = 1, .picture = ""}}},
      {R"([{"type": "FadeToColorReaction", "time": 0.5, "targetColor": [0, 0, 0, 1]},
           {"type": "FadeToColorReaction", "time": 0.5, "targetColor": [0, 0, 0, 0]}])",
       1, {{.object = "Screen", .covered = 0}}},
      {R"([{"type": "FadeToImageReaction", "time": 0.5, "targetSprite": "Assets/Game/cover.png",
            "targetColor": [1, 1, 1, 1]}])",
       0.5f, {{.object = "Screen", .covered = 1, .picture = "Assets/Game/cover.png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reactions);
    VisualRoom room(VisualScene(c.reactions));
    // In place before the press, or the END REACTION line of a run that finishes within the click
    // would be missed.
    const log::CaptureSink captured;
    room.Press();
    room.Seconds(c.seconds);
    for (const Looks& looks : c.after) ExpectLooks(room, looks);
    // A reaction that failed could still leave some of the looks right, so errors and exceptions
    // are counted as well.
    EXPECT_EQ(captured.Count(log::Level::Error) + captured.Count(log::Level::Exception), 0u);
    // The run's end is not the tween's end: a reaction that does not wait lets the run finish in
    // the click while its fade goes on.
    EXPECT_TRUE(Logged(captured, "END REACTION `Room`-`Button`-`press`.")) << "the run is over";
  }
}

// The collection goes on at once, or after the fade, as each reaction's wait says.
TEST(VisualReactions, TheNextReactionWaitsForTheTweenOnlyWhenAskedTo) {
  struct Case {
    // The wait field has two spellings, `waitTillFinish` for most reactions and `waitUntilFinish`
    // for the screen fades, so the placeholder stands for the value and the key stays written out.
    std::string reaction;  // WAIT stands for true or false
    // The same with and without waiting, since the wait decides when the next reaction starts and
    // not what the tween does.
    Looks end;             // once the half second is over
  };
  const Case cases[] = {
      {R"({"type": "SpriteFadeReaction", "spriteFadeOut": {"object": "Room/Sea"}, "fadeTime": 0.5, "waitTillFinish": WAIT})",
       {.object = "Sea", .alpha = 0}},
      {R"({"type": "SpriteFadeV2Reaction", "target": {"object": "Room/Sea"}, "newFade": {"object": "Room/Hills"},
           "time": 0.5, "waitTillFinish": WAIT})",
       {.object = "Sea", .alpha = 0}},
      {R"({"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Sea"}, "colorToChange": [0, 0, 0, 1],
           "time": 0.5, "waitTillFinish": WAIT})",
       {.object = "Sea", .colour = Color{0, 0, 0, 1}}},
      {R"({"type": "SpriteGroupColorReaction", "parentObject": {"object": "Room/Shelf"}, "colorToChange": [0, 0, 0, 1],
           "time": 0.5, "waitTillFinish": WAIT})",
       {.object = "Shelf/Book", .colour = Color{0, 0, 0, 1}}},
      {R"({"type": "SpriteGroupFadeReaction", "parentObjectToFadeOut": {"object": "Room/Shelf"}, "fadeTime": 0.5,
           "waitTillFinish": WAIT})",
       {.object = "Shelf", .alpha = 0}},
      {R"({"type": "ShaderEffectReaction", "target": {"object": "Room/Sea"}, "time": 0.5, "waitTillFinish": WAIT})",
       {.object = "Sea", .fadeAmount = 1}},
      {R"({"type": "RichTextReaction", "fadeOut": {"object": "Room/Title"}, "time": 0.5, "waitTillFinish": WAIT})",
       {.object = "Title", .alpha = 0}},
      {R"({"type": "FadeToColorReaction", "time": 0.5, "waitUntilFinish": WAIT})", {.object = "Screen", .covered = 1}},
      {R"({"type": "FadeToImageReaction", "time": 0.5, "targetSprite": "Assets/Game/cover.png", "waitUntilFinish": WAIT})",
       {.object = "Screen", .covered = 1}},
  };
  for (const Case& c : cases) {
    // Both values are written out, so neither half of the test leans on a default, which differs
    // between the reactions.
    for (const bool wait : {true, false}) {
      const std::string reaction = test::WithWait(c.reaction, wait);
      SCOPED_TRACE(reaction);
      VisualRoom room(VisualScene("[" + reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
      const log::CaptureSink captured;
      room.Press();
      // No frame has passed yet. Without waiting the DebugReaction has already logged; with
      // waiting it must still be held back.
      EXPECT_EQ(Logged(captured, "next"), !wait) << "at once";
      // One step short of the half second. A waiting reaction that let go early, for instance as
      // soon as the tween was nearly done, would be caught here.
      room.Seconds(0.5f - VisualRoom::kStep);
      EXPECT_EQ(Logged(captured, "next"), !wait) << "a frame before the end";
      room.Frames(1);
      // True for both values: the waiting run goes on in the very frame that completes the tween,
      // with no extra frame between them.
      EXPECT_TRUE(Logged(captured, "next")) << "at the end";
      ExpectLooks(room, c.end);
    }
  }
}

// The hold here comes from `delay` and not from a tween. Opening the door or ending tweens takes
// no time of its own, yet the next reaction starts only when the delay is over.
TEST(VisualReactions, ReactionsThatFinishAfterADelayHoldTheNextOneThatLong) {
  for (const char* reaction :
       {R"({"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open", "delay": 0.5})",
        R"({"type": "KillTweenerReaction", "target": {"object": "Room/Door"}, "delay": 0.5})"}) {
    SCOPED_TRACE(reaction);
    VisualRoom room(VisualScene(std::string("[") + reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
    const log::CaptureSink captured;
    room.Press();
    room.Seconds(0.5f - VisualRoom::kStep);
    // Still silent one step before the half second; the next frame brings the line.
    EXPECT_FALSE(Logged(captured, "next"));
    room.Frames(1);
    EXPECT_TRUE(Logged(captured, "next"));
  }
  // The others finish in the click.
  for (const char* reaction :
       {R"({"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}})",
        R"({"type": "SceneObjectReaction", "target": {"object": "Room/Sea"}})",
        R"({"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}})",
        R"({"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Pause", "pauseResumeTime": 1})",
        R"({"type": "ChangeSkinReaction", "target": {"object": "Room/Guard"}, "skinName": "Winter"})",
        R"({"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "forceToAdd": 1})"}) {
    SCOPED_TRACE(reaction);
    VisualRoom room(VisualScene(std::string("[") + reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
    const log::CaptureSink captured;
    room.Press();
    // No frame is stepped between the press and this check. The video row has a `pauseResumeTime`
    // of 1 and passes all the same, so the slowing of the playback does not hold the run.
    EXPECT_TRUE(Logged(captured, "next"));
  }
}

// A stop with revert rewinds the tweens a reaction keeps; the shader's fade keeps none and goes on.
TEST(VisualReactions, StopAndRevertRewindsTheKeptTweens) {
  // The two looks are of the same object, before the run and after a completed one; `kept` picks
  // which of them has to be found after the stop.
  struct Case {
    std::string reaction;
    Looks start;
    Looks end;
    // Whether the reaction puts its tweens into its `tweens` list. A stop can rewind only what it
    // finds there.
    bool kept;
  };
  const Case cases[] = {
      {R"({"type": "SpriteFadeReaction", "spriteFadeOut": {"object": "Room/Sea"}, "spriteFadeIn": {"object": "Room/Lamp"},
           "fadeTime": 1, "waitTillFinish": true})",
       {.object = "Lamp", .alpha = 0}, {.object = "Lamp", .alpha = 1}, true},
      {R"({"type": "SpriteFadeV2Reaction", "target": {"object": "Room/Sea"}, "newFade": {"object": "Room/Hills"},
           "time": 1, "interpolate": true, "waitTillFinish": true})",
       {.object = "Hills", .alpha = 0}, {.object = "Hills", .alpha = 1}, true},
      {R"({"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Sea"}, "colorToChange": [0, 0, 0, 1],
           "time": 1, "waitTillFinish": true})",
       {.object = "Sea", .colour = Color{1, 1, 1, 1}}, {.object = "Sea", .colour = Color{0, 0, 0, 1}}, true},
      {R"({"type": "SpriteGroupColorReaction", "parentObject": {"object": "Room/Shelf"}, "colorToChange": [0, 0, 0, 1],
           "time": 1, "waitTillFinish": true})",
       {.object = "Shelf/Book", .colour = Color{1, 1, 1, 1}}, {.object = "Shelf/Book", .colour = Color{0, 0, 0, 1}}, true},
      {R"({"type": "SpriteGroupFadeReaction", "parentObjectToFadeOut": {"object": "Room/Shelf"}, "fadeTime": 1,
           "waitTillFinish": true})",
       {.object = "Shelf/Book", .alpha = 1}, {.object = "Shelf/Book", .alpha = 0}, true},
      {R"({"type": "RichTextReaction", "fadeOut": {"object": "Room/Title"}, "fadeIn": {"object": "Room/Subtitle"},
           "time": 1, "waitTillFinish": true})",
       {.object = "Subtitle", .alpha = 0}, {.object = "Subtitle", .alpha = 1}, true},
      {R"({"type": "ShaderEffectReaction", "target": {"object": "Room/Sea"}, "time": 1, "waitTillFinish": true})",
       {.object = "Sea", .fadeAmount = 0}, {.object = "Sea", .fadeAmount = 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    VisualRoom room(VisualScene("[" + c.reaction + "]"));
    room.Press();
    // Halfway through the one-second tween, so the object is at neither end and a stop that merely
    // froze it would match neither look.
    room.Seconds(0.5f);
    room.collection().StopAndRevert(*room.button);
    // Holds for both kinds: the stop clears the list of a reaction that kept tweens, and the
    // shader effect's is empty anyway.
    EXPECT_TRUE(room.collection().reactions[0]->tweens.empty());
    // Longer than the half second that was left. A kept tween that had survived the stop would
    // reach its end and betray itself, while the shader's has time to arrive at 1.
    room.Seconds(1);
    ExpectLooks(room, c.kept ? c.start : c.end);
  }
}

// The timeline: the first press at 0 s would withdraw the trigger at 0.5 s, the second at 0.3 s
// moves that to 0.8 s. The checks fall at 0.6 s and just after 0.8 s.
TEST(VisualReactions, AWithdrawnTriggerIsWithdrawnOnceAfterTheLastRun) {
  VisualRoom room(VisualScene(R"([{"type": "AnimationReaction", "target": {"object": "Room/Door"},
                                   "parameterName": "Open", "cleanTrigger": true, "cleanTriggerTime": 0.5}])"));
  auto& door = room.Get<engine::Animator>("Door");
  // In `Closed` the door would use up the trigger by opening, and a trigger that was used looks
  // the same as one that was withdrawn.
  door.Play("Opened");  // where nothing takes the trigger
  room.Frames(1);
  room.Press();
  room.Seconds(0.3f);
  room.Press();
  room.Seconds(0.3f);  // past the first run's half second
  // At 0.6 s the first withdrawal is overdue. That the trigger is still set shows the second run
  // took its place and did not add another.
  EXPECT_TRUE(door.GetBool("Open")) << "the first withdrawal was replaced";
  // One step beyond 0.8 s, so that rounding in the summed frame times cannot leave the withdrawal
  // just short of due.
  room.Seconds(0.2f + VisualRoom::kStep);
  EXPECT_FALSE(door.GetBool("Open")) << "half a second after the second run";
  // Set by hand and not through the reaction, so no new withdrawal is scheduled. If it vanished in
  // the next second, a leftover one from the two runs would be to blame.
  door.SetTrigger("Open");
  room.Seconds(1);
  EXPECT_TRUE(door.GetBool("Open")) << "withdrawn once only";
}

// The withdrawal is due half a second after the press and outlives the animator it was meant for,
// so it has to find out at that moment that the target is gone.
TEST(VisualReactions, AWithdrawalAfterItsAnimatorWentDoesNothing) {
  VisualRoom room(VisualScene(R"([{"type": "AnimationReaction", "target": {"object": "Room/Door"},
                                   "parameterName": "Open", "cleanTrigger": true, "cleanTriggerTime": 0.5}])"));
  room.Press();
  // After the press, so that the trigger has been set and the withdrawal is already scheduled.
  room.Object("Door").Destroy();
  const log::CaptureSink captured;
  // Takes the clock past the half second; stopping earlier would check nothing.
  room.Seconds(1);
  EXPECT_EQ(captured.Count(log::Level::Error) + captured.Count(log::Level::Exception), 0u);
}

// Every pause and resume shares one tween id: resuming B stops A's slow-down where it stands.
TEST(VisualReactions, AResumeOfAnotherAnimatorStopsAPauseStillRunning) {
  VisualRoom room(VisualScene(R"([
      {"type": "AnimationReaction", "target": {"object": "Room/Door"}, "actionType": "Pause", "pauseResumeTime": 1},
      {"type": "DelayReaction", "delaySeconds": 0.5},
      {"type": "AnimationReaction", "target": {"object": "Room/Clock"}, "actionType": "Resume", "pauseResumeTime": 1}])"));
  auto& door = room.Get<engine::Animator>("Door");
  auto& clock = room.Get<engine::Animator>("Clock");
  room.Press();
  // Half of the pause has run when the delay ends and the Clock's resume begins.
  room.Seconds(0.5f);
  const float stoppedAt = door.speed;
  // A quintic ease-in has covered 0.5 to the fifth power, about 0.03, at half time, so a speed
  // that falls from 1 to 0 still stands near 0.97.
  EXPECT_GT(stoppedAt, 0.5f) << "a quintic ease-in has hardly begun";
  EXPECT_LT(stoppedAt, 1.0f);
  room.Seconds(1.5f);
  // Two seconds have passed in all, twice the length of the pause. Had it gone on, the door's
  // speed would be 0 by now; it is where the resume left it.
  EXPECT_FLOAT_EQ(door.speed, stoppedAt);
  EXPECT_FLOAT_EQ(clock.speed, 1);
}

// The fade's promise is the fader's: it resolves when the fader says its fade is over, and a fade
// that another one completes early resolves then.
TEST(VisualReactions, AScreenFadeThatWaitsResolvesWhenTheFaderHasFinished) {
  VisualRoom room(VisualScene(R"([{"type": "FadeToColorReaction", "time": 2},
                                 {"type": "DebugReaction", "message": "next"}])"));
  const log::CaptureSink captured;
  room.Press();
  auto& reaction = room.reaction<FadeToColorReaction>();
  // `waitUntilFinish` is left at its default of true, so the run makes a promise. An assertion,
  // because the lines below read through it.
  ASSERT_TRUE(reaction.promise.has_value());
  // The run takes the fader from the room's services and keeps a reference to it, which lets the
  // reaction listen for the end.
  EXPECT_EQ(reaction.fader.Get(), room.fader);
  room.Seconds(1);
  // One of two seconds is over, so the promise must still be open for the next step to show what
  // closes it.
  EXPECT_EQ(reaction.promise->State(), PromiseState::Pending);
  // Another fade completes this one at once, with the fader's complaint.
  room.fader->FadeTo({0, 0, 0, 0}, 1);
  EXPECT_TRUE(captured.Contains(log::Level::Error, "Trying to fade two things. Will fade this second thing immediately."));
  // No frame lies between the second fade and this check: completing the first fade resolves the
  // promise inside the call, and the next reaction has its turn there too.
  EXPECT_EQ(reaction.promise->State(), PromiseState::Resolved);
  EXPECT_TRUE(Logged(captured, "next"));
  // The second fade is still under way. A listener left behind would hear its end as well and
  // answer for a run that is long over.
  EXPECT_EQ(room.fader->onFinished.size(), 0u) << "it stopped listening";
}

// A safety net for content that fades out and does not fade back: the player would otherwise be
// left with a covered screen.
TEST(VisualReactions, AFaderLeftCoveringTheScreenClearsItselfAfterTenSeconds) {
  VisualRoom room(VisualScene(R"([{"type": "FadeToColorReaction", "time": 0.5}])"));
  const log::CaptureSink captured;
  room.Press();
  room.Seconds(10);
  // Ten seconds after the press the cover is still whole. The clearing falls in the second between
  // the two checks, so the test does not pin its exact frame.
  EXPECT_FLOAT_EQ(room.Get<engine::ScreenFade>("Screen").opacity(), 1);
  room.Seconds(1);
  EXPECT_FLOAT_EQ(room.Get<engine::ScreenFade>("Screen").opacity(), 0);
  // Logged as a warning, since the fader has recovered, but the content that left it covered
  // should still be noticed.
  EXPECT_TRUE(captured.Contains(log::Level::Warning, "Forced to clear fader after 10s."));
}

TEST(VisualReactions, AnObjectThatRemembersItsStateIsSwitchedThroughItsView) {
  // On the tray itself, not its list's tiles: the remember view comes first.
  VisualRoom room(VisualScene(R"([{"type": "SceneObjectReaction", "target": {"object": "Room/Tray"},
                                   "useCurrentCollisionListFromTarget": true, "enable": false}])"));
  // Added in code after loading. The same reaction without this view, in the table above, leaves
  // the tray on and switches its two tiles off.
  auto& remember = room.Object("Tray").AddComponent<RememberSceneObjectView>();
  // Collects what the view announces, so that the number of calls can be checked as well as the
  // value.
  std::vector<std::optional<bool>> told;
  remember.onChangedByReaction.Add([&told](std::optional<bool> active) { told.push_back(active); });
  room.Press();
  EXPECT_FALSE(room.Object("Tray").activeSelf());
  // The tile keeps its state although `useCurrentCollisionListFromTarget` is set: with a view on
  // the target, the list is not gone through.
  EXPECT_TRUE(room.Object("Tile1").activeSelf());
  // Told once, with the new state. A second call would mean that the switch had been passed on
  // twice.
  EXPECT_THAT(told, ElementsAre(std::optional<bool>(false)));
}

// Neither reaction sets `saveState`, which is off by default for this type, and the view hears of
// both changes nevertheless.
TEST(VisualReactions, AnAnimatorThatRemembersHearsOfTheTriggerAndTheBoolSet) {
  VisualRoom room(VisualScene(R"([{"type": "AnimationReaction", "target": {"object": "Room/Door"},
                                   "parameterName": "Locked", "isBool": true, "boolValue": false, "isTrigger": false},
                                  {"type": "AnimationReaction", "target": {"object": "Room/Door"},
                                   "parameterName": "Open"}])"));
  auto& remember = room.Object("Door").AddComponent<RememberAnimatorView>();
  // One list for both events, so that their order can be compared and not just their presence.
  std::vector<std::string> heard;
  remember.onTriggerSet.Add([&heard](const std::string& name) { heard.push_back("trigger " + name); });
  remember.onBoolSet.Add([&heard](const std::string& name, bool value) {
    heard.push_back("bool " + name + (value ? " true" : " false"));
  });
  room.Press();
  // Both reactions act within the click, in the order of the collection, so no frame is needed
  // before this check. The Bool's value is part of the text, because false must be passed on just
  // as true is.
  EXPECT_THAT(heard, ElementsAre("bool Locked false", "trigger Open"));
}

}  // namespace
}  // namespace orvo
