/*
 * Checks that a subscription set takes back exactly what was added through it, either on RemoveAll
 * or when it is destroyed. It works with dispatchers, engine events and any list whose Add returns
 * an id that its Remove accepts, and it also holds undo steps to run at removal. The tests
 * register a handler outside the set beside those inside it, then raise everything again after the
 * set is gone: only the outside handler may still answer.
 */
#include "platform/mediation/subscription_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace subscription_set_test {

using orvo::mediation::Dispatcher;
using orvo::mediation::SubscriptionSet;

struct StartGame {
  std::string scene;
};
struct Volume {
  float level = 0;
};

TEST(SubscriptionSet, RemovesExactlyTheListenersItAdded) {
  Dispatcher dispatcher;
  std::vector<std::string> calls;
  dispatcher.AddListener("VOLUME_CHANGE", [&] { calls.push_back("other"); });
  {
    SubscriptionSet set;
    set.Listen(dispatcher, "VOLUME_CHANGE", [&] { calls.push_back("set"); });
    set.Listen(dispatcher, "VOLUME_CHANGE", [&](const Volume& v) { calls.push_back("set " + std::to_string(v.level)); });
    set.Listen<StartGame>(dispatcher, "START_GAME", [&](const StartGame&) { calls.push_back("set start"); });
    EXPECT_EQ(set.size(), 3u);
    dispatcher.Dispatch("VOLUME_CHANGE", Volume{1});
    // One entry from the outside listener and two from the set; the START_GAME listener is not
    // reached.
    EXPECT_EQ(calls.size(), 3u);
    set.RemoveAll();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(dispatcher.HasListener("START_GAME"));
    // A set can be filled again after RemoveAll, and the new listener is removed in its turn.
    set.Listen(dispatcher, "START_GAME", [&] { calls.push_back("again"); });
  }  // the destructor removes the rest
  calls.clear();
  dispatcher.Dispatch("VOLUME_CHANGE", Volume{1});
  dispatcher.Dispatch("START_GAME", StartGame{});
  EXPECT_EQ(calls, std::vector<std::string>{"other"});

  // A set may outlive its dispatcher.
  SubscriptionSet survivor;
  {
    Dispatcher gone;
    survivor.Listen(gone, "KEY", [] {});
  }
  // The dispatcher is already destroyed, so this must finish without touching it.
  survivor.RemoveAll();
}

// A list of the game's kind: Add hands out an id of its own type, Remove takes it.
struct Ticket {
  int value;
};
class TicketList {
 public:
  Ticket Add(std::function<void(int)> handler) {
    handlers.emplace_back(next, std::move(handler));
    // Returns the id just stored and then advances, so the first ticket is 1 and ids are not
    // reused after a removal.
    return Ticket{next++};
  }
  void Remove(Ticket ticket) { std::erase_if(handlers, [&](const auto& h) { return h.first == ticket.value; }); }
  // Walks the vector itself, so a handler must not add or remove handlers while it runs.
  void Raise(int value) const {
    for (const auto& [id, handler] : handlers) handler(value);
  }
  std::vector<std::pair<int, std::function<void(int)>>> handlers;
  int next = 1;
};

TEST(SubscriptionSet, TakesBackHandlersOfAnyListAndRunsItsUndoStepsNewestFirst) {
  Dispatcher dispatcher;
  orvo::engine::Event<> engineEvent;
  TicketList gameEvent;
  std::vector<std::string> calls;
  int* handedOut = nullptr;
  int service = 3;
  engineEvent.Add([&] { calls.push_back("engine, other"); });
  {
    SubscriptionSet set;
    set.Subscribe(engineEvent, [&] { calls.push_back("engine"); });
    // Subscribe passes on the list's own id type, so the caller can still use the ticket with the
    // list.
    const Ticket ticket = set.Subscribe(gameEvent, [&](int v) { calls.push_back("game " + std::to_string(v)); });
    EXPECT_EQ(ticket.value, 1);
    set.Listen(dispatcher, "KEY", [&] { calls.push_back("key"); });
    handedOut = &service;
    set.OnRemoveAll([&] { calls.push_back("undo first"); });
    set.OnRemoveAll([&] {
      calls.push_back("undo second");
      // Runs while the set is being destroyed, so the variables it captures are declared outside
      // the set's block.
      handedOut = nullptr;
    });
    // Three subscriptions and two undo steps; both kinds count.
    EXPECT_EQ(set.size(), 5u);
    engineEvent();
    gameEvent.Raise(2);
    dispatcher.Dispatch("KEY");
    EXPECT_EQ(calls, (std::vector<std::string>{"engine, other", "engine", "game 2", "key"}));
    calls.clear();
  }  // the destructor removes everything
  // The step added last runs first, so a later step can rely on what an earlier one set up.
  EXPECT_EQ(calls, (std::vector<std::string>{"undo second", "undo first"}));
  EXPECT_EQ(handedOut, nullptr);
  calls.clear();
  engineEvent();
  gameEvent.Raise(4);
  dispatcher.Dispatch("KEY");
  EXPECT_EQ(calls, std::vector<std::string>{"engine, other"});
  EXPECT_TRUE(gameEvent.handlers.empty());
}

}  // namespace subscription_set_test
