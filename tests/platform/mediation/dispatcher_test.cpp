/*
 * Checks that a key's listeners run in the order they were added, and that a payload is matched
 * against a typed listener's parameter only when the dispatch reaches it. The tests build a fresh
 * dispatcher, let callbacks append to a local vector or counter, and compare that record after
 * dispatching. The callbacks capture these locals by reference, so the locals have to live through
 * every dispatch that can reach them. Further tests change the list during a dispatch, throw out
 * of it, and watch it through a trigger client.
 */
#include "platform/mediation/dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dispatcher_test {

using orvo::mediation::Dispatcher;
using orvo::mediation::DispatchError;
using orvo::mediation::ListenerId;
using orvo::mediation::TriggerClient;

struct StartGame {
  std::string scene;
};
struct Volume {
  float level = 0;
};

TEST(Dispatcher, ListenersRunInOrderWithOrWithoutPayload) {
  Dispatcher dispatcher;
  std::vector<std::string> calls;
  dispatcher.AddListener("START_GAME", [&] { calls.push_back("plain 1"); });
  // The payload type is deduced from the lambda's parameter here and spelled out as a template
  // argument in the next call; both forms must join the same ordered list as the plain listeners.
  dispatcher.AddListener("START_GAME", [&](const StartGame& e) { calls.push_back("typed " + e.scene); });
  dispatcher.AddListener<StartGame>("START_GAME", [&](const StartGame& e) { calls.push_back("named " + e.scene); });
  dispatcher.AddListener("START_GAME", [&] { calls.push_back("plain 2"); });
  dispatcher.AddListener("SHOW_MAIN_MENU", [&] { calls.push_back("menu"); });

  dispatcher.Dispatch("START_GAME", StartGame{"Room"});
  EXPECT_EQ(calls, (std::vector<std::string>{"plain 1", "typed Room", "named Room", "plain 2"}));

  calls.clear();
  dispatcher.Dispatch("SHOW_MAIN_MENU");
  dispatcher.Dispatch("SHOW_MAIN_MENU", Volume{1});  // a plain listener ignores a payload
  dispatcher.Dispatch("NOBODY_LISTENS");
  EXPECT_EQ(calls, (std::vector<std::string>{"menu", "menu"}));
  EXPECT_TRUE(dispatcher.HasListener("SHOW_MAIN_MENU"));
  EXPECT_FALSE(dispatcher.HasListener("NOBODY_LISTENS"));
}

