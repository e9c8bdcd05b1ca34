// Footsteps: which sound a step plays (the ground's groups, the default group, the default sound),
// how loud (the curve over the walking speed), and which animation events count as steps.
#include "player/footstep_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../platform/audio/audio_rig.h"
#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "interaction/collision_list.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/transform.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_area.h"
#include "player/sound_effects.h"

namespace orvo {
namespace {

using engine::AnimationEvent;

// What was played, in order: a sound record by its name, a group by its label.
class RecordingSounds final : public ISoundEffects {
 public:
  // One call to either Play, with volume and delay kept as they were passed.
  struct Play {
    std::string what;
    float volume;
    float delay;
  };
  void Play(const audio::Sound& sound, float volume, float delay) override { plays.push_back({sound.name, volume, delay}); }
  // A group is known by its address, and at() throws for one without a label, so an unexpected
  // group fails the test instead of being recorded under an empty name.
  void Play(audio::SoundGroup& group, float volume, float delay) override {
    plays.push_back({labels.at(&group), volume, delay});
  }
  std::vector<std::string> What() const {
    std::vector<std::string> out;
    for (const auto& p : plays) out.push_back(p.what);
    return out;
  }
  std::map<const audio::SoundGroup*, std::string> labels;
  // The word `struct` is needed, because inside this class plain Play means the methods, which
  // hide the type.
  std::vector<struct Play> plays;
};

// The steps take raw pointers to these records, so whoever receives one must keep it for as long
// as it may be played.
std::unique_ptr<content::SFXObject> Sound(const std::string& name) {
  auto sound = std::make_unique<content::SFXObject>();
  sound->sound.name = name;
  return sound;
}

// Puts a player that can walk on a floor with three grounds, and swaps the real sounds for the
// recorder. Most tests then call Step themselves and read what was recorded, without waiting for
// the animation.
class Footsteps : public ::testing::Test {
 protected:
  Footsteps() {
    engine::Scene& scene = engine.scenes().CreateScene("Room");
    auto& area = scene.CreateObject("Floor").AddComponent<navigation::NavigationArea>();
    area.SetPolygons({{"", true, {{-10, -4}, {10, -4}, {10, 4}, {-10, 4}}, {}}});
    engine::GameObject& player = scene.CreateObject("Player");
    player.transform().SetPosition({-6, 0, 0});
    player.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    player.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    agent = &player.AddComponent<navigation::NavigationAgent>();
    agent->SetArea(&area);
    agent->speed = 4;
    // With no acceleration the agent has its full speed after one tick, which the volume test
    // counts on.
    agent->acceleration = 0;
    walk.parameters = {{"currentSpeed", engine::AnimatorParameterType::Float, 0, 0, false}};
    walk.layers = {{"Base", 1, {{"Walk", 0.5f, true, 1, {{"EventFootstep", 0.25f}}, {}}}, "Walk", {}}};
    animator = &player.AddComponent<engine::Animator>();
    animator->SetController(&walk);
    steps = &player.AddComponent<FootstepSound>();
    steps->soundEffects = &sounds;
    // Pairs of speed, as a share of maxSpeed, and volume: a standing player still steps at 0.25,
    // and full speed gives 1.
    steps->footstepsVolume.keys = {{0, 0.25f}, {1, 1}};
    for (const char* name : {"Boards", "Carpet", "Tiles"}) {
      engine::GameObject& ground = scene.CreateObject(name);
      ground.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
      ground.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      // The player's box reaches from x -6.25 to -5.75. Boards and Carpet both cover -7 to -5 and
      // so hold it, while Tiles covers 4 to 6. Comparing with a std::string compares the text, not
      // the pointers.
      ground.transform().SetPosition({name == std::string("Tiles") ? 5.0f : -6.0f, 0, 0});
      auto& list = ground.AddComponent<CollisionList>();
      list.ComponentName = "Player";
      // Held by pointer, so a growing vector does not move a group whose address is already used
      // by the labels and the maps.
      auto& group = groups.emplace_back(std::make_unique<content::SFXGroup>());
      sounds.labels[group.get()] = name;
      group->sounds.push_back(sound(std::string(name) + " step"));
      // Kept in the order of the loop's names, which the override indexes of the ground test rely
      // on.
      auto& map = maps.emplace_back(std::make_unique<CollisionListToSFXGroupMap>());
      map->collisionList = engine::Handle<CollisionList>(&list);
      map->sfxGroup = group.get();
    }
    defaultGroup.sounds.push_back(sound("Default group step"));
    sounds.labels[&defaultGroup] = "Default group";
    // Labelled although it should never play: if it did, the failure would show its name instead
    // of an exception from the label lookup.
    sounds.labels[&emptyGroup] = "Empty group";
    defaultTrack = Sound("Default track");
    engine.Tick(0.02f);
    // Two frames before a test begins, so that the components have started, maxSpeed has been read
    // and the grounds have noticed the player.
    engine.Tick(0.02f);
  }

