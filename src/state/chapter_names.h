#pragma once
// How the statistics name a chapter in the save. Chapters are records of the story (a layer above
// this one), which answers for them.
#include <string>

namespace orvo {

class Chapter;

class IChapterNames {
 public:
  virtual ~IChapterNames() = default;
  // The chapter's record name: what the save stores and what a load matches against.
  virtual std::string ChapterName(const Chapter& chapter) const = 0;
};

}  // namespace orvo
