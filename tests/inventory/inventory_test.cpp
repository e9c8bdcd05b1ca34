/*
 * Checks an inventory that keeps item ids in slot order up to a fixed capacity and tells every
 * addition and removal through the shared game events. Each test builds a fixture, whose chapters
 * provide the items and the migrations that a load consults, fills it, and then compares the held
 * ids, the recorded events and the log. The order matters: an inventory has to be cleared or
 * initialized before it takes items, and the recorder is created after the filling where only
 * later events should count. Refused calls are expected to change nothing and to announce nothing.
 */
#include "inventory/inventory.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/item.h"
#include "platform/log/log.h"
#include "scenes/chapter.h"
#include "scenes/story_chapters.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using Ids = std::vector<std::string>;

// Every announcement of the inventory, in order: "added a", "removed a", "updated [a, b]".
class Announcements {
 public:
  // Listens from here on, so what happened to an inventory before this object was made is not in
  // the record.
  Announcements() {
    GameEvents& events = GameEvents::current();
    added_ = events.InventoryItemAdded.Add([this](const std::string& id) { said.push_back("added " + id); });
    removed_ = events.InventoryItemRemoved.Add([this](const std::string& id) { said.push_back("removed " + id); });
    updated_ = events.InventoryUpdated.Add([this](const Ids& items) {
      std::string list;
      // The separator is put before each id except the first: a and b give "updated [a, b]", and
      // an empty list gives "updated []".
      for (const std::string& id : items) list += (list.empty() ? "" : ", ") + id;
      said.push_back("updated [" + list + "]");
    });
  }
  // The handlers hold a pointer to this object, while the events live on after the test, so they
  // have to be removed here.
  ~Announcements() {
    GameEvents& events = GameEvents::current();
    events.InventoryItemAdded.Remove(added_);
    events.InventoryItemRemoved.Remove(removed_);
    events.InventoryUpdated.Remove(updated_);
  }
  // A copy would share the handler ids and remove them a second time, while the handlers went on
  // writing to the first object.
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;

  std::vector<std::string> said;

 private:
  HandlerId added_, removed_, updated_;
};

// A chapter that lists only "b" and maps "a" and "d" to "c", and a chapter of every item a to i.
struct Chapters {
  // The chapters point into this object's own items and migrations, so it is built in place and
  // has to stay there.
  Chapters() {
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) items.emplace_back().id = id;
    cellar.nameLabel = "chapter.cellar";
    cellar.items = {&item("b")};
    migration.itemFrom = &item("a");
    migration.itemTo = &item("c");
    secondMigration.itemFrom = &item("d");
    secondMigration.itemTo = &item("c");
    cellar.itemMapToCurrentChapter = {&migration, &secondMigration};
    everything.nameLabel = "chapter.everything";
    // Taken by reference, because the address of a copy would be dangling after each step of the
    // loop.
    for (const Item& i : items) everything.items.push_back(&i);
  }
  // An unknown id throws, so a typing error in a test fails loudly and does not end up as a null
  // item in a chapter.
  const Item& item(const std::string& id) const {
    for (const Item& i : items)
      if (i.id == id) return i;
    throw std::logic_error("no item " + id);
  }

  // A deque keeps the addresses of its elements when more are added at the end. The chapters hold
  // such addresses, and one test adds a further item later; a vector could move them all.
  std::deque<Item> items;
  ItemTuple migration;
  ItemTuple secondMigration;
  Chapter cellar;
  Chapter everything;
  StoryChapters answers;
};

struct Fixture {
  // Clear makes the new inventory ready for use. Without it AddItem throws
  // NotInitializedException, as the test of misuse shows.
  explicit Fixture(std::int32_t slots = 8) : inventory(slots, chapters.answers, GameEvents::current()) {
    inventory.Clear();
  }
  // Goes through AddItem, so it announces every item and is bound by the capacity and duplicate
  // checks like any other caller.
  void Hold(const Ids& ids) {
    for (const std::string& id : ids) inventory.AddItem(id);
  }

