/*
 * Checks how the commands bound to a key are injected and executed, in sequence or in parallel.
 * Commands write to a Journal they get from the injector; Hold also leaves a pointer to itself
 * there, so a test can release or fail it after ReactTo has returned. A plain CommandBinder runs
 * commands only through ReactTo, while an EventCommandBinder also reacts to dispatches. A failing
 * command is reported in the log and not to the caller.
 */
#include "platform/mediation/command_binder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/event_command_binder.h"
#include "platform/mediation/injector.h"

namespace command_test {

using orvo::log::CaptureSink;
using orvo::log::Level;
using orvo::mediation::Command;
using orvo::mediation::CommandBinder;
using orvo::mediation::Dispatcher;
using orvo::mediation::EventCommandBinder;
using orvo::mediation::Injector;

// What the commands did, and the ones waiting to be released or failed.
struct Journal {
  std::vector<std::string> events;
  // These pointers own nothing and do not keep a command alive. A test uses each one once, to
  // release or fail the command while its run is still pending.
  std::vector<Command*> waiting;
};

struct StartGame {
  std::string scene;
};
struct Volume {
  float level = 0;
};

// Notes its injection and execution, so order and injection-before-execution both show.
template <int N>
struct Step : Command {
  void Inject(Injector& injector) override {
    // Execute follows this pointer without a check, so it relies on Inject having run first.
    journal = &injector.Get<Journal>();
    journal->events.push_back("inject " + std::to_string(N));
  }
  void Execute() override { journal->events.push_back("step " + std::to_string(N)); }
  Journal* journal = nullptr;
};

struct Hold : Command {
  void Inject(Injector& injector) override { journal = &injector.Get<Journal>(); }
  void Execute() override {
    journal->events.push_back("hold");
    // Retain has to come before Execute returns; otherwise the command would count as finished and
    // the sequence would go on without waiting.
    Retain();
    journal->waiting.push_back(this);
  }
  Journal* journal = nullptr;
};

// Retains and releases before Execute returns: the sequence goes straight on.
struct HoldBriefly : Command {
  void Execute() override {
    Retain();
    Release();
  }
};

struct FailNow : Command {
  void Execute() override { Fail("no save file"); }
};
struct Throws : Command {
  void Execute() override { throw std::runtime_error("boom"); }
};
struct ThrowsOnInject : Command {
  void Inject(Injector&) override { throw std::runtime_error("no service"); }
  // Reached only if the binder executes a command whose injection threw, which then fails the
  // test.
  void Execute() override { ADD_FAILURE() << "executed after a failed injection"; }
};

struct ReadsScene : Command {
  void Execute() override {
    injector().Get<Journal>().events.push_back("scene " + Payload<StartGame>().scene);
    EXPECT_EQ(&payload()->type(), &typeid(StartGame));
  }
};
struct ReadsVolume : Command {
  // The result is dropped on purpose: the run carries a StartGame, so asking for a Volume throws.
  void Execute() override { Payload<Volume>(); }
};

// Each test makes its Fixture before its binder, so the binder is destroyed first, while the
// injector and dispatcher it was given still exist.
struct Fixture {
  Fixture() {
    injector.Bind<Journal>().ToValue(journal);
    injector.Bind<Dispatcher>().ToValue(shared);
  }
  std::vector<std::string>& events() { return journal->events; }
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<Dispatcher> shared = std::make_shared<Dispatcher>();
  // Refers to what shared points to, so shared must stay declared above it.
  Dispatcher& dispatcher = *shared;
  Injector injector;
};

TEST(CommandBinder, ASequenceWaitsForItsRetainedCommand) {
  Fixture f;
  CommandBinder binder(f.injector, f.dispatcher);
  binder.Bind("ON_CLICK_NEW_GAME").To<Step<1>>().To<HoldBriefly>().To<Hold>().To<Step<2>>().InSequence();

  binder.ReactTo("ON_CLICK_NEW_GAME");
  // HoldBriefly writes nothing, yet "hold" after it shows that the run went past it. "inject 2" is
  // missing because a command in a sequence is injected only when its turn comes.
  EXPECT_EQ(f.events(), (std::vector<std::string>{"inject 1", "step 1", "hold"}));
  EXPECT_EQ(binder.pendingRunCount(), 1u);

  // The run keeps what it was started with, whatever happens to the binding meanwhile.
  binder.Unbind("ON_CLICK_NEW_GAME");
  // Release carries the run on from inside this call: Step 2 is injected and executed before it
  // returns.
  f.journal->waiting.back()->Release();
  EXPECT_EQ(f.events(), (std::vector<std::string>{"inject 1", "step 1", "hold", "inject 2", "step 2"}));
  EXPECT_EQ(binder.pendingRunCount(), 0u);
}

TEST(CommandBinder, AFailedCommandEndsTheSequenceAndIsLogged) {
  const struct {
    std::function<void(CommandBinder::Binding&)> bind;
    std::function<void(Journal&)> later;  // what happens after ReactTo returns
    // Fail with a text is logged as an Error on one line. A thrown exception, or one handed to
    // Fail, is logged as an Exception with its message on an "inner" line.
    Level level;
    std::string line;
  } cases[] = {
      {[](auto& b) { b.template To<FailNow>(); }, nullptr, Level::Error,
       "Command `FailNow` for `KEY` failed: no save file"},
      {[](auto& b) { b.template To<Throws>(); }, nullptr, Level::Exception,
       "Command `Throws` for `KEY` failed\n  inner: boom"},
      {[](auto& b) { b.template To<ThrowsOnInject>(); }, nullptr, Level::Exception,
       "Command `ThrowsOnInject` for `KEY` failed\n  inner: no service"},
      {[](auto& b) { b.template To<ReadsVolume>(); }, nullptr, Level::Exception,
       "Command `ReadsVolume` for `KEY` failed\n  inner: Command `ReadsVolume` for `KEY` expects a payload of type "
       "`command_test::Volume`, but got `command_test::StartGame`"},
      {[](auto& b) { b.template To<Hold>(); },
       [](Journal& j) { j.waiting.back()->Fail(std::make_exception_ptr(std::runtime_error("popup closed"))); },
       Level::Exception, "Command `Hold` for `KEY` failed\n  inner: popup closed"},
      {[](auto& b) { b.template To<Hold>(); }, [](Journal& j) { j.waiting.back()->Fail("cancelled"); }, Level::Error,
       "Command `Hold` for `KEY` failed: cancelled"},
  };
  for (const auto& c : cases) {
    Fixture f;
    CaptureSink log;
    EventCommandBinder binder(f.injector, f.dispatcher);
    // Each case adds its failing command between Step 1 and Step 2, so a sequence that went on
    // after the failure would show Step 2 in the journal.
    auto& binding = binder.Bind("KEY").To<Step<1>>();
    c.bind(binding);
    binding.To<Step<2>>().InSequence();

    // Failures stay inside the binder: the dispatch itself succeeds.
    EXPECT_NO_THROW(f.dispatcher.Dispatch("KEY", StartGame{"Room"}));
    // Here Dispatch has already returned, so the failure starts from the waiting command itself
    // and must still end the run and reach the log.
    if (c.later) c.later(*f.journal);
    EXPECT_EQ(binder.pendingRunCount(), 0u) << c.line;
    // Step 1 writes two entries, its injection and its execution, and Hold adds one. The other
    // failing commands write none, so a higher count would mean that Step 2 ran.
    EXPECT_EQ(f.events().size(), 2u + (c.later ? 1 : 0)) << c.line;
    EXPECT_EQ(f.events().back(), c.later ? "hold" : "step 1") << c.line;
    EXPECT_EQ(log.Texts(c.level), std::vector<std::string>{c.line});
  }
}

TEST(CommandBinder, ThePayloadReachesEveryCommandOfTheRun) {
  Fixture f;
  CommandBinder binder(f.injector, f.dispatcher);
  // Hold splits the run in two, so the second ReadsScene executes only on the Release below, well
  // after ReactTo has returned.
  binder.Bind("START_GAME").To<ReadsScene>().To<Hold>().To<ReadsScene>().InSequence();
  {
    const std::any payload = StartGame{"Attic"};
    binder.ReactTo("START_GAME", &payload);
  }  // the dispatch's payload is gone; the run kept its own
  f.journal->waiting.back()->Release();
  EXPECT_EQ(f.events(), (std::vector<std::string>{"scene Attic", "hold", "scene Attic"}));
}

TEST(CommandBinder, OnlyTheEventBinderReactsToDispatches) {
  Fixture f;
  f.dispatcher.AddListener("USER_WANTS_TO_START_GAME", [&] { f.events().push_back("listener"); });
  {
    CommandBinder plain(f.injector, f.dispatcher);
    plain.Bind("USER_WANTS_TO_START_GAME").To<Step<1>>();
    // The plain binder was given the same dispatcher, but a dispatch does not set off its
    // commands.
    f.dispatcher.Dispatch("USER_WANTS_TO_START_GAME");
    EXPECT_EQ(f.events(), std::vector<std::string>{"listener"});
    plain.ReactTo("USER_WANTS_TO_START_GAME");
    EXPECT_EQ(f.events(), (std::vector<std::string>{"listener", "inject 1", "step 1"}));
  }
  f.events().clear();
  {
    EventCommandBinder binder(f.injector);  // finds the dispatcher in the injector
    binder.Bind("USER_WANTS_TO_START_GAME").To<Step<1>>();
    f.dispatcher.Dispatch("USER_WANTS_TO_START_GAME");
    // The listener was added long before this binder, yet the commands run ahead of it.
    EXPECT_EQ(f.events(), (std::vector<std::string>{"inject 1", "step 1", "listener"}));
  }
  f.events().clear();
  f.dispatcher.Dispatch("USER_WANTS_TO_START_GAME");  // the destroyed binder has let go
  EXPECT_EQ(f.events(), std::vector<std::string>{"listener"});
}

TEST(CommandBinder, OnceAndParallelModes) {
  Fixture f;
  CaptureSink log;
  CommandBinder binder(f.injector, f.dispatcher);
  binder.Bind("FIRST_RUN").To<Step<1>>().Once();
  binder.ReactTo("FIRST_RUN");
  // Once dropped the binding after the first reaction, so this call finds nothing to run and adds
  // nothing to the journal.
  binder.ReactTo("FIRST_RUN");
  EXPECT_EQ(f.events(), (std::vector<std::string>{"inject 1", "step 1"}));
  EXPECT_EQ(binder.GetBinding("FIRST_RUN"), nullptr);

  // Parallel (the default): everything runs at once; a failure or a wait stops nothing else, and
  // the run lasts until its last retained command lets go.
  f.events().clear();
  binder.Bind("SAVE").To<Hold>().To<Throws>().To<Hold>().To<Step<2>>();
  // The binding for FIRST_RUN is gone, which leaves only SAVE.
  EXPECT_EQ(binder.bindingCount(), 1u);
  binder.ReactTo("SAVE");
  // Throws leaves no entry of its own, and Hold does not note its injection, so four commands give
  // four entries: one for each Hold and two for Step 2.
  EXPECT_EQ(f.events(), (std::vector<std::string>{"hold", "hold", "inject 2", "step 2"}));
  EXPECT_EQ(log.Count(Level::Exception), 1u);
  f.journal->waiting[0]->Release();
  EXPECT_EQ(binder.pendingRunCount(), 1u);
  f.journal->waiting[1]->Release();
  EXPECT_EQ(binder.pendingRunCount(), 0u);
}

}  // namespace command_test
