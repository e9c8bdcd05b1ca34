#pragma once
// What the inventory asks of a chapter. Chapters are records of the story (a layer above this
// one), which answers for them; the inventory itself only ever holds item ids.
#include <string>
#include <string_view>

namespace orvo {

class Chapter;

class IChapterItems {
 public:
  virtual ~IChapterItems() = default;

  // The translation label of the chapter's name.
  virtual std::string NameLabel(const Chapter& chapter) const = 0;
  virtual bool ItemExistsInChapter(const Chapter& chapter, std::string_view itemId) const = 0;
  // The id of the chapter's item that takes the place of an item of another chapter. Throws
  // ItemNotFoundException when the chapter maps nothing to that id.
  virtual std::string TryToMigrateItemToThisChapter(const Chapter& chapter, std::string_view itemId) const = 0;
};

}  // namespace orvo
