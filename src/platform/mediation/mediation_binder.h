#pragma once
// Binds view classes to mediator classes. A view gets the mediators bound to its exact class
// (not those of its base classes), one of each, created in binding order.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/mediation/errors.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/type_name.h"
#include "platform/mediation/view.h"

namespace orvo::mediation {

class MediationBinder {
 public:
  struct Binding {
    std::string viewName;      // demangled, for errors
    std::string mediatorName;  // without namespaces, for logs
    std::type_index mediatorType;
    std::function<std::unique_ptr<Mediator>()> create;
  };

  // Throws BindingError when the pair is already bound.
  template <class V, class M>
  void Bind() {
    static_assert(std::is_base_of_v<View, V>, "a view derives from mediation::View");
    static_assert(std::is_base_of_v<Mediator, M>, "a mediator derives from mediation::Mediator");
    static_assert(std::is_default_constructible_v<M>, "a mediator is default-constructible");
    if constexpr (requires { typename M::ViewType; })
      static_assert(std::is_base_of_v<typename M::ViewType, V>, "the mediator is made for another view class");
    Add(typeid(V), {TypeName<V>(), ShortTypeName<M>(), typeid(M), [] { return std::make_unique<M>(); }});
  }
  template <class V>
  void Unbind() {
    bindings_.erase(typeid(V));
  }

  // The bindings of this exact view class, in binding order; empty when it has none.
  std::span<const Binding> BindingsFor(const std::type_info& viewType) const { return BindingsFor(std::type_index(viewType)); }
  std::span<const Binding> BindingsFor(std::type_index viewType) const;
  bool HasBindings(const std::type_info& viewType) const { return bindings_.contains(viewType); }
  // Every view class that has bindings, in no particular order.
  std::vector<std::type_index> boundViews() const;
  // View-mediator pairs.
  std::size_t bindingCount() const;

 private:
  void Add(std::type_index view, Binding binding);

  std::unordered_map<std::type_index, std::vector<Binding>> bindings_;
};

}  // namespace orvo::mediation
