#pragma once
// The chapters' answers to what the inventory and the statistics ask of them (they sit below the
// story and see chapters only by pointer).
#include <string>
#include <string_view>

#include "inventory/chapter_items.h"
#include "scenes/chapter.h"
#include "state/chapter_names.h"

namespace orvo {

class StoryChapters final : public IChapterNames, public IChapterItems {
 public:
  std::string ChapterName(const Chapter& chapter) const override { return chapter.name(); }
  std::string NameLabel(const Chapter& chapter) const override { return chapter.nameLabel; }
  bool ItemExistsInChapter(const Chapter& chapter, std::string_view itemId) const override {
    return chapter.ItemExistsInChapter(itemId);
  }
  std::string TryToMigrateItemToThisChapter(const Chapter& chapter, std::string_view itemId) const override {
    return chapter.TryToMigrateItemToThisChapter(itemId);
  }
};

}  // namespace orvo