  // Makes a record and keeps it in `owned`, so the returned pointer lasts as long as the fixture.
  content::SFXObject* sound(const std::string& name) { return owned.emplace_back(Sound(name)).get(); }
  void Step(float weight) { steps->OnAnimationEvent(*animator, AnimationEvent{"EventFootstep", {}, weight}, 0); }

  engine::Engine engine;
  engine::AnimatorControllerData walk;
  navigation::NavigationAgent* agent = nullptr;
  engine::Animator* animator = nullptr;
  FootstepSound* steps = nullptr;
  RecordingSounds sounds;
  std::vector<std::unique_ptr<content::SFXObject>> owned;
  std::vector<std::unique_ptr<content::SFXGroup>> groups;
  std::vector<std::unique_ptr<CollisionListToSFXGroupMap>> maps;
  content::SFXGroup defaultGroup;
  content::SFXGroup emptyGroup;
  std::unique_ptr<content::SFXObject> defaultTrack;
};

TEST_F(Footsteps, TheGroundChoosesTheStep) {
  struct Case {
    const char* name;
    bool withDefaultGroup;
    // Looked at only when withDefaultGroup is false, as the choice of the default group below
    // shows.
    bool emptyDefaultGroup;
    std::vector<int> overrides;  // indexes of maps: 0 Boards and 1 Carpet hold the player, 2 Tiles does not
    bool withTrack;
    std::vector<std::string> played;
  };
  // Overrides replace the default group rather than add to it: with only Tiles listed, which the
  // player does not touch, nothing plays. Without a default group that has sounds the overrides
  // are not used either, so Boards stays silent under the player and the default track plays.
  const Case cases[] = {
      {"the default group, without overrides", true, false, {}, true, {"Default group"}},
      {"every ground the player stands on", true, false, {0, 1, 2}, true, {"Boards", "Carpet"}},
      {"no ground touched: nothing", true, false, {2}, true, {}},
      {"no group: the default sound", false, false, {0}, true, {"Default track"}},
      {"an empty group counts as none", false, true, {0}, true, {"Default track"}},
      {"nothing authored: nothing", false, false, {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.plays.clear();
    steps->defaultFootstepTrackGroup = c.withDefaultGroup ? &defaultGroup : c.emptyDefaultGroup ? &emptyGroup : nullptr;
    steps->overrideFootstepList.clear();
    for (const int i : c.overrides) steps->overrideFootstepList.push_back(maps[static_cast<std::size_t>(i)].get());
    steps->defaultFootstepTrack = c.withTrack ? defaultTrack.get() : nullptr;
    Step(1);
    // Compares the order too: Boards before Carpet, as in the override list.
    EXPECT_EQ(sounds.What(), c.played);
    for (const auto& play : sounds.plays) EXPECT_EQ(play.delay, 0);
  }
}

TEST_F(Footsteps, OnlyStepsOfAClipBlendedInAboveHalfArePlayed) {
  steps->defaultFootstepTrack = defaultTrack.get();
  // Exactly half is still too little; the weight has to be above it.
  Step(0.5f);
  EXPECT_TRUE(sounds.plays.empty());
  Step(0.51f);
  EXPECT_EQ(sounds.plays.size(), 1u);
  steps->OnAnimationEvent(*animator, AnimationEvent{"footstep", {}, 1}, 0);
  steps->OnAnimationEvent(*animator, AnimationEvent{"Footstep", {}, 1}, 0);
  steps->OnAnimationEvent(*animator, AnimationEvent{"EventJump", {}, 1}, 0);
  // One step from the 0.51 above and one from `footstep`. Names are matched by case, so `Footstep`
  // adds nothing.
  EXPECT_EQ(sounds.plays.size(), 2u) << "only EventFootstep and footstep are steps";
}

TEST_F(Footsteps, TheVolumeFollowsTheWalkingSpeed) {
  steps->defaultFootstepTrack = defaultTrack.get();
  EXPECT_FLOAT_EQ(steps->maxSpeed, 4) << "the agent's speed when the steps started";
  Step(1);
  agent->SetDestination({8, 0});
  // The agent takes up its speed in a tick, so without this one the step would still sound like
  // standing.
  engine.Tick(0.02f);
  Step(1);
  agent->speed = 2;  // half the maximum the steps know
  engine.Tick(0.02f);
  Step(1);
  ASSERT_EQ(sounds.plays.size(), 3u);
  EXPECT_FLOAT_EQ(sounds.plays[0].volume, 0.25f) << "standing: the curve at 0";
  EXPECT_FLOAT_EQ(sounds.plays[1].volume, 1);
  // maxSpeed stays 4 when the agent slows to 2, so the curve is read at 2 / 4 = 0.5: 0.25 + 0.5 *
  // 0.75 = 0.625.
  EXPECT_FLOAT_EQ(sounds.plays[2].volume, 0.625f);
}

TEST_F(Footsteps, TheWalkAnimationsEventsPlayThem) {
  steps->defaultFootstepTrack = defaultTrack.get();
  // One step in each half-second loop of the walk, a quarter of a second in.
  for (int i = 0; i < 50; ++i) engine.Tick(0.02f);
  // Fifty ticks are one second, on top of at most 0.04 s from the constructor: the steps at 0.25
  // and 0.75 are passed, the one at 1.25 is not.
  EXPECT_EQ(sounds.plays.size(), 2u);
}

// Without sounds of its own a step goes to the engine's sound-effects manager, which plays it on
// the running audio system's player, at the volume of the walking speed.
TEST(FootstepSoundInTheGame, AStepPlaysThroughTheSoundEffectsManager) {
  engine::Engine engine;
  audio::AudioSystem system(engine);
  engine::GameObject& player = engine.scenes().CreateScene("Room").CreateObject("Player");
  FootstepSound& steps = player.AddComponent<FootstepSound>();
  steps.footstepsVolume.keys = {{0, 0.4f}, {1, 1}};
  auto step = std::make_unique<content::SFXObject>();
  step->sound.name = "Step";
  step->sound.layers = {{"Step", audio::test::ConstantClip("step", 0.25f, 0.5, 8000), 1, 1, 0}};
  steps.defaultFootstepTrack = step.get();
  steps.PlayFootstep();
  const std::vector<audio::AudioSource*> playing = SFXManagerOrvo::Main().GetAudioSourceFor(step.get());
  ASSERT_EQ(playing.size(), 1u);
  // This player has no agent and so no walking speed, which leaves the curve's value at 0.
  EXPECT_FLOAT_EQ(playing[0]->volume, 0.4f);
  // The source sits on an object of its own, directly below the effects player's object.
  EXPECT_EQ(&playing[0]->gameObject().parent()->transform(), &system.effects().gameObject().transform());
}

}  // namespace
}  // namespace orvo
