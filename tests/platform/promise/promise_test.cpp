/*
 * Settles promises by hand and checks what their continuations see, in what order, and where an
 * error ends up. Continuations run synchronously, either inside the call that settles the promise
 * or at once when it is already settled, so the tests check results on the very next line. Then,
 * Catch and Finally return new promises, which form chains. A rejection that reaches the end of a
 * chain unhandled goes to handlers registered for the whole program, so a test that watches them
 * registers a recorder first and removes it at the end.
 */
#include "platform/promise/promise.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

// Each call makes a new exception, and two pointers compare equal only when they refer to the same
// one. Tests therefore keep the pointer and compare it later to prove that the error was passed on
// and not replaced.
std::exception_ptr Error(const std::string& message) {
  return std::make_exception_ptr(std::runtime_error(message));
}

// The text can only be reached by throwing the exception again. The pointer must not be null, and
// an exception not derived from std::exception would leave this function.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Records what reaches the unhandled-rejection hook for as long as it lives.
class HookRecorder {
 public:
  // The registered handler holds `this`, so the recorder must stay where it is and must unregister
  // before it goes away.
  HookRecorder()
      : id_(Promises::AddUnhandledRejectionHandler(
            [this](std::exception_ptr error) { errors.push_back(std::move(error)); })) {}
  ~HookRecorder() { Promises::RemoveUnhandledRejectionHandler(id_); }
  // A copy would carry the same id and remove the handler while the first recorder still needs it.
  HookRecorder(const HookRecorder&) = delete;
  HookRecorder& operator=(const HookRecorder&) = delete;

  std::vector<std::exception_ptr> errors;

 private:
  Promises::HandlerId id_;
};

TEST(Promise, FactoriesAndHandlesShareOneState) {
  // The rejected promises made below have nothing attached and are therefore reported; this test
  // does not count them.
  const HookRecorder hook;
  EXPECT_EQ(Promise<void>().State(), PromiseState::Pending);
  EXPECT_EQ(Promise<void>::Resolved().State(), PromiseState::Resolved);
  EXPECT_EQ(Promise<int>::Resolved(7).Get(), 7);

  const std::exception_ptr error = Error("boom");
  const Promise<int> rejected = Promise<int>::Rejected(error);
  EXPECT_EQ(rejected.State(), PromiseState::Rejected);
  EXPECT_EQ(rejected.Error(), error);
  // The stored error is a runtime_error, so a logic_error shows that Get refuses the call instead
  // of throwing the stored error again.
  EXPECT_THROW(static_cast<void>(rejected.Get()), std::logic_error);
  // An exception object is accepted as well as an exception_ptr.
  EXPECT_EQ(MessageOf(Promise<void>::Rejected(std::invalid_argument("bad")).Error()), "bad");

  Promise<std::string> original;
  const Promise<std::string> copy = original;
  Promise<std::string> moved = std::move(original);
  // Handles are equal when they share a state, not when their states look alike: the next line
  // compares two promises that are both pending and finds them different.
  EXPECT_EQ(copy, moved);
  EXPECT_NE(copy, Promise<std::string>());
  moved.Resolve("done");
  EXPECT_EQ(copy.Get(), "done");
  EXPECT_EQ(original.State(), PromiseState::Resolved);  // a moved-from handle still names it
}

TEST(Promise, ContinuationsOnSettledPromiseRunAtOnce) {
  const HookRecorder hook;
  std::vector<std::string> ran;
  Promise<int>::Resolved(3).Then([&](int v) { ran.push_back("then " + std::to_string(v)); });
  Promise<void>::Resolved().Finally([&] { ran.push_back("finally"); });
  Promise<void>::Resolved().Done([&] { ran.push_back("done"); });
  Promise<void>::Rejected(Error("late")).Catch([&](const std::exception_ptr& e) {
    ran.push_back("catch " + MessageOf(e));
  });
  // Nothing is run or waited for in between, so each continuation must have run during its own
  // attaching call.
  EXPECT_THAT(ran, ElementsAre("then 3", "finally", "done", "catch late"));
}

