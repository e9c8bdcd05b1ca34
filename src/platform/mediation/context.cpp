/*
 * Gives views the mediators bound to their class and takes them away when the view or the context
 * goes. Start fills the injector, runs the bindings and then observes the engine, whose awake and
 * destroying callbacks lead to Mediate and Unmediate. Both work on one map of mediated views.
 * Injection and registration can destroy a view midway, so its entry is looked up again after
 * them.
 */
#include "platform/mediation/context.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace orvo::mediation {

namespace {

std::string Place(const View& view) {
  const engine::GameObject& object = view.gameObject();
  const std::string path = object.Path();
  const std::string_view scene = object.scene() ? std::string_view(object.scene()->name()) : std::string_view();
  std::string place;
  // The 5 covers four quote marks and the dash: scene Main and path Hud take 4 + 3 + 5 = 12
  // characters.
  place.reserve(scene.size() + path.size() + 5);
  place.append("`").append(scene).append("`-`").append(path).append("`");
  return place;
}

std::string NameOf(const Mediator& mediator) { return WithoutNamespaces(Demangle(typeid(mediator).name())); }

}  // namespace

Context::Context(engine::Component& contextView) : contextView_(contextView), engine_(contextView.engine()) {}

Context::~Context() {
  // Observing ends first, so no awake or destroying callback changes views_ during the loop below.
  if (mediating_) engine_.RemoveComponentObserver(this);
  mediating_ = false;
  while (!views_.empty()) {
    // Order numbers are unique, so views numbered 1, 2 and 3 lose their mediators as 3, 2, 1.
    // OnRemove can still use the services, because injector_ is destroyed only after this body.
    const auto newest = std::max_element(views_.begin(), views_.end(),
                                         [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    auto node = views_.extract(newest);
    Unmediate(node.mapped());
  }
}

void Context::Start() {
  if (started_) throw std::logic_error("The context of `" + contextView_.gameObject().Path() + "` was already started");
  // Set before the steps run, so a Start that threw halfway cannot be called again either.
  started_ = true;
  AddCoreComponents();
  MapBindings();
  log::InfoF(log::Source::Setup,
             "Context bindings mapped: {} services, {} mediator bindings, {} command bindings",
             injector_.bindingCount(), mediationBinder().bindingCount(), commandBinder().bindingCount());
  StartMediating();
}

void Context::AddCoreComponents() {
  // In a fresh injector these three get the order numbers 1, 2 and 3 and are released as 3, 2, 1,
  // so the command binder goes before the dispatcher it was built with.
  const auto dispatcher = std::make_shared<Dispatcher>();
  injector_.Bind<Dispatcher>().ToValue(dispatcher);
  injector_.Bind<MediationBinder>().ToValue(std::make_shared<MediationBinder>());
  injector_.Bind<CommandBinder>().ToValue(std::make_shared<CommandBinder>(injector_, *dispatcher));
}

std::size_t Context::mediatorCount() const {
  std::size_t count = 0;
  for (const auto& [view, entry] : views_) count += entry.mediators.size();
  return count;
}

std::size_t Context::mediatorCountOf(const View& view) const {
  const auto it = views_.find(&view);
  return it == views_.end() ? 0 : it->second.mediators.size();
}

void Context::StartMediating() {
  mediating_ = true;
  // Observing first: a view that awakes while the existing ones get their mediators is not
  // missed, and Mediate skips any view met twice.
  engine_.AddComponentObserver(this);
  // All views are collected before any is mediated, so registrations cannot change the scenes
  // during the walk. A view not yet awoken is skipped below and reaches Mediate through
  // OnComponentAwake.
  std::vector<engine::Handle<View>> found;
  const auto collect = [&](const engine::Scene& scene) {
    scene.VisitObjects(true, [&](const engine::GameObject& object) {
      for (const auto& component : object.components())
        if (const auto* view = dynamic_cast<const View*>(component.get())) found.push_back(engine::MakeHandle(*view));
      return true;
    });
  };
  for (const engine::Scene* scene : engine_.scenes().loadedScenes()) collect(*scene);
  collect(engine_.scenes().keepAliveScene());
  // Handles: a mediator's registration may destroy views further down the list.
  for (const auto& handle : found)
    if (View* view = handle.Get(); view && view->awoken() && !view->destroying()) Mediate(*view);
}

void Context::OnComponentAwake(engine::Component& component) {
  if (auto* view = dynamic_cast<View*>(&component)) Mediate(*view);
}

void Context::OnComponentDestroying(engine::Component& component) {
  auto* view = dynamic_cast<View*>(&component);
  if (!view) return;
  // The entry leaves the map before any OnRemove runs, so a Mediate still at work on this view
  // finds it gone and stops.
  auto node = views_.extract(view);
  if (!node.empty()) Unmediate(node.mapped());
}

// Each mediator is injected, listed and registered before the next is created. If the second of
// three fails to inject or register, the first stays, the third is not created and the caller gets
// a BindingError with the cause nested.
void Context::Mediate(View& view) {
  if (views_.contains(&view)) return;
  MediationBinder& binder = mediationBinder();
  // The bindings there are now; one a registration adds waits for the next view of the class.
  const std::size_t count = binder.BindingsFor(typeid(view)).size();
  if (count == 0) return;
  Dispatcher& events = dispatcher();
  // Entered before the first mediator exists, so a nested Mediate of the same view returns at
  // once.
  views_.emplace(&view, MediatedView{++lastOrder_, {}});
  // Built now because the error messages below may need it after the view is gone.
  const std::string place = Place(view);

  for (std::size_t i = 0; i < count; ++i) {
    // Looked up again for each mediator rather than copied: a registration may change the list.
    const auto bindings = binder.BindingsFor(typeid(view));
    if (i >= bindings.size()) return;
    const MediationBinder::Binding& binding = bindings[i];
    auto mediator = binding.create();
    mediator->view_ = engine::MakeHandle(view);
    mediator->injector_ = &injector_;
    mediator->dispatcher_ = &events;
    std::string created;
    created.reserve(binding.mediatorName.size() + place.size() + 24);
    created.append("Mediator `").append(binding.mediatorName).append("` created for ").append(place);
    log::Info(log::Source::Setup, created);
    try {
      mediator->Inject(injector_);
    } catch (...) {
      if (auto it = views_.find(&view); it != views_.end() && it->second.mediators.empty()) views_.erase(it);
      std::throw_with_nested(
          BindingError("Mediator `" + NameOf(*mediator) + "` for " + place + " could not be injected"));
    }
    const auto entry = views_.find(&view);
    if (entry == views_.end()) return;  // its injection destroyed the view
    Mediator& registered = *mediator;
    entry->second.mediators.push_back(std::move(mediator));
    try {
      registered.OnRegister();
    } catch (...) {
      const std::string name = NameOf(registered);
      // Registration did not finish: no OnRemove, but nothing it added stays behind.
      if (auto it = views_.find(&view); it != views_.end()) {
        auto& list = it->second.mediators;
        std::erase_if(list, [&](const auto& m) { return m.get() == &registered; });
        if (list.empty()) views_.erase(it);
      }
      std::throw_with_nested(BindingError("Mediator `" + name + "` for " + place + " failed to register"));
    }
    // Its registration destroyed the view: the rest would have nothing to mediate.
    if (!views_.contains(&view)) return;
  }
}

// Works from the back, the reverse of registration. Each mediator is off the list before its
// OnRemove and lives until the end of its pass.
void Context::Unmediate(MediatedView& entry) {
  while (!entry.mediators.empty()) {
    const std::unique_ptr<Mediator> mediator = std::move(entry.mediators.back());
    entry.mediators.pop_back();
    try {
      mediator->OnRemove();
    } catch (...) {
      // Removal runs while views are destroyed, where nothing could handle the error.
      try {
        // Thrown and caught on the spot: throw_with_nested attaches the exception being handled,
        // so the log gets both.
        std::throw_with_nested(BindingError("Mediator `" + NameOf(*mediator) + "` failed to remove itself"));
      } catch (const std::exception& wrapped) {
        log::Exception(wrapped);
      }
    }
    // Reached also when OnRemove threw, so the subscriptions go in either case.
    mediator->subscriptions.RemoveAll();
  }
}

}  // namespace orvo::mediation
