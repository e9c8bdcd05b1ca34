// A posed skeleton's skins and the pictures its slots show.
#include "platform/skeletal/skeleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "guard_data.h"

namespace orvo::skeletal {
namespace {

TEST(Skeleton, ShowsTheDefaultSkinUntilAnotherIsPutOn) {
  const SkeletonData data = test_support::GuardData();
  Skeleton guard(data);
  EXPECT_EQ(guard.skin(), nullptr);
  // A slot shows the picture of the skin put on, if that skin has one for it, and otherwise the
  // default skin's. Winter has a hat but no body, so the body stays the default one.
  EXPECT_EQ(guard.Attachment("hat"), "Assets/Guard/cap.png");
  guard.SetSkin("Winter");
  EXPECT_EQ(guard.skinName(), "Winter");
  EXPECT_EQ(guard.Attachment("hat"), "Assets/Guard/fur-hat.png");
  EXPECT_EQ(guard.Attachment("body"), "Assets/Guard/body.png") << "what the skin leaves out, the default gives";
  guard.SetSkin("");
  EXPECT_EQ(guard.Attachment("hat"), "Assets/Guard/cap.png");
  // Asking for a slot the skeleton lacks does not throw, while setting one does.
  EXPECT_EQ(guard.Attachment("feet"), "");
}

TEST(Skeleton, ASkinChangeKeepsWhatElseWasPutInASlotUntilTheSetupPose) {
  const SkeletonData data = test_support::GuardData();
  Skeleton guard(data);
  // A picture set by hand comes before any skin's. Putting on a skin leaves it in place, and only
  // a return to the setup pose drops it.
  guard.SetAttachment("hat", "Assets/Guard/helmet.png");
  guard.SetSkin("Winter");
  EXPECT_EQ(guard.Attachment("hat"), "Assets/Guard/helmet.png");
  guard.SetSlotsToSetupPose();
  // The setup pose resets the slots but not the skin, so the fur hat of Winter appears and not the
  // default cap.
  EXPECT_EQ(guard.Attachment("hat"), "Assets/Guard/fur-hat.png");
  guard.SetAttachment("body", "");
  EXPECT_EQ(guard.Attachment("body"), "");
  guard.SetToSetupPose();
  EXPECT_EQ(guard.Attachment("body"), "Assets/Guard/body.png");
}

TEST(Skeleton, RefusesASkinOrSlotItLacks) {
  const SkeletonData data = test_support::GuardData();
  Skeleton guard(data);
  guard.SetSkin("Winter");
  // The exception is caught by hand because its text matters: it names the skin, the skeleton and
  // the skins there are.
  try {
    guard.SetSkin("Summer");
    FAIL() << "put on a skin the data lacks";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Skin not found: `Summer` (the skeleton `Guard` has default, Winter)");
  }
  // A refused skin leaves the one already worn in place.
  EXPECT_EQ(guard.skinName(), "Winter");
  EXPECT_THROW(guard.SetAttachment("tail", "x.png"), std::invalid_argument);
}

TEST(Skeleton, FlipsMirrorItsScale) {
  const SkeletonData data = test_support::GuardData();
  Skeleton guard(data);
  guard.SetScale(2, 3);
  // A flip changes only the sign of the drawn scale on its own axis: 2 becomes -2 while the
  // vertical 3 stays as it is.
  guard.flipX = true;
  EXPECT_FLOAT_EQ(guard.drawnScaleX(), -2);
  EXPECT_FLOAT_EQ(guard.drawnScaleY(), 3);
  guard.flipY = true;
  EXPECT_FLOAT_EQ(guard.drawnScaleY(), -3);
}

TEST(SkeletonData, ChecksWhatAnAuthorHasToFix) {
  SkeletonData data = test_support::GuardData();
  EXPECT_TRUE(data.Check().empty());
  // Each edit from here on breaks one rule, and Check reports all four at once, in the order
  // slots, animations, skins, default skin.
  data.slots.push_back("hat");
  data.animations.push_back({"Wave", 1, false});
  data.skins.push_back({"Summer", {{"tail", "Assets/Guard/tail.png"}}});
  data.defaultSkin = "Base";
  std::vector<std::string> problems;
  for (const SkeletalProblem& p : data.Check()) problems.push_back(p.field + ": " + p.problem);
  // The last problem lists Summer too, since a skin with a wrong slot still counts among the
  // skins.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "slots: the slot `hat` is given twice",
                          "animations: the animation `Wave` is given twice",
                          "skins: the skin `Summer` attaches to the slot `tail`, which the skeleton lacks",
                          "defaultSkin: the default skin `Base` is not among the skins (default, Winter, Summer)"}));
}

}  // namespace
}  // namespace orvo::skeletal