// One list of continuations serves every kind of attachment, so Finally, Then and Done keep their
// common order and are not grouped by kind.
TEST(Promise, ContinuationsRunInAttachOrderWhenSettled) {
  struct Case {
    const char* name;
    std::function<void(Promise<void>&)> settle;
  };
  const std::vector<Case> cases = {
      {"resolve", [](Promise<void>& p) { p.Resolve(); }},
      {"reject", [](Promise<void>& p) { p.Reject(Error("no")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> order;
    Promise<void> promise;
    promise.Finally([&] { order.push_back(1); });
    // Both arms push the same number, so one expected order fits resolving and rejecting.
    promise.Then([&] { order.push_back(2); }, [&](const std::exception_ptr&) { order.push_back(2); });
    promise.Finally([&] { order.push_back(3); });
    promise.Done([&] { order.push_back(4); }, [&](const std::exception_ptr&) { order.push_back(4); });
    // Attaching to a pending promise must run nothing yet.
    EXPECT_TRUE(order.empty());
    c.settle(promise);
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
  }
}

// Resolve and Reject throw a logic_error on a settled promise, with a message that names the state
// it is in. TryResolve and TryReject return false instead. Either way the first outcome stays and
// the continuations do not run again.
TEST(Promise, SettlesOnlyOnce) {
  const HookRecorder hook;
  const std::string resolved =
      "Attempt to resolve a promise that is already in state: Resolved, a promise can only be "
      "resolved when it is still in state: Pending";
  const std::string rejected =
      "Attempt to reject a promise that is already in state: Rejected, a promise can only be "
      "rejected when it is still in state: Pending";
  struct Case {
    bool firstResolves;
    bool secondResolves;
    std::string message;
  };
  const std::vector<Case> cases = {
      {true, true, resolved},
      {true, false,
       "Attempt to reject a promise that is already in state: Resolved, a promise can only be "
       "rejected when it is still in state: Pending"},
      {false, true,
       "Attempt to resolve a promise that is already in state: Rejected, a promise can only be "
       "resolved when it is still in state: Pending"},
      {false, false, rejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Promise<int> promise;
    int calls = 0;
    // Both arms count, so the final 1 rules out a second run by the same arm as well as one by the
    // other.
    promise.Then([&](int) { ++calls; }, [&](const std::exception_ptr&) { ++calls; });
    const std::exception_ptr first = Error("first");
    if (c.firstResolves) {
      promise.Resolve(1);
    } else {
      promise.Reject(first);
    }
    const PromiseState settled = promise.State();

    try {
      if (c.secondResolves) {
        promise.Resolve(2);
      } else {
        promise.Reject(Error("second"));
      }
      // Reached only when the second settle returns normally. This adds a failure without
      // throwing, so the checks below still run.
      ADD_FAILURE() << "the second settle did not throw";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // A third attempt in the same direction as the second, this time through the call that reports
    // by its return value.
    EXPECT_FALSE(c.secondResolves ? promise.TryResolve(3) : promise.TryReject(Error("third")));

    EXPECT_EQ(promise.State(), settled);
    if (c.firstResolves) {
      // Still the first value, not the 2 or 3 offered later.
      EXPECT_EQ(promise.Get(), 1);
    } else {
      EXPECT_EQ(promise.Error(), first);
    }
    EXPECT_EQ(calls, 1);
  }
  // The rejections had an onRejected handler, and the errors of refused attempts are dropped
  // without a report.
  EXPECT_TRUE(hook.errors.empty());
}

TEST(Promise, TrySettlesAPendingPromise) {
  Promise<int> resolved;
  EXPECT_TRUE(resolved.TryResolve(5));
  EXPECT_EQ(resolved.Get(), 5);

  Promise<void> rejected;
  // Handles the rejection, so that it does not count as unhandled.
  rejected.Catch([](const std::exception_ptr&) {});
  EXPECT_TRUE(rejected.TryReject(std::runtime_error("x")));
  EXPECT_EQ(MessageOf(rejected.Error()), "x");
}

// A rejection always carries an error, so null is refused before the state changes. TryReject
// throws here too: its false is kept for a promise that is already settled.
TEST(Promise, RejectingWithoutAnErrorIsALogicError) {
  Promise<void> promise;
  EXPECT_THROW(promise.Reject(nullptr), std::logic_error);
  EXPECT_THROW(promise.TryReject(std::exception_ptr()), std::logic_error);
  EXPECT_THROW(Promise<int>::Rejected(nullptr), std::logic_error);
  EXPECT_EQ(promise.State(), PromiseState::Pending);
}

TEST(Promise, ThenTransformsValues) {
  Promise<void> start;
  // Each link's return type sets the type of the next promise: 21 becomes the string "42", whose
  // size of 2 plus 40 gives 42.
  const Promise<std::size_t> length = start.Then([] { return 21; })
                                          .Then([](int v) { return std::to_string(v * 2); })
                                          .Then([](const std::string& s) { return s.size() + 40; });
  EXPECT_EQ(length.State(), PromiseState::Pending);
  start.Resolve();
  EXPECT_EQ(length.Get(), 42u);
}

// A continuation that returns a promise yields a flat Promise<int>, not a promise within a
// promise. It stays pending after `outer` resolves and then takes over the outcome of `inner`,
// whether a value or the very same error.
TEST(Promise, ThenFollowsAReturnedPromise) {
  struct Case {
    const char* name;
    bool innerResolves;
  };
  for (const Case c : {Case{"inner resolves", true}, Case{"inner rejects", false}}) {
    SCOPED_TRACE(c.name);
    const HookRecorder hook;
    Promise<int> inner;
    Promise<void> outer;
    const Promise<int> flat = outer.Then([inner] { return inner; });
    // The same for a promise without a value, here one that is itself derived from `inner`.
    const Promise<void> flatVoid = outer.Then([inner] { return inner.Then([](int) {}); });
    std::optional<int> seen;
    std::exception_ptr caught;
    flat.Then([&](int v) { seen = v; }).Catch([&](const std::exception_ptr& e) { caught = e; });
    // Without this the rejecting case would end unhandled on this branch and fail the hook check
    // at the bottom.
    flatVoid.Catch([](const std::exception_ptr&) {});

    outer.Resolve();
    // The continuation has run by now, but the promise it returned has not settled.
    EXPECT_EQ(flat.State(), PromiseState::Pending);
    EXPECT_EQ(flatVoid.State(), PromiseState::Pending);

    const std::exception_ptr error = Error("inner failed");
    if (c.innerResolves) {
      inner.Resolve(9);
      EXPECT_EQ(seen, 9);
      EXPECT_EQ(flatVoid.State(), PromiseState::Resolved);
    } else {
      inner.Reject(error);
      EXPECT_EQ(caught, error);
      EXPECT_EQ(flatVoid.Error(), error);
    }
    EXPECT_TRUE(hook.errors.empty());
  }
}

// A throw inside any continuation becomes the rejection of the promise that attaching it returned;
// it does not escape from Resolve or Reject. When the source was itself rejected, the new error
// takes the place of the old one.
TEST(Promise, ThrowingContinuationRejectsTheChainedPromise) {
  struct Case {
    const char* name;
    bool rejectSource;
    std::function<Promise<void>(const Promise<void>&)> attach;
  };
  const auto thrower = [] { throw std::runtime_error("thrown"); };
  const auto rethrower = [](const std::exception_ptr&) { throw std::runtime_error("thrown"); };
  const std::vector<Case> cases = {
      {"Then", false, [=](const Promise<void>& p) { return p.Then(thrower); }},
      {"Then, value", false,
       [](const Promise<void>& p) {
         // The throwing link gives a Promise<int>, so a second link turns it into the
         // Promise<void> the table needs. That link is skipped and passes the error on.
         return p.Then([]() -> int { throw std::runtime_error("thrown"); }).Then([](int) {});
       }},
      {"Then, onRejected", true, [=](const Promise<void>& p) { return p.Then([] {}, rethrower); }},
      {"Catch", true, [=](const Promise<void>& p) { return p.Catch(rethrower); }},
      {"Finally", false, [=](const Promise<void>& p) { return p.Finally(thrower); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Promise<void> source;
    const Promise<void> chained = c.attach(source);
    std::exception_ptr caught;
    chained.Catch([&](const std::exception_ptr& e) { caught = e; });
    if (c.rejectSource) {
      source.Reject(Error("original"));
    } else {
      source.Resolve();
    }
    EXPECT_EQ(chained.State(), PromiseState::Rejected);
    ASSERT_TRUE(caught);
    // "thrown" and not "original", also in the cases that reject the source.
    EXPECT_EQ(MessageOf(caught), "thrown");
  }
}

// A link without onRejected is skipped on rejection and hands the same error on. Catch handles it
// and returns normally, so the promise after it resolves.
TEST(Promise, RejectionPropagatesThroughThenLinksToTheFinalCatch) {
  const HookRecorder hook;
  Promise<int> source;
  int linksRun = 0;
  std::exception_ptr caught;
  const Promise<void> end = source.Then([&](int v) { ++linksRun; return v + 1; })
                                .Then([&](int) { ++linksRun; return Promise<void>::Resolved(); })
                                .Then([&] { ++linksRun; })
                                .Catch([&](const std::exception_ptr& e) { caught = e; });
  const std::exception_ptr error = Error("original");
  source.Reject(error);
  EXPECT_EQ(linksRun, 0);
  EXPECT_EQ(caught, error);
  EXPECT_EQ(end.State(), PromiseState::Resolved);
  EXPECT_TRUE(hook.errors.empty());
}

// Reports are counted by chain end, not by link or by source. Three Then links give one report,
// two bare branches give two, and catching one branch does not excuse the other. Done without
// onRejected ends a chain but handles nothing, while Finally counts as handling.
TEST(Promise, UnhandledRejectionReachesTheHookOnceAtTheEndOfTheChain) {
  struct Case {
    const char* name;
    std::function<void(const Promise<void>&)> build;
    std::size_t reports;
  };
  const auto ignore = [](const std::exception_ptr&) {};
  const std::vector<Case> cases = {
      {"nothing attached", [](const Promise<void>&) {}, 1},
      {"Then links", [](const Promise<void>& p) { p.Then([] {}).Then([] { return 1; }).Then([](int) {}); }, 1},
      {"Done()", [](const Promise<void>& p) { p.Then([] {}).Done(); }, 1},
      {"Done(onResolved)", [](const Promise<void>& p) { p.Done([] {}); }, 1},
      {"two branches, one caught",
       [=](const Promise<void>& p) {
         p.Then([] {}).Catch(ignore);
         p.Then([] {});
       },
       1},
      {"two bare branches", [](const Promise<void>& p) { p.Then([] {}); p.Then([] {}); }, 2},
      {"Catch", [=](const Promise<void>& p) { p.Then([] {}).Catch(ignore); }, 0},
      {"Then with onRejected", [=](const Promise<void>& p) { p.Then([] {}, ignore).Then([] {}); }, 0},
      {"Done with onRejected", [=](const Promise<void>& p) { p.Done([] {}, ignore); }, 0},
      {"Finally", [](const Promise<void>& p) { p.Finally([] {}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so counts do not carry over.
    const HookRecorder hook;
    Promise<void> source;
    c.build(source);
    const std::exception_ptr error = Error("unhandled");
    source.Reject(error);
    ASSERT_EQ(hook.errors.size(), c.reports);
    // The hook gets the source's own error, however many links it passed through.
    for (const std::exception_ptr& reported : hook.errors) EXPECT_EQ(reported, error);
  }
}

TEST(Promise, ThrowAtTheEndOfAChainReachesTheHook) {
  const HookRecorder hook;
  Promise<void> source;
  // This whole chain runs before the Done attached after it, which fixes the order of the two
  // errors below.
  source.Then([] {}).Then([] { throw std::runtime_error("late failure"); });
  // Done returns no promise that could carry a throw, so the error goes straight to the hook.
  source.Done([] { throw std::runtime_error("done failure"); });
  source.Resolve();
  ASSERT_EQ(hook.errors.size(), 2u);
  EXPECT_EQ(MessageOf(hook.errors[0]), "late failure");
  EXPECT_EQ(MessageOf(hook.errors[1]), "done failure");
}

// With nothing attached at the moment of rejection, the report is made then and there, without
// waiting for a handler that may come later.
TEST(Promise, RejectionBeforeAnythingIsAttachedIsReportedOnceAtRejection) {
  const HookRecorder hook;
  const std::exception_ptr error = Error("early");
  const Promise<void> rejected = Promise<void>::Rejected(error);
  ASSERT_EQ(hook.errors.size(), 1u);
  EXPECT_EQ(hook.errors[0], error);

  // Observing it afterwards runs the handlers but reports nothing new.
  std::exception_ptr caught;
  // This chain would have been reported had it been attached before the rejection.
  rejected.Then([] {}).Then([] {});
  rejected.Then([] {}).Catch([&](const std::exception_ptr& e) { caught = e; });
  rejected.Done();
  EXPECT_EQ(caught, error);
  EXPECT_EQ(hook.errors.size(), 1u);
}

// Error "one" reaches both handlers, "two" only the second and "three" neither, which gives the
// counts 1 and 2.
TEST(Promises, RemovedHandlerIsNoLongerCalled) {
  int first = 0;
  int second = 0;
  const auto a = Promises::AddUnhandledRejectionHandler([&](std::exception_ptr) { ++first; });
  const auto b = Promises::AddUnhandledRejectionHandler([&](std::exception_ptr) { ++second; });
  EXPECT_NE(a, b);
  Promise<void>::Rejected(Error("one"));
  EXPECT_TRUE(Promises::RemoveUnhandledRejectionHandler(a));
  // An id works once; removing it again returns false and changes nothing.
  EXPECT_FALSE(Promises::RemoveUnhandledRejectionHandler(a));
  Promise<void>::Rejected(Error("two"));
  EXPECT_TRUE(Promises::RemoveUnhandledRejectionHandler(b));
  Promise<void>::Rejected(Error("three"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

// A handler's own exception must neither reach the code that rejected the promise nor keep the
// remaining handlers from being called. It is logged with the handler's id.
TEST(Promises, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  const log::CaptureSink sink;
  const Promises::HandlerId thrower = Promises::AddUnhandledRejectionHandler(
      [](std::exception_ptr) { throw std::runtime_error("handler broke"); });
  // Registered after the throwing handler, so there is another one left to call.
  const HookRecorder hook;
  EXPECT_NO_THROW(Promise<void>::Rejected(Error("x")));
  Promises::RemoveUnhandledRejectionHandler(thrower);
  EXPECT_EQ(hook.errors.size(), 1u);
  EXPECT_EQ(sink.Texts(log::Level::Error),
            std::vector<std::string>{"Unhandled-rejection handler " + std::to_string(thrower.value) +
                                     " threw: handler broke"});
}

TEST(Promise, FinallyRunsOnEitherOutcomeAndHandlesTheRejection) {
  const HookRecorder hook;
  for (const bool resolve : {true, false}) {
    SCOPED_TRACE(resolve ? "resolved" : "rejected");
    Promise<int> source;
    int runs = 0;
    // The returned promise has no value even for a Promise<int>. It resolves after a rejection
    // too, since Finally counts as handling the error.
    const Promise<void> after = source.Finally([&] { ++runs; });
    if (resolve) {
      source.Resolve(1);
    } else {
      source.Reject(Error("x"));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(after.State(), PromiseState::Resolved);
  }
  EXPECT_TRUE(hook.errors.empty());
}

TEST(Promise, AllWaitsForEveryPromiseAndRejectsOnTheFirstRejection) {
  // With nothing to wait for, the result is resolved from the start.
  EXPECT_EQ(Promise<void>::All({}).State(), PromiseState::Resolved);

  std::vector<Promise<void>> inputs(3);
  const Promise<void> all = Promise<void>::All(inputs);
  // Settling out of order shows that All waits for a full count and not for the last promise in
  // the list.
  inputs[2].Resolve();
  inputs[0].Resolve();
  EXPECT_EQ(all.State(), PromiseState::Pending);
  inputs[1].Resolve();
  EXPECT_EQ(all.State(), PromiseState::Resolved);

  const HookRecorder hook;
  std::vector<Promise<void>> mixed(3);
  const Promise<void> failed = Promise<void>::All(mixed);
  std::exception_ptr caught;
  failed.Catch([&](const std::exception_ptr& e) { caught = e; });
  const std::exception_ptr first = Error("first");
  mixed[0].Resolve();
  mixed[1].Reject(first);
  EXPECT_EQ(caught, first);
  // The result is already settled, so this error is ignored, and it is not reported as unhandled
  // either.
  mixed[2].Reject(Error("second"));
  EXPECT_EQ(failed.Error(), first);
  EXPECT_TRUE(hook.errors.empty());
}

TEST(Promise, RaceSettlesLikeTheFirstToSettle) {
  std::vector<Promise<void>> inputs(2);
  const Promise<void> race = Promise<void>::Race(inputs);
  EXPECT_EQ(race.State(), PromiseState::Pending);
  inputs[1].Resolve();
  // The loser settles after the race is decided, and its error does not change the result.
  inputs[0].Reject(Error("too late"));
  EXPECT_EQ(race.State(), PromiseState::Resolved);
  // A race without entrants could never settle, so it is refused.
  EXPECT_THROW(Promise<void>::Race({}), std::invalid_argument);
}

TEST(Promise, SettledPromiseReleasesItsContinuations) {
  Promise<void> promise;
  const auto token = std::make_shared<int>(0);
  // The continuation keeps the promise alive from inside: a cycle until it settles.
  promise.Then([token, promise] { ++*token; });
  // One count for the local variable and one for the copy inside the stored continuation.
  EXPECT_EQ(token.use_count(), 2);
  promise.Resolve();
  EXPECT_EQ(*token, 1);
  // Settling destroys the continuation along with the promise handle it captured. If it were kept,
  // the cycle would never be freed.
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Promise, ContinuationMayDropTheHandleBeingSettled) {
  // An owner clears its promise from the continuation while Resolve runs on that very handle.
  auto owner = std::make_unique<Promise<void>>();
  int after = 0;
  // This destroys the handle on which Resolve is still running. The settling code must therefore
  // hold the shared state itself and not touch the handle again, or the second continuation would
  // be lost.
  owner->Then([&] { owner.reset(); });
  owner->Then([&] { ++after; });
  owner->Resolve();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace orvo