TEST(Dispatcher, ADispatchSeesTheListAsItBeganLessRemovals) {
  Dispatcher dispatcher;
  std::vector<std::string> calls;
  // Both ids are declared before the lambdas that capture them by reference. They are filled in
  // from AddListener's results and read only once a dispatch runs.
  ListenerId second = 0;
  ListenerId self = 0;
  dispatcher.AddListener("KEY", [&] {
    calls.push_back("first");
    // In the first dispatch this removes a listener that has not had its turn yet, so "second"
    // must never run. In the second dispatch the id is already gone, and removing it again must do
    // nothing.
    dispatcher.RemoveListener("KEY", second);
    dispatcher.AddListener("KEY", [&] { calls.push_back("late"); });
  });
  second = dispatcher.AddListener("KEY", [&] { calls.push_back("second"); });
  self = dispatcher.AddListener("KEY", [&] {
    calls.push_back("once");
    // The listener removes itself and then still reads its captures for the nested dispatch, so
    // the dispatcher must keep the callable alive until it returns.
    dispatcher.RemoveListener("KEY", self);
    dispatcher.Dispatch("OTHER");  // nested dispatches are plain calls
  });
  dispatcher.AddListener("OTHER", [&] { calls.push_back("other"); });

  dispatcher.Dispatch("KEY");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "other"}));
  calls.clear();
  dispatcher.Dispatch("KEY");
  // The late listener of the first dispatch runs; the one this dispatch added waits.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Dispatcher, AWrongPayloadIsAnErrorNamingKeyAndTypes) {
  const struct {
    // The payload's static type differs from case to case, so a case stores the whole call rather
    // than a payload value.
    std::function<void(Dispatcher&)> dispatch;
    std::string message;
  } cases[] = {
      {[](Dispatcher& d) { d.Dispatch("START_GAME"); },
       "Dispatch of `START_GAME` carries no payload, but a listener expects `dispatcher_test::StartGame`"},
      {[](Dispatcher& d) { d.Dispatch("START_GAME", Volume{0.5f}); },
       "Dispatch of `START_GAME` carries `dispatcher_test::Volume`, but a listener expects "
       "`dispatcher_test::StartGame`"},
      {[](Dispatcher& d) { d.Dispatch("START_GAME", 3); },
       "Dispatch of `START_GAME` carries `int`, but a listener expects `dispatcher_test::StartGame`"},
  };
  for (const auto& c : cases) {
    Dispatcher dispatcher;
    int plain = 0;
    dispatcher.AddListener("START_GAME", [&] { ++plain; });
    // FAIL returns from the function it stands in, which is allowed here because the lambda
    // returns void.
    dispatcher.AddListener("START_GAME", [](const StartGame&) { FAIL() << "called with a wrong payload"; });
    // Stays empty if nothing is thrown, so a missing exception fails the comparison below instead
    // of looking like an empty message.
    std::optional<std::string> error;
    try {
      c.dispatch(dispatcher);
    } catch (const DispatchError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.message);
    // The plain listener was added first and has already run when the typed one is refused: a
    // mismatch does not stop the listeners ahead of it.
    EXPECT_EQ(plain, 1);
  }
}

TEST(Dispatcher, AThrowingListenerEndsTheDispatchAndReachesTheCaller) {
  Dispatcher dispatcher;
  std::vector<std::string> calls;
  // One listener fails in the first dispatch and passes in the second, which shows that an
  // exception leaves the list intact and the dispatcher usable.
  bool fail = true;
  dispatcher.AddListener("SAVE", [&] { calls.push_back("before"); });
  dispatcher.AddListener("SAVE", [&] {
    if (fail) throw std::runtime_error("disk full");
  });
  dispatcher.AddListener("SAVE", [&] { calls.push_back("after"); });
  EXPECT_THROW(dispatcher.Dispatch("SAVE"), std::runtime_error);
  EXPECT_EQ(calls, std::vector<std::string>{"before"});
  fail = false;
  dispatcher.Dispatch("SAVE");
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "before", "after"}));
}

// Writes to the same vector as the listeners, so the order between trigger and listener can be
// compared. The payload pointer is null when the dispatch carries none; any payload other than
// StartGame would make the cast throw std::bad_any_cast.
struct Recorder : TriggerClient {
  explicit Recorder(std::vector<std::string>& calls) : calls(calls) {}
  void OnDispatch(const std::string& key, const std::any* payload) override {
    calls.push_back("trigger " + key + (payload ? " " + std::any_cast<StartGame>(*payload).scene : ""));
  }
  std::vector<std::string>& calls;
};

TEST(Dispatcher, TriggerClientsSeeEveryDispatchFirst) {
  Dispatcher dispatcher;
  std::vector<std::string> calls;
  Recorder recorder(calls);
  dispatcher.AddListener("START_GAME", [&] { calls.push_back("listener"); });
  // Added after the listener, yet its entry is expected first: triggers come before listeners
  // whatever the order of registration.
  dispatcher.AddTrigger(&recorder);
  dispatcher.Dispatch("START_GAME", StartGame{"Room"});
  // No listener has this key, but the trigger must still be told.
  dispatcher.Dispatch("UNHEARD");
  dispatcher.RemoveTrigger(&recorder);
  dispatcher.Dispatch("START_GAME", StartGame{"Hall"});
  EXPECT_EQ(calls, (std::vector<std::string>{"trigger START_GAME Room", "listener", "trigger UNHEARD", "listener"}));
}

}  // namespace dispatcher_test
