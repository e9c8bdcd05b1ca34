#include "interaction/operation_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/settings/game_settings.h"
#include "interaction/reaction.h"
#include "reactions/flow_reactions.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

using test::SettingsContent;

TEST(GetDefaultReactionsFor, IsTheFirstEntryOfTheType) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  ASSERT_EQ(s.defaultReactions.size(), 3u);
  struct Case {
    OperationType type;
    std::vector<std::string> reactions;  // empty with `none`: no entry
    bool none;
  };
  const Case cases[] = {
      {OperationType::OnClick, {"Nudge", "DebugReaction"}, false},  // the later OnClick entry is never used
      {OperationType::OnClose, {}, false},                          // an entry without reactions is still one
      {OperationType::OnInit, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OperationTypeName(c.type));
    const std::vector<AReaction*>* reactions = GetDefaultReactionsFor(s, c.type);
    if (c.none) {
      EXPECT_EQ(reactions, nullptr);
      continue;
    }
    ASSERT_NE(reactions, nullptr);
    std::vector<std::string> names;
    for (const AReaction* reaction : *reactions)
      names.push_back(reaction->id().empty() ? reaction->ClassName() : reaction->id());
    EXPECT_EQ(names, c.reactions);
  }
  // The inline reactions are records of the settings file, shared with whoever refers to them.
  const auto* nudge = content.assets.Load<DelayReaction>(std::string(test::kGameSettingsFile) + "#Nudge");
  ASSERT_NE(nudge, nullptr);
  EXPECT_EQ(nudge, GetDefaultReactionsFor(s, OperationType::OnClick)->front());
  EXPECT_FLOAT_EQ(nudge->delaySeconds, 0.25f);
}


}  // namespace
}  // namespace orvo
