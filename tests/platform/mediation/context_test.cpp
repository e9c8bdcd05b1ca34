/*
 * Checks how a Context gives views their mediators and connects commands to the dispatcher. Start
 * maps the bindings and then makes mediators for the views that are already awake; later views get
 * theirs as they wake, and mediators go when their view is destroyed or the context ends.
 * Mediators and commands write to one journal taken from the injector, which the tests compare
 * entry by entry. A World holds the engine and a root view that owns the context, so destroying
 * the root ends the context while the engine goes on.
 */
#include "platform/mediation/context.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/event_command_binder.h"

namespace context_test {

using orvo::engine::Component;
using orvo::engine::Engine;
using orvo::engine::GameObject;
using orvo::log::CaptureSink;
using orvo::log::Level;
using namespace orvo::mediation;

using Journal = std::vector<std::string>;

// Adds nothing to View: the class itself is the key under which mediators are bound.
class DoorView : public View {
 public:
  using View::View;
};
class LampView : public View {
 public:
  using View::View;
};
// Lookup is by exact class: neither of these has mediators.
class SecretDoorView : public DoorView {
 public:
  using DoorView::DoorView;
};
class UnboundView : public View {
 public:
  using View::View;
};

// Records its life in the journal bound in the injector, under its view's object path.
template <class V>
class Recording : public MediatorOf<V> {
 public:
  void Inject(Injector& injector) override {
    // Note follows this pointer without a check, so injection has to come before OnRegister.
    journal_ = &injector.Get<Journal>();
    Note("inject");
  }
  void OnRegister() override {
    Note("register");
    // Listening through subscriptions ties the listener to the mediator, which is why OnRemove
    // does not take it off by hand. The "this->" is needed because the base class depends on V.
    this->subscriptions.Listen(this->dispatcher(), "PING", [this] { Note("ping"); });
  }
  void OnRemove() override { Note("remove"); }

 protected:
  void Note(const std::string& what) {
    // typeid(*this) gives the class of the actual object, so this one template writes "register
    // DoorMediator Hall/Door" for one mediator and names DoorSoundMediator for another.
    journal_->push_back(what + " " + WithoutNamespaces(Demangle(typeid(*this).name())) + " " +
                        this->view().gameObject().Path());
  }
  Journal* journal_ = nullptr;
};
class DoorMediator : public Recording<DoorView> {};
class DoorSoundMediator : public Recording<DoorView> {};
class LampMediator : public Recording<LampView> {};

class BrokenMediator : public MediatorOf<LampView> {
 public:
  void OnRegister() override {
    // Subscribes before it throws, so a test can tell whether the subscription is taken back when
    // registration fails.
    subscriptions.Listen(dispatcher(), "PING", [] { ADD_FAILURE() << "a failed mediator still listens"; });
    throw std::runtime_error("no lamp service");
  }
};

struct Hello : Command {
  void Execute() override { injector().Get<Journal>().push_back("command " + key()); }
};

// Binds through a callback; optionally swaps in the event-command binder as the game does.
class TestContext : public Context {
 public:
  TestContext(Component& view, std::shared_ptr<Journal> journal, std::function<void(TestContext&)> bindings,
              bool eventCommands)
      : Context(view), journal_(std::move(journal)), bindings_(std::move(bindings)), eventCommands_(eventCommands) {}

 protected:
  void AddCoreComponents() override {
    // The base class goes first because it binds the command binder that is replaced below. The
    // swap has to be finished before MapBindings, which already adds a command to whichever binder
    // is in place.
    Context::AddCoreComponents();
    if (!eventCommands_) return;
    injectionBinder().Unbind<CommandBinder>();
    injectionBinder().Bind<CommandBinder>().To<EventCommandBinder>();
  }
  void MapBindings() override {
    injectionBinder().Bind<Journal>().ToValue(journal_);
    mediationBinder().Bind<DoorView, DoorMediator>();
    // A second binding for the same view class adds to the first, so every DoorView gets both
    // mediators, in this order.
    mediationBinder().Bind<DoorView, DoorSoundMediator>();
    mediationBinder().Bind<LampView, LampMediator>();
    commandBinder().Bind("HELLO").To<Hello>();
    if (bindings_) bindings_(*this);
    // Written last, so a mediator made while the bindings were still being mapped would show up
    // ahead of this entry.
    journal_->push_back("bindings mapped");
  }

