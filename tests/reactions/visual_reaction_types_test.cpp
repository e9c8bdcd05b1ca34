// The visual and animation reactions as content writes them: their defaults, what each answers
// the reaction base, the content they refuse, the runs that fail and why, and their re-targeting.
#include "reactions/visual_reaction_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "content/load_error.h"
#include "framework/game_events.h"
#include "platform/log/log.h"
#include "reactions/animation_reactions.h"
#include "reactions/effect_reactions.h"
#include "reactions/screen_fade_reactions.h"
#include "reactions/sprite_reactions.h"
#include "reactions/switch_reactions.h"
#include "reactions/visual_room.h"
#include "state/remember_views.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;
using test::VisualRoom;
using test::VisualScene;

// The later checks pick reactions by their place in this list, so its order, the `answers` table
// and the indices given to `reaction<T>(n)` must move together. A reaction put in the middle
// shifts the numbers after it; adding at the end shifts none. Some types stand here more than
// once, with fields that change their answers.
TEST(VisualReactionTypes, DefaultsAndAnswersToTheReactionBase) {
  VisualRoom room(VisualScene(R"([
    {"type": "SpriteFadeReaction", "spriteFadeIn": {"object": "Room/Lamp"}},
    {"type": "SpriteFadeV2Reaction", "target": {"object": "Room/Sea"}, "newFade": {"object": "Room/Hills"}},
    {"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Sea"}},
    {"type": "SpriteGroupColorReaction", "parentObject": {"object": "Room/Shelf"}},
    {"type": "SpriteGroupFadeReaction", "parentObjectToFadeIn": {"object": "Room/Shelf"}},
    {"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}},
    {"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}, "saveState": false},
    {"type": "ShaderEffectReaction", "target": {"object": "Room/Sea"}},
    {"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open"},
    {"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open", "saveState": true},
    {"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open", "saveState": true,
     "isOkIfNotSaved": true},
    {"type": "ParticleReaction"},
    {"type": "RichTextReaction", "fadeIn": {"object": "Room/Title"}},
    {"type": "FadeToColorReaction"},
    {"type": "FadeToImageReaction", "targetSprite": "Assets/Game/cover.png"},
    {"type": "ChangeSkinReaction", "target": {"object": "Room/Guard"}, "skinName": "Winter"},
    {"type": "KillTweenerReaction", "target": {"object": "Room/Sea"}},
    {"type": "PhysicsReaction", "target": {"object": "Room/Box"}},
    {"type": "ComponentReaction", "target": {"object": "Room/Sea"}},
    {"type": "ComponentReaction"},
    {"type": "SceneObjectReaction", "target": {"object": "Room/Sea"}},
    {"type": "SceneObjectReaction", "target": {"object": "Room/Sea"}, "saveState": false},
    {"type": "VideoReaction", "target": {"object": "Room/Tv"}}])"));
  // What the reaction base asks of a reaction: whether leaving a zoom before it finishes does no
  // harm, and whether it may run in the editor.
  struct Answers {
    bool okInZoom;
    bool canRunInEditor;
  };
  // Row i answers for reaction i. Saving state is what turns the zoom answer: the SpriteReaction
  // at 5 saves by default and says false, the one at 6 has `saveState` off and says true. The
  // AnimationReactions at 8, 9 and 10 go true, false, true, because `isOkIfNotSaved` lifts the
  // objection that `saveState` raised. The editor answer is true for the sprite fades and tints (0
  // to 4), the shader effect (7) and the rich text fade (12).
  const Answers answers[] = {{true, true},   {true, true},   {true, true},   {true, true},   {true, true},
                             {false, false}, {true, false},  {true, true},   {true, false},  {false, false},
                             {true, false},  {true, false},  {true, true},   {false, false}, {false, false},
                             {false, false}, {false, false}, {false, false}, {true, false},  {true, false},
                             {false, false}, {true, false},  {true, false}};
  const auto& reactions = room.collection().reactions;
  // An assertion that stops the test, because the loop indexes `answers` by the reactions' count
  // and a longer list would read past the table.
  ASSERT_EQ(reactions.size(), std::size(answers));
  for (std::size_t i = 0; i < reactions.size(); ++i) {
    // Two entries can share a class name, so the trace carries the index as well.
    SCOPED_TRACE(std::to_string(i) + " " + reactions[i]->ClassName());
    EXPECT_EQ(reactions[i]->IsOkWhenWillNotFinishInAZoom(), answers[i].okInZoom);
    EXPECT_EQ(reactions[i]->CanRunInEditor(), answers[i].canRunInEditor);
    // Compares addresses: a reaction has to point at the current events object itself, and an
    // equal copy would not pass.
    EXPECT_EQ(reactions[i]->gameEvents, &GameEvents::current());
  }
  // A component reaction whose target remembers its state does not count as harmless.
  room.Object("Sea").AddComponent<RememberSceneObjectView>();
  // Number 18 is the ComponentReaction aimed at Sea, which answered true in the loop. The same
  // record now answers false, so the answer is worked out when asked, from the target's
  // components, and is not fixed at load. The view has to be added after the loop, or row 18 of
  // the table would no longer hold.
  EXPECT_FALSE(reactions[18]->IsOkWhenWillNotFinishInAZoom());

  // Entry 0 names nothing but its `spriteFadeIn`, so the values read here are the defaults. The
  // entries read below likewise leave out the fields that are checked.
  const auto& fade = room.reaction<SpriteFadeReaction>(0);
  EXPECT_FLOAT_EQ(fade.fadeTime, 1);
  EXPECT_EQ(fade.easeType, tween::Ease::OutQuad);
  EXPECT_EQ(fade.loopCount, 0);
  // The sprite fade does not hold up the next reaction unless content asks for it. The screen
  // fades default the other way, and their field is spelled `waitUntilFinish`.
  EXPECT_FALSE(fade.waitTillFinish);
  EXPECT_FLOAT_EQ(room.reaction<SpriteFadeV2Reaction>(1).time, 1);
  EXPECT_FALSE(room.reaction<SpriteFadeV2Reaction>(1).interpolate);
  // The single tint defaults to no time at all, while the group tint and the fades around it
  // default to one second. Content that leaves `time` out therefore gets a jump from one and a
  // tween from the other.
  EXPECT_FLOAT_EQ(room.reaction<SpriteColorReaction>(2).time, 0);
  EXPECT_FLOAT_EQ(room.reaction<SpriteGroupColorReaction>(3).time, 1);
  EXPECT_FLOAT_EQ(room.reaction<SpriteGroupFadeReaction>(4).fadeTime, 1);
  // Read from entry 5, which leaves `saveState` out; entry 6 switches it off and would not show
  // the default.
  EXPECT_TRUE(room.reaction<SpriteReaction>(5).saveState);
  const auto& shader = room.reaction<ShaderEffectReaction>(7);
  EXPECT_EQ(shader.whatEffect, WhatEffect::Fade);
  EXPECT_FLOAT_EQ(shader.value, 1);
  EXPECT_FLOAT_EQ(shader.time, 1);
  EXPECT_EQ(ShaderEffectReaction::FADE_AMOUNT, "_FadeAmount");
  const auto& animation = room.reaction<AnimationReaction>(8);
  EXPECT_EQ(animation.actionType, ActionType::SetParameter);
  // A parameter is taken for a trigger unless content says otherwise. The tests that set a Bool
  // therefore write `isTrigger` false as well as `isBool` true.
  EXPECT_TRUE(animation.isTrigger);
  EXPECT_FALSE(animation.isBool);
  EXPECT_FALSE(animation.cleanTrigger);
  // Off by default here, while SpriteReaction and SceneObjectReaction save unless told not to.
  EXPECT_FALSE(animation.saveState);
  EXPECT_EQ(room.reaction<ParticleReaction>(11).whatToDo, ParticleAction::Start);
  EXPECT_FLOAT_EQ(room.reaction<RichTextReaction>(12).time, 1);
  const auto& color = room.reaction<FadeToColorReaction>(13);
  EXPECT_FLOAT_EQ(color.time, 1);
  EXPECT_TRUE(color.waitUntilFinish);
  // The reaction is loaded but has not run, and the promise is made by the run. Once a waiting
  // fade has been pressed, the same field holds a value.
  EXPECT_FALSE(color.promise.has_value());
  const auto& physics = room.reaction<PhysicsReaction>(17);
  EXPECT_EQ(physics.reactionType, PhysicsReactionType::AddForce);
  EXPECT_TRUE(physics.relativeForce);
  EXPECT_EQ(physics.forceMode, engine::ForceMode2D::Force);
  // With neither `forceToAdd` nor `forceDirection` given, the push comes out as zero, so a record
  // with defaults leaves the body alone.
  EXPECT_EQ(physics.Force(), (engine::Vector2{0, 0})) << "nothing to add";
  EXPECT_TRUE(room.reaction<SceneObjectReaction>(20).saveState);
  EXPECT_EQ(room.reaction<VideoReaction>(22).action, VideoAction::Resume);
}

// A push along a direction of length 2 by 3 is a push of 6: the direction is not normalized.
TEST(VisualReactionTypes, APushTakesItsDirectionsLengthAsItIs) {
  VisualRoom room(VisualScene(R"([{"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "forceToAdd": 3,
                                   "forceDirection": {"object": "Room/Push"}}])"));
  room.Press();
  // Read before a frame passes, while the force still waits on the body. This pins the product 2 *
  // 3 = 6 apart from what the physics step makes of it.
  EXPECT_EQ(room.Get<engine::Rigidbody2D>("Box").pendingForce(), (engine::Vector2{6, 0}));
  room.Frames(1);
  // `forceMode` is left at Force, so the push acts for the length of one step and the speed gained
  // is 6 * kStep. An Impulse of the same size would give the full 6 at once.
  EXPECT_NEAR(room.Get<engine::Rigidbody2D>("Box").velocity().x, 6 * VisualRoom::kStep, 1e-5f);
}

