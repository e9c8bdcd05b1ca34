#pragma once
// The methods content may call by name on scene objects and their components (the calls an
// interactable's reactions make), each declared by its component family beside its content
// registration. Nothing is found by reflection: what is not declared cannot be called.
//
//   registry.methods().Declare<engine::VideoPlayer>("VideoPlayer")
//       .Method("Play", [](engine::VideoPlayer& v) { v.Play(); })
//       .Method<float>("SetPlaybackSpeed", [](engine::VideoPlayer& v, float s) { v.playbackSpeed = s; });
//
// A method takes no argument, or one bool, whole number (int), number (float) or text
// (std::string). The component name is the type's content name; "GameObject" names the object.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "content/field_reader.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/game_object.h"

namespace orvo::content {

enum class ArgumentKind { None, Bool, Int, Float, String };
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

// "no argument", "a bool argument (true or false)", …
std::string_view DescribeArgument(ArgumentKind kind);

struct MethodEntry {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  // Called with the target (of the declared type) and an argument of the declared kind.
  std::function<void(engine::EngineObject&, const MethodArgument&)> invoke;
};

// One component type (or the object itself) and the methods declared for it.
struct MethodTarget {
  std::string name;
  std::type_index type;
  // Reads the object reference of `field` as a reference to that object's component of this type
  // (a load error when the object lacks it) and returns what yields the component (null once gone).
  std::function<std::function<engine::EngineObject*()>(FieldReader&, std::string_view field)> readTarget;
  std::vector<MethodEntry> methods;

  const MethodEntry* Find(std::string_view method) const;
  std::string MethodNames() const;
};

class MethodRegistry {
 public:
  template <class T>
  class Declaration {
   public:
    explicit Declaration(MethodTarget& target) : target_(target) {}
    // Arg is void (no argument), bool, int, float or std::string. A name declared twice throws
    // std::invalid_argument.
    template <class Arg = void, class F>
    Declaration& Method(std::string name, F fn) {
      if (target_.Find(name))
        throw std::invalid_argument("`" + target_.name + "." + name + "` is declared twice");
      MethodEntry entry{std::move(name), Kind<Arg>(), {}};
      entry.invoke = [fn = std::move(fn)](engine::EngineObject& object, const MethodArgument& argument) {
        T& target = dynamic_cast<T&>(object);
        if constexpr (std::is_void_v<Arg>) {
          static_cast<void>(argument);
          fn(target);
        } else {
          fn(target, std::get<Arg>(argument));
        }
      };
      target_.methods.push_back(std::move(entry));
      return *this;
    }

   private:
    template <class Arg>
    static constexpr ArgumentKind Kind() {
      if constexpr (std::is_void_v<Arg>) return ArgumentKind::None;
      else if constexpr (std::is_same_v<Arg, bool>) return ArgumentKind::Bool;
      else if constexpr (std::is_same_v<Arg, int>) return ArgumentKind::Int;
      else if constexpr (std::is_same_v<Arg, float>) return ArgumentKind::Float;
      else if constexpr (std::is_same_v<Arg, std::string>) return ArgumentKind::String;
      else static_assert(!sizeof(Arg), "a method takes no argument, or a bool, int, float or std::string");
    }

    MethodTarget& target_;
  };

  // The methods of T under its content name; declaring more under the same name adds to them. The
  // same name for another type throws std::invalid_argument.
  template <class T>
  Declaration<T> Declare(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::GameObject>,
                  "methods are declared on components or on the object itself");
    auto read = [](FieldReader& r, std::string_view field) -> std::function<engine::EngineObject*()> {
      // Filled once the scene's objects are built; the slot outlives the load in what it returns.
      auto slot = std::make_shared<engine::Handle<T>>();
      r.Read(field, *slot);
      return [slot]() -> engine::EngineObject* { return slot->Get(); };
    };
    return Declaration<T>(Target(std::move(name), typeid(T), std::move(read)));
  }

  // Null for a name nothing was declared under.
  const MethodTarget* Find(std::string_view component) const;
  // The declared names, sorted, joined with ", " (for messages).
  std::string TargetNames() const;

 private:
  MethodTarget& Target(std::string name, std::type_index type,
                       std::function<std::function<engine::EngineObject*()>(FieldReader&, std::string_view)> read);

  std::map<std::string, std::unique_ptr<MethodTarget>, std::less<>> targets_;
};

}  // namespace orvo::content
