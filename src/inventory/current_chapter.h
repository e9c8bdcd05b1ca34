#pragma once
// The chapter being played, as the inventory bar asks for it: the items the inventory holds are
// ids, and the bar shows the current chapter's records of them. Whatever owns the current chapter
// (the game state) answers it; the bar reaches it through the context's injector.
namespace orvo {

class Chapter;

class ICurrentChapter {
 public:
  virtual ~ICurrentChapter() = default;
  // Null before a game started and while the main menu is open.
  virtual const Chapter* CurrentChapter() const = 0;
};

}  // namespace orvo