// Feeds the loader one broken reaction at a time and expects it to refuse the scene, so these
// mistakes come to light at load and not when a player presses the button.
TEST(VisualReactionTypes, BadContentIsALoadErrorNamingTheObjectAndTheField) {
  struct Case {
    std::string reaction;
    std::string field;  // after "onClick[0].reactionCollection.reactions[0]."
    // What is wrong with the field, in the loader's words; a dangling reference also names the
    // object and the component it lacks.
    std::string problem;
  };
  // Reactions that accept either of two targets report the fade-out field and mention the other
  // one in the text. ParticleReaction has no row in the first group because it loads without a
  // system. ComponentReaction needs a target once `animator` is on; without a switch it loads
  // bare, as entry 19 of the defaults test does. In the `cleanTrigger` row the error falls on
  // `cleanTriggerTime`, which was left out: its default is no usable delay, so the two fields have
  // to be given together.
  const Case cases[] = {
      // Without their targets.
      {R"({"type": "SpriteFadeReaction", "fadeTime": 1})", "spriteFadeOut",
       "a SpriteFadeReaction needs this field or `spriteFadeIn`"},
      {R"({"type": "SpriteFadeV2Reaction", "target": {"object": "Room/Sea"}})", "newFade", "needs this field"},
      {R"({"type": "SpriteColorReaction", "colorToChange": [1, 0, 0, 1]})", "spriteTarget", "needs this field"},
      {R"({"type": "SpriteGroupColorReaction"})", "parentObject", "needs this field"},
      {R"({"type": "SpriteGroupFadeReaction"})", "parentObjectToFadeOut", "needs this field or `parentObjectToFadeIn`"},
      {R"({"type": "SpriteReaction", "enable": true})", "spriteTarget", "needs this field"},
      {R"({"type": "ShaderEffectReaction"})", "target", "needs this field"},
      {R"({"type": "AnimationReaction", "parameterName": "Open"})", "target", "needs this field"},
      {R"({"type": "RichTextReaction"})", "fadeOut", "needs this field or `fadeIn`"},
      {R"({"type": "ChangeSkinReaction", "skinName": "Winter"})", "target", "needs this field"},
      {R"({"type": "KillTweenerReaction"})", "target", "needs this field"},
      {R"({"type": "PhysicsReaction", "forceToAdd": 1})", "target", "needs this field"},
      {R"({"type": "ComponentReaction", "animator": true, "enable": true})", "target", "needs this field"},
      {R"({"type": "SceneObjectReaction"})", "target", "needs this field"},
      {R"({"type": "VideoReaction", "action": "Play"})", "target", "needs this field"},
      // With targets that lack what the reaction drives.
      {R"({"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Door"}})", "spriteTarget",
       "dangling reference: `Room/Door` has no SpriteRenderer"},
      {R"({"type": "ShaderEffectReaction", "target": {"object": "Room/Push"}})", "target",
       "dangling reference: `Room/Push` has no SpriteRenderer"},
      {R"({"type": "AnimationReaction", "target": {"object": "Room/Sea"}, "parameterName": "Open"})", "target",
       "dangling reference: `Room/Sea` has no Animator"},
      {R"({"type": "ParticleReaction", "particleSystem": {"object": "Room/Sea"}})", "particleSystem",
       "dangling reference: `Room/Sea` has no ParticleSystem"},
      {R"({"type": "VideoReaction", "target": {"object": "Room/Sea"}})", "target",
       "dangling reference: `Room/Sea` has no VideoPlayer"},
      {R"({"type": "RichTextReaction", "fadeIn": {"object": "Room/Sea"}})", "fadeIn",
       "dangling reference: `Room/Sea` has no RichText"},
      {R"({"type": "PhysicsReaction", "target": {"object": "Room/Sea"}})", "target",
       "dangling reference: `Room/Sea` has no Rigidbody2D"},
      {R"({"type": "ChangeSkinReaction", "target": {"object": "Room/Sea"}, "skinName": "Winter"})", "target",
       "dangling reference: `Room/Sea` has no SkeletonAnimation"},
      {R"({"type": "ComponentReaction", "target": {"object": "Room/Sea"}, "animator": true, "enable": true})", "target",
       "`Room/Sea` has no Animator, which `animator` switches"},
      {R"({"type": "KillTweenerReaction", "target": {"object": "Room/Sea"}, "useCurrentCollisionListFromTarget": true})",
       "target", "`Room/Sea` has no CollisionList, which `useCurrentCollisionListFromTarget` takes"},
      {R"({"type": "SceneObjectReaction", "target": {"object": "Room/Sea"}, "useCurrentCollisionListFromTarget": true})",
       "target", "`Room/Sea` has no CollisionList, which `useCurrentCollisionListFromTarget` takes"},
      {R"({"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "useTargetCollisionListAsTarget": true})",
       "target", "`Room/Box` has no CollisionList, which `useTargetCollisionListAsTarget` takes"},
      {R"({"type": "ChangeSkinReaction", "target": {"object": "Room/Guard"}, "skinName": "Summer"})", "skinName",
       "the skeleton of `Room/Guard` has no skin `Summer` (it has default, Winter)"},
      // Fields that cannot be.
      {R"({"type": "AnimationReaction", "target": {"object": "Room/Door"}})", "parameterName",
       "names no parameter to set"},
      {R"({"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open",
           "cleanTrigger": true})",
       "cleanTriggerTime", "must be more than 0 for the trigger to be withdrawn"},
      {R"({"type": "FadeToImageReaction", "time": 1})", "targetSprite", "required field is missing"},
      {R"({"type": "SpriteFadeReaction", "spriteFadeIn": {"object": "Room/Lamp"}, "fadeTime": -1})", "fadeTime",
       "must be 0 or more"},
      {R"({"type": "ParticleReaction", "whatToDo": "Explode"})", "whatToDo", "unknown value `Explode`"},
      {R"({"type": "PhysicsReaction", "target": {"object": "Room/Box"}, "forceMode": "Acceleration"})", "forceMode",
       "unknown value `Acceleration`"},
      {R"({"type": "ShaderEffectReaction", "target": {"object": "Room/Sea"}, "whatEffect": 1})", "whatEffect",
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    // The brackets make a list of one, which is why the expected path can end in `reactions[0]`
    // for each case.
    test::ExpectRefused<test::VisualRoom>(VisualScene("[" + c.reaction + "]"), c.field, c.problem);
  }
}