  // Declared before the inventory, whose constructor is given chapters.answers: members are built
  // in this order and destroyed in reverse.
  Chapters chapters;
  Inventory inventory;
};

// Each addition gives two events, first the item and then the whole list as it is after that
// addition.
TEST(Inventory, AddsIntoTheNextSlotAndAnnouncesEachAddition) {
  Fixture f;
  Announcements announced;
  f.Hold({"a", "b"});
  EXPECT_EQ(f.inventory.GetAllItems(), (Ids{"a", "b"}));
  EXPECT_EQ(announced.said, (std::vector<std::string>{"added a", "updated [a]", "added b", "updated [a, b]"}));
  EXPECT_TRUE(f.inventory.Contains("b"));
  EXPECT_FALSE(f.inventory.Contains("c"));
}

TEST(Inventory, AFullInventoryRefusesAnyItemWithItsCapacity) {
  Fixture f;
  f.Hold({"a", "b", "c", "d", "e", "f", "g", "h"});
  Announcements announced;
  // Fullness is told first, also for an item already held.
  for (const std::string id : {"i", "a"}) {
    SCOPED_TRACE(id);
    try {
      f.inventory.AddItem(id);
      ADD_FAILURE() << "no error";
    } catch (const InventoryOverflowException& error) {
      EXPECT_STREQ(error.what(), "Max capacity 8 reached, can't add more items.");
    }
  }
  EXPECT_EQ(f.inventory.GetAllItems().size(), 8u);
  EXPECT_TRUE(announced.said.empty());

  // The limit comes from the constructor and is not fixed at eight.
  Fixture three(3);
  three.Hold({"a", "b", "c"});
  EXPECT_THROW(three.inventory.AddItem("d"), InventoryOverflowException);
}

// Three kinds of refusal: an item already held, an empty id, and an inventory that was never made
// ready.
TEST(Inventory, RefusesAnItemItHoldsAndMisuse) {
  Fixture f;
  f.Hold({"a"});
  Announcements announced;
  try {
    f.inventory.AddItem("a");
    ADD_FAILURE() << "no error";
  } catch (const DuplicateItemException& error) {
    EXPECT_EQ(error.itemId(), "a");
    EXPECT_STREQ(error.what(), "Inventory already contains item a, will not add.");
  }
  EXPECT_THROW(f.inventory.AddItem(""), std::invalid_argument);
  EXPECT_THROW(f.inventory.Contains(""), std::invalid_argument);
  EXPECT_EQ(f.inventory.GetAllItems(), (Ids{"a"}));
  EXPECT_TRUE(announced.said.empty());

  Chapters chapters;
  Inventory fresh(8, chapters.answers, GameEvents::current());
  EXPECT_FALSE(fresh.IsInitialized());
  EXPECT_THROW(fresh.AddItem("a"), NotInitializedException);
  try {
    // The overload without a chapter always refuses, even for well-formed text.
    fresh.Load(R"({"itemIds":[]})");
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Don't use this method, use overloaded load instead.");
  }
  EXPECT_THROW(Inventory(-1, chapters.answers, GameEvents::current()), std::invalid_argument);
}

// The slots close up after a removal: c leaves slot 2, d moves from 3 to 2, e from 4 to 3, and
// slot 4 becomes empty. An index kept from before a removal may therefore mean another item.
TEST(Inventory, RemovingAnItemMovesTheLaterOnesUpASlot) {
  Fixture f;
  f.Hold({"a", "b", "c", "d", "e"});
  Announcements announced;
  f.inventory.RemoveItem("c");
  EXPECT_EQ(f.inventory.GetItemId(2), "d");
  EXPECT_EQ(f.inventory.GetItemId(3), "e");
  EXPECT_EQ(f.inventory.GetItemId(4), std::nullopt);
  EXPECT_EQ(announced.said, (std::vector<std::string>{"removed c", "updated [a, b, d, e]"}));

  // Emptied so that the failed second removal can be seen to announce nothing.
  announced.said.clear();
  try {
    f.inventory.RemoveItem("c");
    ADD_FAILURE() << "no error";
  } catch (const GameLogicException& error) {
    EXPECT_STREQ(error.what(), "No item 'c' in any inventory slot.");
  }
  EXPECT_EQ(f.inventory.GetAllItems(), (Ids{"a", "b", "d", "e"}));
  EXPECT_TRUE(announced.said.empty());
}

