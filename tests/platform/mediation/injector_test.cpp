/*
 * Checks an injector that resolves an interface to a given value, a class it constructs, a
 * factory's result or whatever object a getter returns at that moment, and also the helper that
 * prints type names. Constructed classes may take the injector and fetch their dependencies in
 * their constructors, so one Get can build a chain: the game state asks for the story, which asks
 * for the journal. The journal is shared by the services and the test, and its entries prove what
 * was built or destroyed and in which order. A dependency must be bound before the Get that needs
 * it, not before the binding that uses it.
 */
#include "platform/mediation/injector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/mediation/type_name.h"

namespace injector_test {

using orvo::mediation::InjectionError;
using orvo::mediation::Injector;

// Records what the services do, so a test sees constructions and their order.
struct Journal {
  std::vector<std::string> events;
};

struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};
struct FixedClock : IClock {
  int Now() const override { return 42; }
};

// Built with the injector: reports itself to the journal.
struct IStory {
  virtual ~IStory() = default;
  virtual Injector* builtWith() const = 0;
};
// Fetches the journal while being built, so Journal must be bound before the first Get of IStory.
// It co-owns the journal, which lets the destructor write to it whatever the injector has released
// by then.
struct Story : IStory {
  explicit Story(Injector& injector) : injector_(&injector), journal(injector.GetShared<Journal>()) {
    journal->events.push_back("story");
  }
  ~Story() override { journal->events.push_back("~story"); }
  Injector* builtWith() const override { return injector_; }
  Injector* injector_;
  std::shared_ptr<Journal> journal;
};

// Needs the story; only a default constructor would be wrong for it.
struct IGameState {
  virtual ~IGameState() = default;
};
struct GameState : IGameState {
  // Getting the story here forces it to be built before the game state is complete. Only a
  // reference is kept, so the story must outlive this object.
  explicit GameState(Injector& injector) : story(injector.Get<IStory>()) {}
  IStory& story;
};

// Has no constructor taking an injector, so binding it covers default construction.
struct Plain {
  Plain() { ++made; }
  // One counter for the whole program, so a test must reset it before it counts.
  static inline int made = 0;
};

// A needs B needs A.
struct IA {
  virtual ~IA() = default;
};
struct IB {
  virtual ~IB() = default;
};
// Asks for IB before its own construction has finished. With B asking for IA in the same way,
// resolving either one comes back to a type still being built.
struct A : IA {
  explicit A(Injector& injector) { injector.Get<IB>(); }
};
struct B : IB {
  explicit B(Injector& injector) { injector.Get<IA>(); }
};
// An IB without dependencies, used to break the cycle.
struct LoneB : IB {};

// Returns the message of an InjectionError, or a marker that matches no expected message when
// nothing is thrown. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InjectionError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(Injector, InstanceAndTypeBindingsAreSingletons) {
  Injector injector;
  auto journal = std::make_shared<Journal>();
  auto clock = std::make_shared<FixedClock>();
  injector.Bind<Journal>().ToValue(journal);
  injector.Bind<IClock>().ToValue(clock);
  injector.Bind<IStory>().To<Story>();
  injector.Bind<IGameState>().To<GameState>();
  injector.Bind<Plain>().To<Plain>();

  EXPECT_EQ(&injector.Get<IClock>(), clock.get());
  EXPECT_EQ(injector.GetShared<IClock>(), clock);
  EXPECT_EQ(injector.Get<IClock>().Now(), 42);

  // Nothing is built by binding; the first Get builds, with the injector.
  EXPECT_TRUE(journal->events.empty());
  Plain::made = 0;
  IGameState& state = injector.Get<IGameState>();
  // Only the game state was asked for; the single entry comes from the story its constructor
  // pulled in.
  EXPECT_EQ(journal->events, std::vector<std::string>{"story"});
  IStory& story = injector.Get<IStory>();
  // The reference taken during construction and the later Get must lead to the same object, or the
  // singleton was built twice.
  EXPECT_EQ(&static_cast<GameState&>(state).story, &story);
  EXPECT_EQ(story.builtWith(), &injector);
  EXPECT_EQ(injector.GetShared<IStory>().get(), &story);
  EXPECT_EQ(&injector.Get<IGameState>(), &state);
  EXPECT_EQ(journal->events.size(), 1u);

  // Plain has been bound all along, but the Gets above had no need of it.
  EXPECT_EQ(Plain::made, 0);
  EXPECT_EQ(&injector.Get<Plain>(), &injector.Get<Plain>());
  EXPECT_EQ(Plain::made, 1);
  // Counts bindings, whether or not their object has been built: Journal, IClock, IStory,
  // IGameState and Plain.
  EXPECT_EQ(injector.bindingCount(), 5u);
}

