/*
 * Checks that a sprite's on or off state is written as 1 or 0 as soon as its view starts, again on
 * each change tested, and is applied when the scene reopens.
 */
#include "state/remember_sprite_mediator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/sprite_renderer.h"
#include "remember_stage.h"

namespace orvo::state_test {
namespace {

constexpr const char* kSprite = "Sprite";

TEST(RememberSpriteMediator, EveryStartedSpriteHasAnEntryAndAChangeIsKept) {
  RememberStage stage;
  stage.Open();
  EXPECT_EQ(stage.Stored("Curtain", kSprite), "1");
  stage.Get<RememberSpriteView>("Curtain").ChangeActive(false);
  EXPECT_FALSE(stage.Get<engine::SpriteRenderer>("Curtain").enabled());
  EXPECT_EQ(stage.Stored("Curtain", kSprite), "0");
  stage.Reopen();
  EXPECT_FALSE(stage.Get<engine::SpriteRenderer>("Curtain").enabled());
  EXPECT_EQ(stage.Stored("Curtain", kSprite), "0");
}

TEST(RememberSpriteMediator, OnlyAStoredOneShowsTheSprite) {
  for (const char* stored : {"0", "", "true"}) {
    SCOPED_TRACE(stored);
    RememberStage stage;
    stage.Preset("Curtain", kSprite, stored);
    stage.Open();
    EXPECT_FALSE(stage.Get<engine::SpriteRenderer>("Curtain").enabled());
    // Starting writes the entry afresh, so the preset true, which hides the sprite, is replaced by
    // a plain 0.
    EXPECT_EQ(stage.Stored("Curtain", kSprite), "0");
  }
}

}  // namespace
}  // namespace orvo::state_test
