/*
 * Tests three conditions that ask about collision lists: whether a tag or the selected object is
 * in a list, how a list's count compares with a value, and whether several lists are joined by the
 * tags they share. Gears are placed along a line of slots to fill the lists, and IsFulfilled is
 * then called directly. Where the kind of change matters, a probe passes each announced change on
 * to an operation's Check. Missing lists, targets or event data must raise errors with exact
 * texts.
 */
#include "interaction/collision_conditions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "conditions_workshop.h"
#include "framework/game_events.h"
#include "interaction/invoke_event_data.h"

namespace orvo::interaction_test {
namespace {


// Where gears stand on the slots' line: slot n spans 3(n - 1) ± 1.2 and a gear's radius is 0.4,
// so a gear at 1.5 stands in Slot1 and Slot2 at once.
using Placement = std::vector<std::pair<const char*, float>>;

// Gears are placed one at a time in the written order. The test of changes depends on that, as its
// counts rise 1, 2, 3.
void PlaceAll(Workshop& w, const Placement& placement) {
  for (const auto& [gear, x] : placement) w.Place(gear, x);
}

TEST(CollisionCondition, FindsTheTagOrTheSelectedObjectInTheList) {
  struct Case {
    const char* name;
    Placement placement;
    const char* target;    // the tag of this gear; null: none
    bool useSelectable;
    const char* selected;  // null: nothing
    bool expected;
  };
  // With a radius of 0.4, gears at -0.6 and 0.6 span -1.0 to -0.2 and 0.2 to 1.0, so both lie
  // within Slot1's ±1.2 without touching; one at 3 spans 2.6 to 3.4 and is in Slot2 alone. In the
  // last row Gear1 is the target and inside, yet the answer is no: with useSelectableAsTarget the
  // selection counts and the target does not.
  const Case cases[] = {
      {"the target's gear inside", {{"Gear1", 0}}, "Gear1", false, nullptr, true},
      {"another gear inside", {{"Gear2", 0}}, "Gear1", false, nullptr, false},
      {"the target's gear beside another", {{"Gear1", -0.6f}, {"Gear2", 0.6f}}, "Gear2", false, nullptr, true},
      {"the target's gear in the next slot", {{"Gear1", 3}}, "Gear1", false, nullptr, false},
      {"the list empty", {}, "Gear1", false, nullptr, false},
      {"no target matches no untagged object", {{"Gear", 0}}, nullptr, false, nullptr, false},
      {"the selected gear inside", {{"Gear1", 0}}, nullptr, true, "Gear1", true},
      {"another gear selected", {{"Gear1", 0}}, nullptr, true, "Gear2", false},
      {"the selected object inside without a tag", {{"Gear", 0}}, nullptr, true, "Gear", false},
      {"nothing selected", {{"Gear1", 0}}, "Gear1", true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    PlaceAll(w, c.placement);
    // A row without a selected name leaves the selection empty, which is itself one of the cases.
    if (c.selected) w.selectables.selectedObject = engine::MakeHandle(w.Object(c.selected));
    CollisionCondition condition;
    condition.collisionList = engine::MakeHandle(w.Slot(1));
    // Left unset for a null target. An untagged gear has no tag either, and the two must not be
    // taken for a match.
    if (c.target) condition.target = engine::MakeHandle(w.Get<CollisionListTag>(c.target));
    condition.useSelectableAsTarget = c.useSelectable;
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
  }

  Workshop w;
  CollisionCondition unlisted;
  EXPECT_EQ(ErrorOf([&] { unlisted.IsFulfilled(w.door, nullptr, nullptr); }), "CollisionCondition has no collision list.");
}

TEST(CollisionCountCondition, ComparesTheCountWithTheValue) {
  Workshop w;
  // Two brass gears, a steel one and an untagged one in Slot1.
  PlaceAll(w, {{"Gear1", -0.7f}, {"Gear2", -0.25f}, {"Gear3", 0.25f}, {"Gear", 0.7f}});
  // The gears overlap one another, for example -1.1 to -0.3 and -0.65 to 0.15, but each is its own
  // object. This makes sure all four are listed before any comparison is tried.
  ASSERT_EQ(w.Slot(1).currentCollisions().size(), 4u);
  using E = EqualityComparer;
  struct Case {
    EqualityComparer comparer;
    int value;
    const char* tag;
    bool expected;
  };
  // The values sit on either side of each limit: two brass gears are less than 3 but not less than
  // 2. An empty tag counts everything, the untagged gear included, which gives 4; a tag nobody
  // carries gives 0 and no error.
  const Case cases[] = {
      {E::GreaterThan, 3, "", true},     {E::GreaterThan, 4, "", false},      {E::GreaterOrEqual, 4, "", true},
      {E::GreaterOrEqual, 5, "", false}, {E::LessThan, 3, "brass", true},     {E::LessThan, 2, "brass", false},
      {E::LessOrEqual, 2, "brass", true}, {E::LessOrEqual, 1, "brass", false}, {E::Equal, 1, "steel", true},
      {E::Equal, 2, "steel", false},     {E::NotEqual, 0, "iron", false},     {E::NotEqual, 1, "iron", true},
      {E::Equal, 4, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EqualityComparerName(c.comparer) << " " << c.value << " `" << c.tag << "`");
    CollisionCountCondition condition;
    condition.collisionList = engine::MakeHandle(w.Slot(1));
    condition.equalityComparer = c.comparer;
    condition.value = c.value;
    condition.tag = c.tag;
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
  }

  CollisionCountCondition odd;
  odd.collisionList = engine::MakeHandle(w.Slot(1));
  // A number that matches no comparer must raise an error and not quietly answer no.
  odd.equalityComparer = static_cast<EqualityComparer>(9);
  EXPECT_EQ(ErrorOf([&] { odd.IsFulfilled(w.door, nullptr, nullptr); }),
            "Case not matched for collision count condition.");
  CollisionCountCondition unlisted;
  EXPECT_EQ(ErrorOf([&] { unlisted.IsFulfilled(w.door, nullptr, nullptr); }),
            "CollisionCountCondition has no collision list.");
}

// Checks an operation at every change a collision list announces, as the interactable's mediator
// does, writing "<list> <change> <count>: yes|no".
class ChangeProbe {
 public:
  // The handler keeps references to the workshop and the operation, so both have to outlive the
  // probe.
  ChangeProbe(Workshop& w, const Operation& operation) {
    id_ = GameEvents::current().CollisionListUpdate.Add([&w, &operation, this](CollisionList& list, ChangeComparer cc) {
      const CollisionListEventData data(cc, OperationType::OnCollisionListChange, list);
      // The count is read during the announcement and already includes the change: the first gear
      // to enter gives 1, not 0.
      answers.push_back(list.gameObject().name() + " " + ChangeComparerName(cc) + " " +
                        std::to_string(list.currentCollisions().size()) + ": " +
                        (operation.Check(w.door, nullptr, &data) ? "yes" : "no"));
    });
  }
  ~ChangeProbe() { GameEvents::current().CollisionListUpdate.Remove(id_); }
  // The handler holds this probe's address, so a copy would share its id and remove the handler a
  // second time.
  ChangeProbe(const ChangeProbe&) = delete;
  ChangeProbe& operator=(const ChangeProbe&) = delete;

  std::vector<std::string> answers;

 private:
  HandlerId id_;
};

TEST(CollisionCountCondition, OnAChangeTheKindOfChangeMustMatchToo) {
  struct Case {
    ChangeComparer change;
    std::vector<std::string> answers;
  };
  // The count is two twice, once on the way up and once when Gear3 is taken away again. The count
  // alone would say yes both times; the change comparer picks one of them or lets both through.
  const Case cases[] = {
      {ChangeComparer::Increased,
       {"Slot1 Increased 1: no", "Slot1 Increased 2: yes", "Slot1 Increased 3: no", "Slot1 Decreased 2: no"}},
      {ChangeComparer::Decreased,
       {"Slot1 Increased 1: no", "Slot1 Increased 2: no", "Slot1 Increased 3: no", "Slot1 Decreased 2: yes"}},
      {ChangeComparer::DoesntMatter,
       {"Slot1 Increased 1: no", "Slot1 Increased 2: yes", "Slot1 Increased 3: no", "Slot1 Decreased 2: yes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ChangeComparerName(c.change));
    Workshop w;
    CollisionCountCondition two;
    two.collisionList = engine::MakeHandle(w.Slot(1));
    two.equalityComparer = EqualityComparer::Equal;
    two.value = 2;
    two.changeComparer = c.change;
    Guarded pair(two, OperationType::OnCollisionListChange);
    // The probe listens before the first gear is placed, or the early changes would be missing
    // from the answers.
    ChangeProbe probe(w, pair.operation);
    // The gears reach from -1.0 to 1.0 together. Slot2 begins at 1.8, so all the announcements
    // come from Slot1.
    PlaceAll(w, {{"Gear1", -0.6f}, {"Gear2", 0}, {"Gear3", 0.6f}});
    w.Remove("Gear3");
    EXPECT_EQ(probe.answers, c.answers);
  }
}

TEST(CollisionCountCondition, ExactlyThisEventWantsItsOwnListsChange) {
  Workshop w;
  w.Place("Gear1", 0);
  CollisionCountCondition one;
  one.collisionList = engine::MakeHandle(w.Slot(1));
  one.equalityComparer = EqualityComparer::Equal;
  one.value = 1;
  one.checkIfEventIsExactlyThis = true;
  const CollisionListEventData own(ChangeComparer::Increased, OperationType::OnCollisionListChange, w.Slot(1));
  // Slot1 still holds its one gear when this event is checked, so the answer no comes from the
  // event's list being Slot2 and not from the count.
  const CollisionListEventData next(ChangeComparer::Increased, OperationType::OnCollisionListChange, w.Slot(2));
  EXPECT_TRUE(one.IsFulfilled(w.door, nullptr, &own));
  EXPECT_FALSE(one.IsFulfilled(w.door, nullptr, &next));

  const std::string noData = "CollisionCountCondition event data is null, this is probably developer error!";
  Guarded onClick(one, OperationType::OnClick, "count on click");
  // A click's data names no collision list. The condition reports it with the same text as no data
  // at all, and Check puts the operation's name in front.
  const InvokeEventData click(OperationType::OnClick);
  EXPECT_EQ(ErrorOf([&] { onClick.operation.Check(w.door, nullptr, &click); }),
            "When checking `count on click`\n  inner: " + noData);
  EXPECT_EQ(ErrorOf([&] { one.IsFulfilled(w.door, nullptr, nullptr); }), noData);
}

TEST(CollidersConnectedCondition, WalksFromTheFirstTargetThroughSharedTags) {
  struct Case {
    const char* name;
    Placement placement;
    std::vector<int> targets;  // slot numbers
    bool expected;
  };
  // A gear at 1.5 spans 1.1 to 1.9 and so touches Slot1, which ends at 1.2, and Slot2, which
  // begins at 1.8; one at 4.5 joins Slot2 and Slot3 likewise. The answer is yes when the visited
  // tags held by the targets add up to the number of targets. The chain over {1, 3} gives 1 + 1 =
  // 2, a match; over {1, 2, 3} it gives 1 + 2 + 1 = 4, which is not 3.
  const Case cases[] = {
      {"a gear across two neighbours", {{"Gear1", 1.5f}}, {1, 2}, true},
      {"a chain of gears to the far list", {{"Gear1", 1.5f}, {"Gear2", 4.5f}}, {1, 3}, true},
      {"a gap in the chain", {{"Gear1", 0}, {"Gear2", 4.5f}}, {1, 3}, false},
      {"nothing in the first list", {{"Gear2", 4.5f}}, {1, 3}, false},
      {"one gear in the first list", {{"Gear1", 0}}, {1, 3}, false},
      // A target counts once for every visited tag it holds: two gears in the first list fill
      // the count of two targets without reaching the other.
      {"two gears in the first list count it twice", {{"Gear1", -0.6f}, {"Gear2", 0.6f}}, {1, 3}, true},
      // ... and so a chain through three targets counts the middle one twice, past their number.
      {"a chain through three targets overshoots", {{"Gear1", 1.5f}, {"Gear2", 4.5f}}, {1, 2, 3}, false},
      {"the same list twice", {{"Gear1", 0}}, {1, 1}, true},
      {"untagged objects connect nothing", {{"Gear", 1.5f}}, {1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    PlaceAll(w, c.placement);
    CollidersConnectedCondition condition;
    // The order is kept because the walk starts from the first target.
    for (const int slot : c.targets) condition.targets.push_back(engine::MakeHandle(w.Slot(slot)));
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
  }

  // An empty list of targets is an error and does not count as connected.
  Workshop w;
  CollidersConnectedCondition none;
  EXPECT_EQ(ErrorOf([&] { none.IsFulfilled(w.door, nullptr, nullptr); }),
            "CollidersConnectedCondition has no targets to connect.");
}

}  // namespace
}  // namespace orvo::interaction_test