TEST(Injector, ErrorsNameTheTypes) {
  Injector injector;
  injector.Bind<IA>().To<A>();
  injector.Bind<IB>().To<B>();
  const struct {
    std::function<void()> action;
    std::string message;
  } cases[] = {
      {[&] { injector.Get<IClock>(); }, "No binding for `injector_test::IClock`"},
      {[&] { injector.GetShared<IStory>(); }, "No binding for `injector_test::IStory`"},
      {[&] { injector.Bind<IClock>().ToValue(nullptr); }, "Cannot bind `injector_test::IClock` to a null instance"},
      {[&] { injector.Get<IA>(); },
       "Circular dependency while constructing `injector_test::IA`: `injector_test::IA` -> `injector_test::IB` -> "
       "`injector_test::IA`"},
      {[&] { injector.Get<IB>(); },
       "Circular dependency while constructing `injector_test::IB`: `injector_test::IB` -> `injector_test::IA` -> "
       "`injector_test::IB`"},
  };
  // The cases share one injector, so the IB case runs after the IA case has failed. Had IA stayed
  // marked as under construction, the second chain would stop at IA instead of running IB, IA, IB.
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.action), c.message);

  // A failed construction leaves nothing half-made behind: with the cycle broken, both resolve.
  EXPECT_FALSE(injector.Has<IClock>());
  injector.Bind<IB>().To<LoneB>();
  EXPECT_NO_THROW(injector.Get<IA>());
}

// What a check that every binding resolves walks: the names, then each one as Get would build it.
TEST(Injector, ListsItsBindingsInOrderAndResolvesEachByName) {
  Injector injector;
  auto journal = std::make_shared<Journal>();
  injector.Bind<Journal>().ToValue(journal);
  injector.Bind<IGameState>().To<GameState>();
  injector.Bind<IStory>().To<Story>();
  injector.Bind<IA>().To<A>();
  // The names come in binding order, and reading them needs nothing to be built yet.
  EXPECT_EQ(injector.boundNames(), (std::vector<std::string>{"injector_test::Journal", "injector_test::IGameState",
                                                             "injector_test::IStory", "injector_test::IA"}));

  const std::shared_ptr<void> state = injector.GetSharedByName("injector_test::IGameState");
  // The untyped pointer must hold the address of the interface, the same one that Get returns.
  EXPECT_EQ(state.get(), &injector.Get<IGameState>());
  EXPECT_EQ(journal->events, std::vector<std::string>{"story"});
  // IA is bound, but its constructor asks for IB, which is not. The message names the missing
  // dependency, not the name that was asked for; in the next check the two are the same.
  EXPECT_EQ(ErrorOf([&] { injector.GetSharedByName("injector_test::IA"); }), "No binding for `injector_test::IB`");
  EXPECT_EQ(ErrorOf([&] { injector.GetSharedByName("injector_test::IClock"); }),
            "No binding for `injector_test::IClock`");
}

TEST(Injector, RebindingReplacesAndUnbindingForgets) {
  Injector injector;
  auto first = std::make_shared<FixedClock>();
  auto second = std::make_shared<FixedClock>();
  // The only strong reference moves into the injector below, so the watch expires exactly when the
  // injector lets go of the first clock.
  const std::weak_ptr<FixedClock> watch = first;
  injector.Bind<IClock>().ToValue(std::move(first));
  injector.Bind<IClock>().ToValue(second);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(&injector.Get<IClock>(), second.get());
  EXPECT_EQ(injector.bindingCount(), 1u);

  // A type binding that already built its singleton builds a new one once rebound.
  injector.Bind<Plain>().To<Plain>();
  // Counts from zero: the first Get makes one, and the Get after unbinding and binding again makes
  // the second.
  Plain::made = 0;
  injector.Get<Plain>();
  injector.Unbind<Plain>();
  EXPECT_FALSE(injector.Has<Plain>());
  EXPECT_THROW(injector.Get<Plain>(), InjectionError);
  injector.Bind<Plain>().To<Plain>();
  injector.Get<Plain>();
  EXPECT_EQ(Plain::made, 2);

  injector.Unbind<IClock>();
  injector.Bind<IClock>().ToValue(second);
  EXPECT_TRUE(injector.Has<IClock>());
}

