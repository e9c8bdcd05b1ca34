/*
 * Turns an authored call into a method entry, a typed argument and a function that finds the
 * target, then makes the call when asked. Reading goes from component to method to argument,
 * because the method decides what argument may be written, and takes the target last. Invoke looks
 * the target up anew each time, so a call may outlive its object. The entry pointer leads into the
 * registry's own storage, so a component's methods must all be declared before calls to it are
 * read.
 */
#include "content/method_call.h"

#include <nlohmann/json.hpp>

#include "content/type_registry.h"
#include "platform/log/log.h"

namespace orvo::content {

std::string MethodCall::Label() const {
  return "`" + (targetPath.empty() ? std::string("(no target)") : targetPath) + "` " + component + "." + method;
}

void MethodCall::Invoke() const {
  // Calling an empty std::function throws, so a call without a target is caught before the lookup.
  engine::EngineObject* object = target ? target() : nullptr;
  if (!object || !entry) {
    log::Warning("The call " + Label() + " was skipped: " +
                 (target ? std::string("its target is gone") : std::string("it has no target")) + ".");
    return;
  }
  entry->invoke(*object, argument);
}

void InvokeAll(const std::vector<const MethodCall*>& calls) {
  for (const MethodCall* call : calls)
    if (call) call->Invoke();
}

namespace {

void ReadArgument(MethodCall& c, FieldReader& r) {
  const std::string call = "`" + c.component + "." + c.method + "` takes " + std::string(DescribeArgument(c.entry->argument));
  PendingField written;
  r.Read("argument", written);
  // An explicit null counts as no argument, just like a missing field.
  const bool given = !written.empty() && written.json != "null";
  if (c.entry->argument == ArgumentKind::None) {
    if (given) r.Fail("argument", call);
    return;
  }
  if (!given) r.Fail("argument", call);
  // Chooses the variant's alternative first, so that the visit below reads into that very type. A
  // Float method gets a float here even when the content says 2, and the std::get in the entry's
  // invoke then matches.
  switch (c.entry->argument) {
    case ArgumentKind::Bool: c.argument = bool{}; break;
    case ArgumentKind::Int: c.argument = int{}; break;
    case ArgumentKind::Float: c.argument = float{}; break;
    case ArgumentKind::String: c.argument = std::string(); break;
    case ArgumentKind::None: break;
  }
  std::visit(
      [&](auto& value) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) r.Read("argument", value);
      },
      c.argument);
}

void ReadMethodCall(const TypeRegistry& registry, MethodCall& c, FieldReader& r) {
  const MethodRegistry& methods = registry.methods();
  r.Required("component", c.component);
  const MethodTarget* target = methods.Find(c.component);
  if (!target)
    r.Fail("component", "no methods are declared for `" + c.component + "`; they are declared for " +
                            methods.TargetNames());
  r.Required("method", c.method);
  c.entry = target->Find(c.method);
  if (!c.entry)
    r.Fail("method", "`" + c.component + "` declares no method `" + c.method + "`; it declares " + target->MethodNames());
  ReadArgument(c, r);
  PendingField written;
  r.Read("target", written);
  if (!written.empty() && written.json != "null") {
    // The path is kept for messages only; readTarget reads the same field again to resolve the
    // object.
    const Json reference = Json::parse(written.json);
    if (reference.is_object() && reference.contains("object") && reference["object"].is_string())
      c.targetPath = reference["object"].get<std::string>();
    c.target = target->readTarget(r, "target");
  }
}

}  // namespace

void RegisterMethodCallTypes(TypeRegistry& registry) {
  registry.Record<MethodCall>(
      "MethodCall", [&registry](MethodCall& c, FieldReader& r) { ReadMethodCall(registry, c, r); },
      R"({"component": "GameObject", "method": "SetActive", "argument": true})");
  registry.methods().Declare<engine::GameObject>("GameObject").Method<bool>("SetActive", [](engine::GameObject& o, bool active) {
    o.SetActive(active);
  });
}

}  // namespace orvo::content