 private:
  std::shared_ptr<Journal> journal_;
  std::function<void(TestContext&)> bindings_;
  bool eventCommands_;
};

// The root view owns the context and ends it when it goes.
class RootView : public View {
 public:
  using View::View;
  std::unique_ptr<TestContext> context;

 protected:
  // The context was built on this view, so it is ended here, while the view still exists.
  void OnDestroy() override { context.reset(); }
};

struct World {
  explicit World(std::function<void(TestContext&)> bindings = nullptr, bool eventCommands = false) {
    // The root lives in the keep-alive scene, apart from the scenes that the tests create for
    // their own views.
    root = &engine.scenes().keepAliveScene().CreateObject("Root").AddComponent<RootView>();
    root->context = std::make_unique<TestContext>(*root, journal, std::move(bindings), eventCommands);
  }
  TestContext& context() const { return *root->context; }
  Journal& events() const { return *journal; }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Engine engine;
  // Points to a component that belongs to the engine. Once the root object has been destroyed,
  // context() must not be called, as it goes through this pointer.
  RootView* root = nullptr;
};

TEST(Context, NoMediatorBeforeTheBindingsAreMapped) {
  CaptureSink log;
  // This callback runs inside MapBindings. The door wakes and PING is sent before any mediator
  // exists, so no "ping" may appear; the lamp is destroyed before mapping ends, so it must not get
  // a mediator afterwards.
  World world([](TestContext& context) {
    auto& scene = context.contextView().engine().scenes().CreateScene("Hall");
    scene.CreateObject("Door").AddComponent<DoorView>();
    context.dispatcher().Dispatch("PING");
    GameObject& gone = scene.CreateObject("Gone");
    gone.AddComponent<LampView>();
    context.contextView().engine().DestroyImmediate(gone);
  });
  world.context().Start();
  // Each mediator is injected and registered before the next one is made, so the two pairs do not
  // mix.
  EXPECT_EQ(world.events(), (Journal{"bindings mapped", "inject DoorMediator Door", "register DoorMediator Door",
                                     "inject DoorSoundMediator Door", "register DoorSoundMediator Door"}));
  EXPECT_EQ(log.Texts(Level::Information),
            (std::vector<std::string>{"Context bindings mapped: 4 services, 3 mediator bindings, 1 command bindings",
                                      "Mediator `DoorMediator` created for `Hall`-`Door`",
                                      "Mediator `DoorSoundMediator` created for `Hall`-`Door`"}));
  // A context can be started only once.
  EXPECT_THROW(world.context().Start(), std::logic_error);
}

TEST(Context, ExistingViewsGetMediatorsInSceneOrder) {
  CaptureSink log;
  World world;
  auto& first = world.engine.scenes().CreateScene("First");
  auto& second = world.engine.scenes().CreateScene("Second");
  // Made out of order, so scene order and hierarchy order cannot be creation order.
  second.CreateObject("Cellar").AddComponent<LampView>();
  GameObject& hall = first.CreateObject("Hall");
  world.engine.scenes().keepAliveScene().CreateObject("Menu").AddComponent<LampView>();
  GameObject& porch = first.CreateObject("Porch");
  porch.AddComponent<LampView>();
  GameObject& door = hall.CreateChild("Door");
  door.AddComponent<DoorView>();
  door.AddComponent<LampView>();
  hall.AddComponent<LampView>();
  hall.CreateChild("Secret").AddComponent<SecretDoorView>();
  porch.CreateChild("Sign").AddComponent<UnboundView>();
  GameObject& shut = first.CreateObject("Shut");
  shut.SetActive(false);
  shut.AddComponent<LampView>();  // not awoken: waits for its object

  world.context().Start();
  Journal registered;
  for (const auto& line : world.events())
    if (line.starts_with("register")) registered.push_back(line);
  // Scenes come in the order First, Second, keep-alive, and inside a scene each parent is followed
  // by its children before the next root object: Hall, Hall/Door, Porch. On one object the views
  // go in the order they were added, so both door mediators precede the lamp's. Secret, Sign and
  // the sleeping Shut are missing.
  EXPECT_EQ(registered,
            (Journal{"register LampMediator Hall", "register DoorMediator Hall/Door",
                     "register DoorSoundMediator Hall/Door", "register LampMediator Hall/Door",
                     "register LampMediator Porch", "register LampMediator Cellar", "register LampMediator Menu"}));
  EXPECT_TRUE(log.Contains(Level::Information, "Mediator `LampMediator` created for `Second`-`Cellar`"));
  EXPECT_TRUE(log.Contains(Level::Information, "Mediator `DoorSoundMediator` created for `First`-`Hall/Door`"));
  // The six views are the lamps on Hall, Hall/Door, Porch, Cellar and Menu, and the one DoorView.
  // That door has two mediators, which makes seven.
  EXPECT_EQ(world.context().mediatedViewCount(), 6u);
  EXPECT_EQ(world.context().mediatorCount(), 7u);

  world.events().clear();
  // Activating the object wakes its view, and the mediator is there before the call returns,
  // without a tick.
  shut.SetActive(true);
  EXPECT_EQ(world.events(), (Journal{"inject LampMediator Shut", "register LampMediator Shut"}));
}

// Wakes the object "Shut" further down its scene when it registers.
class WakingMediator : public MediatorOf<DoorView> {
 public:
  void OnRegister() override { view().gameObject().scene()->Find("Shut")->SetActive(true); }
};

TEST(Context, AViewMetTwiceWhileMediationStartsGetsItsMediatorsOnce) {
  // WakingMediator is added after the two mediators that MapBindings binds to DoorView, so the
  // door has three.
  World world([](TestContext& context) { context.mediationBinder().Bind<DoorView, WakingMediator>(); });
  auto& scene = world.engine.scenes().CreateScene("Hall");
  scene.CreateObject("Door").AddComponent<DoorView>();
  GameObject& shut = scene.CreateObject("Shut");
  shut.SetActive(false);
  shut.AddComponent<LampView>();

  // The lamp is on the list of views to mediate, asleep; the door's mediator wakes it, so it gets
  // its mediator as it wakes, and then comes up again on the list.
  world.context().Start();
  Journal lamp;
  for (const auto& line : world.events())
    if (line.ends_with("LampMediator Shut")) lamp.push_back(line);
  EXPECT_EQ(lamp, (Journal{"inject LampMediator Shut", "register LampMediator Shut"}));
  EXPECT_EQ(world.context().mediatedViewCount(), 2u);
  // Three mediators for the door and one for the lamp; a second round for the lamp would make
  // five.
  EXPECT_EQ(world.context().mediatorCount(), 4u);
}

TEST(Context, AMediatorLivesExactlyAsLongAsItsView) {
  World world;
  world.context().Start();
  auto& scene = world.engine.scenes().CreateScene("Room");
  GameObject& door = scene.CreateObject("Door");
  door.AddComponent<DoorView>();
  // The object is active, so the view woke inside AddComponent and its mediators are already
  // registered, without a tick.
  EXPECT_EQ(world.events().back(), "register DoorSoundMediator Door");

  world.events().clear();
  world.context().dispatcher().Dispatch("PING");
  EXPECT_EQ(world.events(), (Journal{"ping DoorMediator Door", "ping DoorSoundMediator Door"}));

  world.events().clear();
  // Destroy only marks the object; the view and its mediators go during the tick that follows.
  door.Destroy();
  world.engine.Tick(0.016f);
  // Mediators are removed in the reverse of the order they were made in.
  EXPECT_EQ(world.events(), (Journal{"remove DoorSoundMediator Door", "remove DoorMediator Door"}));
  EXPECT_FALSE(world.context().dispatcher().HasListener("PING"));
  world.events().clear();
  world.context().dispatcher().Dispatch("PING");
  EXPECT_TRUE(world.events().empty());
  EXPECT_EQ(world.context().mediatorCount(), 0u);

  // A view destroyed on its own, without its object, goes the same way.
  LampView& lamp = scene.CreateObject("Lamp").AddComponent<LampView>();
  // DestroyImmediate does not wait for a tick, so the removal can be checked at once.
  world.engine.DestroyImmediate(lamp);
  EXPECT_EQ(world.events().back(), "remove LampMediator Lamp");
}

TEST(Context, AMediatorThatFailsToRegisterLeavesNothingBehind) {
  // The broken mediator is bound after LampMediator, so the same view has one that works and one
  // that fails.
  World world([](TestContext& context) { context.mediationBinder().Bind<LampView, BrokenMediator>(); });
  // Started before the lamp exists, so the failure happens while the view wakes in AddComponent
  // and not inside Start.
  world.context().Start();
  GameObject& lamp = world.engine.scenes().CreateScene("Room").CreateObject("Lamp");
  // The engine logs what fails while a view wakes; the frame goes on.
  orvo::log::CaptureSink capture;
  lamp.AddComponent<LampView>();
  EXPECT_EQ(capture.Texts(orvo::log::Level::Exception),
            std::vector<std::string>{"Mediator `BrokenMediator` for `Room`-`Lamp` failed to register\n  inner: no lamp service"});
  // The mediator bound before it stays, and is the only one listening.
  EXPECT_EQ(world.context().mediatorCount(), 1u);
  world.events().clear();
  world.context().dispatcher().Dispatch("PING");
  EXPECT_EQ(world.events(), Journal{"ping LampMediator Lamp"});
}

TEST(Context, TheCoreCommandBinderCanBeReplaced) {
  for (const bool eventCommands : {false, true}) {
    World world(nullptr, eventCommands);
    world.context().Start();
    EXPECT_EQ(dynamic_cast<EventCommandBinder*>(&world.context().commandBinder()) != nullptr, eventCommands);
    // HELLO is bound in MapBindings, so finding it here shows that the binding went to the binder
    // now in use.
    EXPECT_EQ(world.context().commandBinder().bindingCount(), 1u);
    world.events().clear();
    world.context().dispatcher().Dispatch("HELLO");
    // With the plain binder a dispatch runs nothing, so the journal stays empty. ReactTo below
    // runs the command with either binder.
    EXPECT_EQ(world.events(), eventCommands ? Journal{"command HELLO"} : Journal{});
    world.context().commandBinder().ReactTo("HELLO");
    EXPECT_EQ(world.events().back(), "command HELLO");
  }
}

TEST(Context, EndingTheContextRemovesEveryMediator) {
  World world;
  auto& scene = world.engine.scenes().CreateScene("Room");
  scene.CreateObject("Lamp").AddComponent<LampView>();
  // The lamp is there before Start and the door comes after it, so both ways of getting a mediator
  // are covered by the removal below.
  world.context().Start();
  scene.CreateObject("Door").AddComponent<DoorView>();
  world.events().clear();

  // The tick destroys the root, whose OnDestroy resets the context. The lamp and the door
  // themselves stay alive.
  world.root->gameObject().Destroy();
  world.engine.Tick(0.016f);
  // The reverse order holds across views too: the door was mediated last, so its two mediators go
  // before the lamp's.
  EXPECT_EQ(world.events(),
            (Journal{"remove DoorSoundMediator Door", "remove DoorMediator Door", "remove LampMediator Lamp"}));
  // Nobody observes any more.
  world.events().clear();
  scene.CreateObject("Late").AddComponent<DoorView>();
  EXPECT_TRUE(world.events().empty());
}

}  // namespace context_test
