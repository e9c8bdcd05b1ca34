#include "content/engine_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "platform/engine/log_on_start.h"

namespace orvo::content {

void RegisterEngineTypes(TypeRegistry& registry) {
  // The transform is no entry: it comes from an object's "position", "rotation" and "scale".
  using engine::LogOnStart;
  registry.Component<LogOnStart>(
      "LogOnStart",
      [](LogOnStart& c, FieldReader& r) {
        r.Required("message", c.message);
        r.ReadEnum("level", c.level,
                   {{"Information", LogOnStart::Level::Information},
                    {"Warning", LogOnStart::Level::Warning},
                    {"Error", LogOnStart::Level::Error}});
      },
      R"({"message": "hello"})");
}

}  // namespace orvo::content