// The loader has accepted these records, so what goes wrong here arises after loading: a target
// destroyed in the meantime, or a collision list whose content is known only once physics has run.
TEST(VisualReactionTypes, ARunWhoseTargetIsGoneOrMissesWhatItNeedsFailsSayingWhy) {
  struct Failure {
    std::string reaction;
    std::string gone;  // destroyed before the press; empty: nothing
    // The text after "inner: " in the log. It names the reaction's type and the field as content
    // writes it, so that an author can find the record.
    std::string message;
  };
  // In the last case nothing is destroyed. Crate has both the body and the list the loader looks
  // for; what is missing is a body on Pebble, which the list picks up in play.
  const Failure cases[] = {
      {R"({"type": "SpriteColorReaction", "spriteTarget": {"object": "Room/Sea"}})", "Sea",
       "SpriteColorReaction: field `spriteTarget` holds no object."},
      {R"({"type": "SpriteFadeReaction", "spriteFadeIn": {"object": "Room/Lamp"}})", "Lamp",
       "SpriteFadeReaction: fields `spriteFadeOut` and `spriteFadeIn` both hold nothing to fade."},
      {R"({"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open"})", "Door",
       "AnimationReaction: field `target` holds no object."},
      {R"({"type": "VideoReaction", "target": {"object": "Room/Tv"}, "action": "Play"})", "Tv",
       "VideoReaction: field `target` holds no object."},
      {R"({"type": "PhysicsReaction", "target": {"object": "Room/Crate"}, "useTargetCollisionListAsTarget": true,
           "forceToAdd": 1})",
       "",
       "PhysicsReaction: field `useTargetCollisionListAsTarget`: `Room/Pebble` in the collision list of `Room/Crate` "
       "has no Rigidbody2D."},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.reaction);
    // Crate's list holds Pebble, a collider without a body of its own.
    VisualRoom room(VisualScene("[" + c.reaction + R"(, {"type": "DebugReaction", "message": "next"}])", R"(
      {"name": "Crate", "position": [40, 0, 0], "components": [
        {"type": "CollisionList", "ComponentName": "Pebble"},
        {"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true}, {"type": "Rigidbody2D", "gravityScale": 0}]},
      {"name": "Pebble", "position": [40, 0, 0], "components": [
        {"type": "CollisionListTag", "overrideObjectName": "Pebble"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})"));
    if (!c.gone.empty()) room.Object(c.gone).Destroy();
    // The frame gives Crate's trigger a physics step in which to find Pebble. Pressed before that,
    // the list could still be empty and there would be no member to complain about.
    room.Frames(1);
    // Starts after loading and the destruction, so the exact list below holds the lines of the run
    // alone.
    const log::CaptureSink captured;
    room.Press();
    // Time for a run that wrongly went on to show itself by logging "next".
    room.Seconds(1);
    // ElementsAre takes these two lines and no others. The absence of "next" and of an END
    // REACTION line is thus part of the check: a reaction that fails ends the run, and the
    // DebugReaction behind it does not start.
    EXPECT_THAT(captured.Texts(),
                ElementsAre("STARTING REACTION `Room`-`Button`-`press`.",
                            "Exception in reaction: `Room`-`Room/Button`-`press`\n  inner: " + c.message));
  }
}

TEST(VisualReactionTypes, AScreenFadeWithoutAFaderFailsNamingWhatIsMissing) {
  // Both screen fades go through the same service but need different faders, so each message has
  // to name its own field of the FadeView.
  for (const bool image : {false, true}) {
    VisualRoom room(VisualScene(image ? R"([{"type": "FadeToImageReaction", "targetSprite": "Assets/Game/cover.png"}])"
                                      : R"([{"type": "FadeToColorReaction"}])"));
    // Taken away after loading and before the press, so the scene loads normally and the lack is
    // met by the run.
    room.button->services.fade = nullptr;
    const log::CaptureSink captured;
    room.Press();
    EXPECT_TRUE(captured.Contains(image ? "FadeToImageReaction: the game has no image fader (a FadeView in the "
                                          "persistent scene names it in `imageFader`)."
                                        : "FadeToColorReaction: the game has no colour fader (a FadeView in the "
                                          "persistent scene names it in `colorFader`)."));
  }
}

// ChangeTarget(1, 2) turns a reference to `Lamp1` into one to `Lamp2` by the number in the
// object's name. Both copies stand in the room, so there is something to find.
TEST(VisualReactionTypes, ReTargetingFollowsTheNumberedCopyAndTwoOfThemRefuse) {
  VisualRoom room(VisualScene(R"([
    {"type": "SpriteFadeReaction", "spriteFadeOut": {"object": "Room/Lamp1"}},
    {"type": "AnimationReaction", "target": {"object": "Room/Door1"}, "parameterName": "Open"},
    {"type": "SceneObjectReaction", "target": {"object": "Room/Lamp1"}},
    {"type": "SpriteReaction", "spriteTarget": {"object": "Room/Lamp1"}},
    {"type": "ComponentReaction", "target": {"object": "Room/Lamp1"}}])",
                              R"({"name": "Lamp1", "components": [{"type": "SpriteRenderer"}]},
                                 {"name": "Lamp2", "components": [{"type": "SpriteRenderer"}]},
                                 {"name": "Door1", "components": [{"type": "Animator"}]},
                                 {"name": "Door2", "components": [{"type": "Animator"}]})"));
  const auto& reactions = room.collection().reactions;
  // The first three follow the number. The last two throw and are handled one by one below.
  for (std::size_t i = 0; i < 3; ++i) reactions[i]->ChangeTarget(1, 2);
  // Compared by address with the component on the second copy, so a reference that merely names
  // the right object but leads elsewhere would fail.
  EXPECT_EQ(room.reaction<SpriteFadeReaction>(0).spriteFadeOut.Get(), &room.Get<engine::SpriteRenderer>("Lamp2"));
  EXPECT_EQ(room.reaction<AnimationReaction>(1).target.Get(), &room.Get<engine::Animator>("Door2"));
  EXPECT_EQ(room.reaction<SceneObjectReaction>(2).target.Get(), &room.Object("Lamp2"));
  try {
    // Lamp2 exists and has a SpriteRenderer, so the refusal belongs to the reaction's type and not
    // to a failed search. The same holds for the ComponentReaction after it.
    reactions[3]->ChangeTarget(1, 2);
    // Reached only if the call returned instead of throwing; without this line a silent success
    // would pass the test.
    ADD_FAILURE() << "re-targeted";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "We don't use sprite reaction, don't we.");
  }
  try {
    reactions[4]->ChangeTarget(1, 2);
    ADD_FAILURE() << "re-targeted";
  } catch (const std::logic_error& error) {
    // The whole text is compared, so rewording the message in the reaction means changing it here
    // too.
    EXPECT_STREQ(error.what(), "Do we even use this reaction?");
  }
}

// Each reaction adds the view that fits what it changes: the sprite's, the animator's or the scene
// object's.
TEST(VisualReactionTypes, RememberingViewsAreAddedToTheTargetsThatNeedThem) {
  VisualRoom room(VisualScene(R"([
    {"type": "SpriteReaction", "spriteTarget": {"object": "Room/Sea"}},
    {"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open"},
    {"type": "SceneObjectReaction", "target": {"object": "Room/Lamp"}}])"));
  for (AReaction* reaction : room.collection().reactions) {
    reaction->AddRememberStateToTarget();
    // Called a second time on purpose. Two reactions may aim at one object, and a second view
    // there would remember the same state twice.
    reaction->AddRememberStateToTarget();
  }
  EXPECT_EQ(room.Object("Sea").GetComponents<RememberSpriteView>().size(), 1u);
  // The AnimationReaction leaves `saveState` at its default of false and its target still gets the
  // view, so adding one does not depend on that field.
  EXPECT_EQ(room.Object("Door").GetComponents<RememberAnimatorView>().size(), 1u);
  EXPECT_EQ(room.Object("Lamp").GetComponents<RememberSceneObjectView>().size(), 1u);
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// Content cannot name these values (the loader refuses them); a record changed in code can hold
// them, and its run fails with the reaction's own message.
TEST(VisualReactionTypes, AValueNoContentCanNameFailsTheRunWithItsMessage) {
  struct Case {
    std::string reaction;
    // Overwrites one enum field of the loaded record with a number that none of its names has.
    std::function<void(test::VisualRoom&)> spoil;
    std::string message;
  };
  // The messages end in the raw number, since such a value has no name to print: a cast of 7 gives
  // "Unsupported action type 7".
  const Case cases[] = {
      {R"({"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open"})",
       [](test::VisualRoom& r) { r.reaction<AnimationReaction>().actionType = static_cast<ActionType>(7); },
       "Unsupported action type 7"},
      {R"({"type": "ShaderEffectReaction", "target": {"object": "Room/Sea"}})",
       [](test::VisualRoom& r) { r.reaction<ShaderEffectReaction>().whatEffect = static_cast<WhatEffect>(3); },
       "Unsupported shader effect: 3"},
      {R"({"type": "VideoReaction", "target": {"object": "Room/Tv"}})",
       [](test::VisualRoom& r) { r.reaction<VideoReaction>().action = static_cast<VideoAction>(9); },
       "Unhandled action: 9"},
      {R"({"type": "PhysicsReaction", "target": {"object": "Room/Box"}})",
       [](test::VisualRoom& r) { r.reaction<PhysicsReaction>().reactionType = static_cast<PhysicsReactionType>(5); },
       "Unsupported reaction type 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    test::VisualRoom room(test::VisualScene("[" + c.reaction + "]"));
    // Has to come between loading and pressing: earlier there is no record to change, later the
    // run has already read the field.
    c.spoil(room);
    const log::CaptureSink captured;
    room.Press();
    room.Frames(1);
    // The reaction's message arrives wrapped in the run's own line, in the same form as a missing
    // target does.
    EXPECT_TRUE(captured.Contains("Exception in reaction: `Room`-`Room/Button`-`press`\n  inner: " + c.message))
        << ::testing::PrintToString(captured.Texts());
  }
}

// The line is the observable sign that the action was taken, since pausing and resuming work on
// the playback speed and leave the player playing.
TEST(VisualReactionTypes, PausingAndResumingAVideoSaySo) {
  for (const auto& [action, line] : {std::pair{"Pause", "pausing video"}, std::pair{"Resume", " playing video"}}) {
    // The raw string is cut in two so that the action's name can be put between the quotes of the
    // JSON.
    test::VisualRoom room(test::VisualScene(std::string(R"([{"type": "VideoReaction", "target": {"object": "Room/Tv"},
        "action": ")") + action + R"("}])"));
    const log::CaptureSink captured;
    room.Press();
    // No frame has passed since the press, so the line must be written by the run itself and not
    // by a later update.
    EXPECT_TRUE(test::Logged(captured, line)) << action;
  }
}

}  // namespace
}  // namespace orvo