TEST(Inventory, SlotsPastTheItemsAreEmptyAndIndexesPastTheCapacityFail) {
  Fixture f;
  f.Hold({"a", "b"});
  // The id is compared only where fails is false; an empty optional there means a valid but empty
  // slot.
  struct Case {
    std::int32_t index;
    std::optional<std::string> id;
    bool fails;
  };
  const Case cases[] = {
      {0, "a", false},          {1, "b", false},          {2, std::nullopt, false},
      {8, std::nullopt, false},  // the capacity itself is an empty slot
      {9, std::nullopt, true},  {-1, std::nullopt, true}, {-2, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    if (!c.fails) {
      EXPECT_EQ(f.inventory.GetItemId(c.index), c.id);
      continue;
    }
    try {
      f.inventory.GetItemId(c.index);
      ADD_FAILURE() << "no error";
    } catch (const NoInventoryIndexException& error) {
      EXPECT_EQ(std::string(error.what()),
                "There is no index " + std::to_string(c.index) + " in this game. Max item capacity is 8.");
    }
  }
}

TEST(Inventory, AChapterChangeEmptiesItWithoutAnEvent) {
  Fixture f;
  f.Hold({"a", "b"});
  Announcements announced;
  const CaptureSink log;
  // Only the event is raised and the inventory is not called, so it must be listening itself. The
  // log names the chapter being entered, the second argument.
  GameEvents::current().ChapterChangedEvent(&f.chapters.everything, &f.chapters.cellar);
  EXPECT_TRUE(f.inventory.GetAllItems().empty());
  // Has to be checked before the next Hold, whose addition is announced.
  EXPECT_TRUE(announced.said.empty());
  // Into the main menu: no chapter, no label.
  f.Hold({"a"});
  GameEvents::current().ChapterChangedEvent(&f.chapters.cellar, nullptr);
  EXPECT_TRUE(f.inventory.GetAllItems().empty());
  EXPECT_EQ(log.Texts(Level::Information),
            (std::vector<std::string>{"Chapter is changing to chapter.cellar. Clearing inventory.",
                                      "Chapter is changing to . Clearing inventory."}));
}

// Unlike a chapter change this announces the new, empty list, but it sends no removal for the item
// that was dropped.
TEST(Inventory, InitializeEmptyAnnouncesTheEmptyList) {
  Fixture f;
  f.Hold({"a"});
  Announcements announced;
  f.inventory.InitializeEmpty();
  EXPECT_TRUE(f.inventory.GetAllItems().empty());
  EXPECT_EQ(announced.said, (std::vector<std::string>{"updated []"}));
}

TEST(Inventory, LoadingMigratesItemsOfOtherChaptersAndSkipsTheRest) {
  // The saved text goes in; the items held, the errors logged and the one information line are
  // expected out.
  struct Case {
    std::string name;
    std::string saved;
    Ids items;
    std::vector<std::string> errors;
    std::string loaded;
  };
  // In "mapped" the cellar does not list a but maps it to c, while b is listed and stays, giving
  // c, b. The information line names the ids as they were saved, before any migration, so it says
  // a, b and also includes ids that were skipped.
  const Case cases[] = {
      {"mapped", R"({"itemIds":["a","b"]})", {"c", "b"}, {}, "Loaded inventory with items: `a, b`."},
      {"unmapped",
       R"({"itemIds":["z","b"]})",
       {"b"},
       {"Item not found, not adding it to inventory z."},
       "Loaded inventory with items: `z, b`."},
      // Two items of an earlier chapter that become the same item of this one: it is held once.
      {"migrated twice",
       R"({"itemIds":["a","d","b"]})",
       {"c", "b"},
       {"Inventory already contains item c, will not add."},
       "Loaded inventory with items: `a, d, b`."},
      {"empty", R"({"itemIds":[]})", {}, {}, "Loaded inventory with items: `<empty>`."},
      {"no list", R"({})", {}, {}, "Loaded inventory with items: `<empty>`."},
      {"null list", R"({"itemIds":null})", {}, {}, "Loaded inventory with items: `<empty>`."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Items from before the load, which must be gone afterwards. If b were still held, loading b
    // would be logged as a duplicate.
    f.Hold({"b", "a"});
    // The count below allows two events for each item loaded and no more, so dropping the earlier
    // items has to be silent.
    Announcements announced;
    const CaptureSink log;
    f.inventory.Load(c.saved, f.chapters.cellar);
    EXPECT_EQ(f.inventory.GetAllItems(), c.items);
    // An unknown or repeated item is logged and skipped, and the load goes on with the next one.
    EXPECT_EQ(log.Texts(Level::Error), c.errors);
    EXPECT_EQ(log.Texts(Level::Information), (std::vector<std::string>{c.loaded}));
    // Each item loaded is added as if picked up.
    EXPECT_EQ(announced.said.size(), 2 * c.items.size());
  }
}

// Overflow is not skipped like a duplicate: with two slots a and b are added, c throws out of
// Load, and the first two stay.
TEST(Inventory, MoreSavedItemsThanSlotsEndTheLoad) {
  Fixture f(2);
  EXPECT_THROW(f.inventory.Load(R"({"itemIds":["a","b","c"]})", f.chapters.everything), InventoryOverflowException);
  EXPECT_EQ(f.inventory.GetAllItems(), (Ids{"a", "b"}));
}

// The text is checked as a whole before the held items are dropped. One entry of the wrong type,
// as in ["a",1], is enough to refuse all of it.
TEST(Inventory, MalformedSaveTextLeavesTheItemsAsTheyWere) {
  const std::string cases[] = {"", "not json", "[]", R"({"itemIds":"a"})", R"({"itemIds":["a",1]})"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    Fixture f;
    f.Hold({"a"});
    try {
      f.inventory.Load(text, f.chapters.everything);
      ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& error) {
      // Only the end of the message is pinned, the part that tells the expected shape; what comes
      // before it may differ from case to case.
      EXPECT_NE(std::string(error.what()).find(R"(; expected {"itemIds":["<id>",…]})"), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(f.inventory.GetAllItems(), (Ids{"a"}));
  }
}

TEST(Inventory, SerializeThenLoadGivesTheSameText) {
  Fixture f;
  EXPECT_EQ(f.inventory.Serialize(), R"({"itemIds":[]})");
  Chapters chapters;
  // An inventory that was never made ready can still be serialized, and gives the same text as an
  // empty one.
  EXPECT_EQ(Inventory(8, chapters.answers, GameEvents::current()).Serialize(), R"({"itemIds":[]})");

  // AddItem does not look the id up in a chapter: the quoted id is accepted here before any item
  // has it.
  f.Hold({"h", "a", "quote\"d", "e"});
  // Loading does look ids up, so the quoted one needs an item in the chapter or it would be
  // skipped and the texts would differ.
  f.chapters.everything.items.push_back(&f.chapters.items.emplace_back());
  f.chapters.items.back().id = "quote\"d";
  const std::string saved = f.inventory.Serialize();
  EXPECT_EQ(saved, R"({"itemIds":["h","a","quote\"d","e"]})");

  Fixture loaded;
  // This chapter now points at the first fixture's items, so that fixture has to live as long as
  // this one is used.
  loaded.chapters.everything.items = f.chapters.everything.items;
  const CaptureSink quiet;
  loaded.inventory.Load(saved, loaded.chapters.everything);
  EXPECT_EQ(loaded.inventory.Serialize(), saved);
}

}  // namespace
}  // namespace orvo
