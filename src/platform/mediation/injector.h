#pragma once
// Services by interface type, every one a singleton. An instance binding hands out the object it
// was given; a type binding constructs its implementation on the first Get and keeps it, passing
// the injector to a constructor that takes one so the service can fetch what it depends on; a
// current-object binding hands out whatever object its function names at the time of the Get.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/mediation/errors.h"
#include "platform/mediation/type_name.h"

namespace orvo::mediation {

class Injector {
 public:
  template <class I>
  class Binding {
   public:
    // Binds the interface to this object from now on.
    void ToValue(std::shared_ptr<I> value) {
      if (!value) throw InjectionError("Cannot bind `" + TypeName<I>() + "` to a null instance");
      injector_.Store(typeid(I), TypeName<I>(), std::shared_ptr<void>(value, value.get()), {});
    }
    // Binds the interface to Impl, constructed on first use with Impl(Injector&) when that
    // constructor exists, else Impl().
    template <class Impl>
    void To() {
      static_assert(std::is_base_of_v<I, Impl>, "the implementation must derive from the interface");
      static_assert(std::is_constructible_v<Impl, Injector&> || std::is_default_constructible_v<Impl>,
                    "the implementation needs a constructor taking Injector& or none");
      injector_.Store(typeid(I), TypeName<I>(), nullptr, [](Injector& injector) {
        std::shared_ptr<I> made;
        if constexpr (std::is_constructible_v<Impl, Injector&>) {
          made = std::make_shared<Impl>(injector);
        } else {
          made = std::make_shared<Impl>();
        }
        return std::shared_ptr<void>(made, made.get());
      });
    }

    // Binds the interface to what `make` returns, called on first use: for services whose
    // constructor needs more than the injector.
    void ToFactory(std::function<std::shared_ptr<I>(Injector&)> make) {
      if (!make) throw InjectionError("Cannot bind `" + TypeName<I>() + "` to an empty factory");
      injector_.Store(typeid(I), TypeName<I>(), nullptr, [make = std::move(make)](Injector& injector) {
        std::shared_ptr<I> made = make(injector);
        if (!made) throw InjectionError("The factory of `" + TypeName<I>() + "` made nothing");
        return std::shared_ptr<void>(made, made.get());
      });
    }

    // Binds the interface to whatever `current` returns at each Get, never kept: for an object that
    // lives in a scene and comes and goes with it, owned by its scene. While it is not there (null)
    // Find answers null and Get throws.
    void ToCurrent(std::function<I*()> current) {
      if (!current) throw InjectionError("Cannot bind `" + TypeName<I>() + "` to an empty function");
      injector_.StoreCurrent(typeid(I), TypeName<I>(), [current = std::move(current)] {
        return std::shared_ptr<void>(std::shared_ptr<void>(), current());
      });
    }

   private:
    friend class Injector;
    explicit Binding(Injector& injector) : injector_(injector) {}
    Injector& injector_;
  };

  Injector() = default;
  // Services go in the reverse of the order they came to exist, so each can still use the ones it
  // was built from.
  ~Injector();
  Injector(const Injector&) = delete;
  Injector& operator=(const Injector&) = delete;

  // Binding an interface again replaces the earlier binding (and drops its singleton).
  template <class I>
  [[nodiscard]] Binding<I> Bind() {
    return Binding<I>(*this);
  }
  template <class I>
  void Unbind() {
    Remove(typeid(I));
  }
  template <class I>
  bool Has() const {
    return entries_.contains(typeid(I));
  }

  // Throws InjectionError when the interface is unbound, when constructing it needs itself, or when
  // its current object is not there.
  template <class I>
  I& Get() {
    const std::shared_ptr<I> found = GetShared<I>();
    if (!found) throw InjectionError("`" + TypeName<I>() + "` is bound to an object that is not there now");
    return *found;
  }
  // Null when the interface is unbound or its current object is not there: for the services a
  // consumer can do without.
  template <class I>
  I* Find() {
    return static_cast<I*>(FindResolved(typeid(I), TypeName<I>()).get());
  }
  // Null only for a current object that is not there.
  template <class I>
  std::shared_ptr<I> GetShared() {
    return std::static_pointer_cast<I>(Resolve(typeid(I), TypeName<I>()));
  }

  std::size_t bindingCount() const { return entries_.size(); }
  // The interfaces bound now, by the names errors give them, in the order they were bound.
  std::vector<std::string> boundNames() const;
  // What GetShared hands out for the interface of that name (as boundNames gives it), built on
  // first use as Get builds it: for checks that every binding can be resolved. Throws
  // InjectionError for a name that is not bound, and wherever Get throws but for a current object
  // that is not there, which is null.
  std::shared_ptr<void> GetSharedByName(std::string_view name);

 private:
  using Factory = std::function<std::shared_ptr<void>(Injector&)>;
  struct Entry {
    std::string name;
    std::shared_ptr<void> value;  // null until a type binding is first used
    Factory factory;
    std::function<std::shared_ptr<void>()> current;  // a current-object binding's lookup
    std::uint64_t order = 0;    // when the value came to exist
    std::uint64_t binding = 0;  // tells a rebinding made during construction apart
  };

  void Store(std::type_index type, std::string name, std::shared_ptr<void> value, Factory factory);
  void StoreCurrent(std::type_index type, std::string name, std::function<std::shared_ptr<void>()> current);
  void Remove(std::type_index type);
  std::shared_ptr<void> Resolve(std::type_index type, const std::string& name);
  // Resolve for a bound type with one look-up, null for an unbound one.
  std::shared_ptr<void> FindResolved(std::type_index type, const std::string& name);

  std::unordered_map<std::type_index, Entry> entries_;
  // Types being constructed, outermost first: the chain a cycle error shows.
  std::vector<std::pair<std::type_index, std::string>> constructing_;
  std::uint64_t clock_ = 0;
};

}  // namespace orvo::mediation