TEST(Injector, ServicesGoNewestFirst) {
  // Declared outside the block so that it survives the injector and can be read after the services
  // are gone.
  auto journal = std::make_shared<Journal>();
  {
    Injector injector;
    injector.Bind<Journal>().ToValue(journal);
    struct Named : IClock {
      Named(std::shared_ptr<Journal> j, std::string n) : journal(std::move(j)), name(std::move(n)) {}
      ~Named() override { journal->events.push_back("~" + name); }
      int Now() const override { return 0; }
      std::shared_ptr<Journal> journal;
      std::string name;
    };
    // The test keeps no pointer of its own, so the clock is destroyed when the injector drops it.
    injector.Bind<IClock>().ToValue(std::make_shared<Named>(journal, "clock"));
    injector.Bind<IStory>().To<Story>();
    injector.Bind<IGameState>().To<GameState>();
    injector.Get<IGameState>();  // builds the story first
  }
  // The clock was there before the story was built, so it goes after it. GameState writes no
  // entry, so its own destruction does not show here.
  EXPECT_EQ(journal->events, (std::vector<std::string>{"story", "~story", "~clock"}));
}

TEST(TypeName, DemanglesAndDropsNamespaces) {
  EXPECT_EQ(orvo::mediation::TypeName<IClock>(), "injector_test::IClock");
  EXPECT_EQ(orvo::mediation::ShortTypeName<IClock>(), "IClock");
  const struct {
    const char* full;
    const char* bare;
  } cases[] = {
      {"int", "int"},
      {"orvo::game::InventoryMediator", "InventoryMediator"},
      {"orvo::game::Box<orvo::game::Item, int>", "Box<Item, int>"},
      {"(anonymous namespace)::Local", "Local"},
      {"a::(anonymous namespace)::Outer::Inner", "Inner"},
      {"std::vector<int, std::allocator<int> >", "vector<int, allocator<int> >"},
  };
  // Namespaces are dropped inside template arguments too, while the spacing is kept: the last row
  // still ends in "> >". The streamed name tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(orvo::mediation::WithoutNamespaces(c.full), c.bare) << c.full;
}

}  // namespace injector_test

namespace orvo::mediation {
namespace {

struct Clock {
  virtual ~Clock() = default;
  virtual int Now() const = 0;
};
struct FixedClock : Clock {
  explicit FixedClock(int t) : t(t) {}
  int Now() const override { return t; }
  int t;
};

// The factory runs on the first Get and not at binding; the three Gets below must leave the count
// at 1.
TEST(InjectorFactory, BuildsOnFirstUseOnceAndRefusesNothing) {
  Injector injector;
  int made = 0;
  injector.Bind<Clock>().ToFactory([&made](Injector&) {
    ++made;
    return std::make_shared<FixedClock>(42);
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(injector.Get<Clock>().Now(), 42);
  EXPECT_EQ(&injector.Get<Clock>(), &injector.Get<Clock>());
  EXPECT_EQ(made, 1);

  // An empty pointer is accepted when the factory is bound, since it has not run yet; the error
  // comes from Get.
  injector.Bind<Clock>().ToFactory([](Injector&) { return std::shared_ptr<Clock>(); });
  EXPECT_THROW(injector.Get<Clock>(), InjectionError);
}

TEST(InjectorCurrent, HandsOutWhateverIsThereAtEachGetAndOwnsNothing) {
  Injector injector;
  std::unique_ptr<FixedClock> clock;
  // The getter captures the owning pointer by reference and reads it at each call, so replacing
  // the object needs no new binding. The pointer must outlive the lookups made through it.
  injector.Bind<Clock>().ToCurrent([&clock] { return clock.get(); });
  // Has reports the binding, not the object: it is true although the getter returns null at this
  // point.
  EXPECT_TRUE(injector.Has<Clock>());
  EXPECT_EQ(injector.bindingCount(), 1u);
  // Not there yet: Find answers null and Get names the interface.
  EXPECT_EQ(injector.Find<Clock>(), nullptr);
  // Null here means bound but absent; for a type without a binding GetShared throws instead.
  EXPECT_EQ(injector.GetShared<Clock>(), nullptr);
  try {
    injector.Get<Clock>();
    ADD_FAILURE() << "no error";
  } catch (const InjectionError& error) {
    EXPECT_EQ(std::string(error.what()), "`" + TypeName<Clock>() + "` is bound to an object that is not there now");
  }

  clock = std::make_unique<FixedClock>(1);
  EXPECT_EQ(&injector.Get<Clock>(), clock.get());
  // A new object is what the next Get finds; the injector kept nothing of the old one.
  clock = std::make_unique<FixedClock>(2);
  EXPECT_EQ(injector.Get<Clock>().Now(), 2);
  EXPECT_EQ(injector.Find<Clock>(), clock.get());

  // An empty getter could never answer, so it is refused at binding rather than at the first Get.
  EXPECT_THROW(injector.Bind<Clock>().ToCurrent({}), InjectionError);
}

}  // namespace
}  // namespace orvo::mediation
