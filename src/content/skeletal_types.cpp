/*
 * Reads skeleton records and the two components that play them, and registers all three types. A
 * record is checked item by item while its lists are read, then as a whole by the data's own
 * Check. Both components share one reader, which ties them to a record through a source that may
 * not have its data yet, and checks them against that data when it does. The same three callable
 * methods are declared for each component, each under its own type name.
 */
#include "content/skeletal_types.h"

#include <optional>
#include <string>

#include "content/field_reader.h"
#include "content/json_file.h"
#include "content/list_item.h"
#include "content/method_registry.h"
#include "content/record_part.h"
#include "content/references.h"
#include "content/type_registry.h"
#include "platform/engine/content_path.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo::content {

namespace {

using skeletal::SkeletonComponent;

// The order of reading is part of the checks: slots come before skins, whose attachments must name
// known slots, and the default skin comes after the skins it may name.
void ReadSkeletonData(SkeletonDataRecord& record, FieldReader& r) {
  skeletal::SkeletonData& data = record.data;
  // The name comes from the record itself, not from a field.
  data.name = record.name();
  r.Read("width", data.width);
  // Written as a negation so that NaN fails too; `width <= 0` would let it through. The other
  // number checks here follow the same form.
  if (!(data.width > 0)) r.Fail("width", "a skeleton is wider than 0");
  r.Read("height", data.height);
  if (!(data.height > 0)) r.Fail("height", "a skeleton is taller than 0");
  r.Read("slots", data.slots);
  ReadList(r, "animations", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "SkeletonAnimation", {"name", "duration", "loop"});
    skeletal::SkeletonAnimationData animation;
    animation.name = fields.RequiredText("name");
    // The fresh animation's own value serves as the default when the key is left out.
    animation.duration = fields.Number("duration", animation.duration);
    if (!(animation.duration >= 0)) fields.Fail("duration", "an animation cannot last less than 0 seconds");
    animation.loop = fields.Bool("loop", animation.loop);
    // Looked up before the item is added, or each animation would find itself. The second of two
    // equal names is the one reported.
    if (data.FindAnimation(animation.name)) fields.Fail("name", "the animation `" + animation.name + "` is given twice");
    data.animations.push_back(std::move(animation));
  });
  ReadList(r, "skins", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "SkeletonSkin", {"name", "attachments"});
    skeletal::SkinData skin;
    skin.name = fields.RequiredText("name");
    if (data.FindSkin(skin.name)) fields.Fail("name", "the skin `" + skin.name + "` is given twice");
    // A skin may leave its attachments out and then has none.
    if (const Json* attachments = fields.Get("attachments")) {
      if (!attachments->is_object())
        fields.Fail("attachments", "expected an object of slot names to pictures, got " + Describe(*attachments));
      for (const auto& [slot, picture] : attachments->items()) {
        // Names the exact entry in errors: slot "head" gives "attachments.head". This `at` hides
        // the list item's own.
        const std::string at = "attachments." + slot;
        if (!data.HasSlot(slot)) fields.Fail(at, "the skeleton has no slot `" + slot + "`");
        if (!picture.is_string()) fields.Fail(at, "expected a picture's content path, got " + Describe(picture));
        const std::string path = picture.get<std::string>();
        // Only the form of the path is tested here; the picture itself is not opened.
        if (auto problem = engine::ContentPathProblem(path)) fields.Fail(at, "the path `" + path + "` is refused: " + *problem);
        skin.attachments.emplace(slot, path);
      }
    }
    data.skins.push_back(std::move(skin));
  });
  r.Read("defaultSkin", data.defaultSkin);
  // What the lists above cannot see one item at a time (slots given twice, the default skin).
  if (const std::vector<skeletal::SkeletalProblem> problems = data.Check(); !problems.empty())
    r.Fail(problems.front().field, problems.front().problem);
}

void ReadSkeletonComponent(SkeletonComponent& c, FieldReader& r) {
  // What comes back is a callable that yields the data, or null while the record is not known yet.
  // The component keeps it as its source, so a record that is still to come can be picked up
  // later.
  const auto data = ReadRecordPart(r, "skeletonData", &SkeletonDataRecord::data);
  c.SetSkeletonDataSource(data);
  r.Read("initialSkinName", c.initialSkinName);
  r.Read("initialFlipX", c.initialFlipX);
  r.Read("initialFlipY", c.initialFlipY);
  r.Read("startingAnimation", c.startingAnimation);
  r.Read("startingLoop", c.startingLoop);
  r.Read("timeScale", c.timeScale);
  if (!(c.timeScale >= 0)) r.Fail("timeScale", "a time scale of 0 or more");
  r.Read("unscaledTime", c.unscaledTime);
  // Checked against the data now when it is known now (inline or in its own file).
  if (const skeletal::SkeletonData* known = data()) {
    // Set before Check, which tests the initial skin and animation against this data. It runs
    // last, once every field has been read. When the data is not known yet, this check is skipped
    // and the load goes on.
    c.SetSkeletonData(known);
    if (const std::vector<skeletal::SkeletalProblem> problems = c.Check(); !problems.empty())
      r.Fail(problems.front().field, problems.front().problem);
  }
}

// Kept as a template because each component type needs its own declaration, with callbacks that
// take that type. SetAnimation passes a fixed 0 as first argument, so content gives only the
// animation's name.
template <class T>
void DeclareMethods(TypeRegistry& registry, std::string name) {
  registry.methods()
      .Declare<T>(std::move(name))
      .template Method<std::string>("SetAnimation", [](T& s, const std::string& animation) { s.SetAnimation(0, animation); })
      .template Method<std::string>("ChangeSkin", [](T& s, const std::string& skin) { s.ChangeSkin(skin); })
      .template Method<float>("SetTimeScale", [](T& s, float scale) { s.timeScale = scale; });
}

}  // namespace

void RegisterSkeletalTypes(TypeRegistry& registry) {
  registry.Record<SkeletonDataRecord>("SkeletonData", ReadSkeletonData);
  using skeletal::SkeletonAnimation;
  registry.Component<SkeletonAnimation>("SkeletonAnimation", ReadSkeletonComponent);
  DeclareMethods<SkeletonAnimation>(registry, "SkeletonAnimation");
  using skeletal::SkeletonGraphic;
  // The shared fields are read first, then those only the graphic has.
  registry.Component<SkeletonGraphic>("SkeletonGraphic", [](SkeletonGraphic& c, FieldReader& r) {
    ReadSkeletonComponent(c, r);
    r.Read("color", c.color);
    r.Read("raycastTarget", c.raycastTarget);
    r.Read("size", c.size);
    // Each side may be 0, so (5, 0) passes and (5, -1) fails.
    if (!(c.size.x >= 0 && c.size.y >= 0)) r.Fail("size", "a graphic cannot be smaller than 0");
  });
  DeclareMethods<SkeletonGraphic>(registry, "SkeletonGraphic");
}

}  // namespace orvo::content
