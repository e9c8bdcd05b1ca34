#include "framework/event_list.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvo {
namespace {

using ::testing::ElementsAre;

TEST(EventList, CallsHandlersInTheOrderAddedWithTheArguments) {
  EventList<int, const std::string&> list;
  std::vector<std::string> calls;
  list.Add([&](int n, const std::string& s) { calls.push_back("A" + std::to_string(n) + s); });
  list.Add([&](int n, const std::string& s) { calls.push_back("B" + std::to_string(n) + s); });
  list.Add([&](int n, const std::string& s) { calls.push_back("C" + std::to_string(n) + s); });
  list.Raise(7, "x");
  EXPECT_THAT(calls, ElementsAre("A7x", "B7x", "C7x"));
}

TEST(EventList, RemoveTakesOutExactlyThatHandler) {
  EventList<> list;
  std::vector<char> calls;
  const HandlerId a = list.Add([&] { calls.push_back('A'); });
  const HandlerId b = list.Add([&] { calls.push_back('B'); });
  list.Add([&] { calls.push_back('C'); });
  EXPECT_EQ(list.size(), 3u);

  EXPECT_TRUE(list.Remove(b));
  EXPECT_FALSE(list.Remove(b));
  EXPECT_FALSE(list.Remove(HandlerId{999}));
  list.Raise();
  EXPECT_THAT(calls, ElementsAre('A', 'C'));

  // The same callable added again is a new handler with a new id.
  const HandlerId again = list.Add([&] { calls.push_back('B'); });
  EXPECT_NE(again, b);
  EXPECT_TRUE(list.Remove(a));
  calls.clear();
  list.Raise();
  EXPECT_THAT(calls, ElementsAre('C', 'B'));
}

TEST(EventList, EmptyListAndEmptyHandler) {
  EventList<int> list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.size(), 0u);
  list.Raise(1);  // nothing to call, nothing happens
  EXPECT_THROW(list.Add(EventList<int>::Handler()), std::invalid_argument);
  EXPECT_TRUE(list.empty());

  const HandlerId id = list.Add([](int) {});
  EXPECT_FALSE(list.empty());
  EXPECT_TRUE(list.Remove(id));
  EXPECT_TRUE(list.empty());
}

