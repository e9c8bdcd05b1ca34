#pragma once
// An authored call of a declared method (method_registry.h), as an interactable's reactions list
// them:
//
//   {"type": "MethodCall", "target": {"object": "Room/Television"}, "component": "VideoPlayer",
//    "method": "Play"}
//
// `component` and `method` must be declared, `argument` must be of the method's kind (and absent
// for a method without one), and the target object must have the component: each is a load error
// at its field otherwise. Without a target the call does nothing but warn when made (a call in an
// .asset file cannot name a scene object).
#include <functional>
#include <string>
#include <vector>

#include "content/method_registry.h"
#include "content/record.h"

namespace orvo::content {

class TypeRegistry;

struct MethodCall final : Record {
  std::string component;
  std::string method;
  MethodArgument argument;
  const MethodEntry* entry = nullptr;
  std::string targetPath;                         // as authored; empty without a target
  std::function<engine::EngineObject*()> target;  // empty without a target

  // Calls the method on the target's component as it is now. A target (or component) that is gone
  // or was never given is skipped with a warning naming the call; what the method throws, the
  // caller gets.
  void Invoke() const;
  // "`Room/Television` VideoPlayer.Play", for messages.
  std::string Label() const;
};

// Invokes every call, in list order; null entries are skipped.
void InvokeAll(const std::vector<const MethodCall*>& calls);

// The MethodCall record, and the method the object itself offers (GameObject.SetActive).
void RegisterMethodCallTypes(TypeRegistry& registry);

}  // namespace orvo::content