// A raise calls the list as it was when the raise began, whatever its handlers change.
TEST(EventList, RaiseRunsTheListAsItWasWhenItBegan) {
  struct Case {
    const char* name;
    // What handler A does to the list during the first raise.
    enum { RemoveItself, RemoveB, AddD } change;
    std::vector<char> firstRaise;
    std::vector<char> secondRaise;
  };
  const std::vector<Case> cases = {
      {"A removes itself", Case::RemoveItself, {'A', 'B', 'C'}, {'B', 'C'}},
      {"A removes B", Case::RemoveB, {'A', 'B', 'C'}, {'A', 'C'}},
      {"A adds D", Case::AddD, {'A', 'B', 'C'}, {'A', 'B', 'C', 'D'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventList<> list;
    std::vector<char> calls;
    HandlerId a, b;
    bool changed = false;
    a = list.Add([&] {
      calls.push_back('A');
      if (changed) return;
      changed = true;
      switch (c.change) {
        case Case::RemoveItself: EXPECT_TRUE(list.Remove(a)); break;
        case Case::RemoveB: EXPECT_TRUE(list.Remove(b)); break;
        case Case::AddD: list.Add([&] { calls.push_back('D'); }); break;
      }
    });
    b = list.Add([&] { calls.push_back('B'); });
    list.Add([&] { calls.push_back('C'); });

    list.Raise();
    EXPECT_EQ(calls, c.firstRaise);
    calls.clear();
    list.Raise();
    EXPECT_EQ(calls, c.secondRaise);
  }
}

// A raise from inside a handler publishes the edits made so far for itself, while the raise
// around it goes on with the list it began with (which must stay alive until it is done).
TEST(EventList, NestedRaiseSeesEditsTheOuterRaiseDoesNot) {
  EventList<int> list;
  std::vector<std::string> calls;
  HandlerId b;
  list.Add([&](int depth) {
    calls.push_back("A" + std::to_string(depth));
    if (depth > 0) return;
    list.Remove(b);
    list.Add([&](int d) { calls.push_back("C" + std::to_string(d)); });
    list.Raise(1);
  });
  b = list.Add([&](int depth) { calls.push_back("B" + std::to_string(depth)); });

  list.Raise(0);
  EXPECT_THAT(calls, ElementsAre("A0", "A1", "C1", "B0"));
  calls.clear();
  list.Raise(1);
  EXPECT_THAT(calls, ElementsAre("A1", "C1"));
}

// Many subscriptions between two raises: each raise sees exactly the handlers added before it.
TEST(EventList, RaisesBetweenManyEditsSeeEachEditBeforeThem) {
  EventList<> list;
  int calls = 0;
  std::vector<HandlerId> ids;
  for (int round = 1; round <= 5; ++round) {
    for (int i = 0; i < 100; ++i) ids.push_back(list.Add([&] { ++calls; }));
    calls = 0;
    list.Raise();
    EXPECT_EQ(calls, round * 100);
  }
  // Every other one goes, from the front: what is left still runs in the order added.
  std::vector<int> order;
  for (std::size_t i = 0; i < ids.size(); i += 2) EXPECT_TRUE(list.Remove(ids[i]));
  EXPECT_EQ(list.size(), 250u);
  for (int i = 0; i < 3; ++i) list.Add([&order, i] { order.push_back(i); });
  calls = 0;
  list.Raise();
  EXPECT_EQ(calls, 250);
  EXPECT_THAT(order, ElementsAre(0, 1, 2));
}

struct HandlerFailure {
  int token;
};

TEST(EventList, ThrowingHandlerStopsTheRaiseAndReachesTheRaiser) {
  EventList<int> list;
  std::vector<char> calls;
  list.Add([&](int) { calls.push_back('A'); });
  list.Add([&](int n) {
    calls.push_back('B');
    throw HandlerFailure{n};
  });
  list.Add([&](int) { calls.push_back('C'); });

  try {
    list.Raise(41);
    ADD_FAILURE() << "the handler's error did not reach the raiser";
  } catch (const HandlerFailure& failure) {
    EXPECT_EQ(failure.token, 41);
  }
  EXPECT_THAT(calls, ElementsAre('A', 'B'));
  // The list itself is unharmed: the next raise starts from the first handler again.
  calls.clear();
  EXPECT_THROW(list.Raise(1), HandlerFailure);
  EXPECT_THAT(calls, ElementsAre('A', 'B'));
}

// Writers on other threads must never lose one another's changes, nor disturb a running raise.
TEST(EventList, ConcurrentAddsAndRemovesLoseNothing) {
  constexpr int PER_WRITER = 200;
  EventList<> list;
  std::atomic<bool> writing{true};
  std::atomic<long> raisedCalls{0};
  std::thread raiser([&] {
    while (writing.load()) list.Raise();
  });
  auto writer = [&] {
    std::vector<HandlerId> ids;
    for (int i = 0; i < PER_WRITER; ++i) ids.push_back(list.Add([&] { ++raisedCalls; }));
    for (const HandlerId id : ids) EXPECT_TRUE(list.Remove(id));
    for (int i = 0; i < PER_WRITER; ++i) list.Add([&] { ++raisedCalls; });
  };
  std::thread first(writer);
  std::thread second(writer);
  first.join();
  second.join();
  writing = false;
  raiser.join();

  EXPECT_EQ(list.size(), 2u * PER_WRITER);
  raisedCalls = 0;
  list.Raise();
  EXPECT_EQ(raisedCalls.load(), 2 * PER_WRITER);
}

// The list's own thread publishes and frees old lists while another thread keeps raising: what
// the other thread walks must stay alive until it is done (the sanitizer builds check that).
TEST(EventList, OldListsOutliveTheRaisesOfOtherThreads) {
  EventList<> list;
  std::atomic<bool> raising{true};
  std::atomic<long> foreignCalls{0};
  list.Add([&] { ++foreignCalls; });
  std::thread other([&] {
    while (raising.load()) list.Raise();
  });
  std::atomic<long> ownCalls{0};
  for (int round = 0; round < 2000; ++round) {
    const HandlerId id = list.Add([&] { ++ownCalls; });
    list.Raise();
    EXPECT_TRUE(list.Remove(id));
  }
  raising = false;
  other.join();
  EXPECT_GE(ownCalls.load(), 2000);  // its own raises, and any of the other thread's that saw the handler
  EXPECT_GT(foreignCalls.load(), 0);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace orvo
