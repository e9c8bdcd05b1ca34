/*
 * Turns the JSON of scene and template files into live object trees, and takes them down again
 * when a step fails. Build and BuildFromText serve whole scenes, Instantiate serves one template
 * tree, and both ways meet in BuildObject, which recurses through the children and hands each
 * component to BuildComponent. Construction runs inside a build batch and an asset session; the
 * session is committed once the trees stand, and the roots are activated after both have ended.
 * The FileContext made for each load carries the file's name, the lookup for object paths and the
 * place where inline records are collected.
 */
#include "content/scene_loader.h"

#include <stdexcept>
#include <vector>

#include "content/inline_records.h"
#include "content/json_file.h"
#include "content/layer_fields.h"
#include "content/load_context.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "platform/engine/json_text.h"

namespace orvo::content {

namespace {
// The object path of a file's top, which is no object.
const std::string kNoObject;
}  // namespace

SceneLoader::SceneLoader(engine::Engine& engine, Assets& assets) : engine_(engine), assets_(assets) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Build(engine::Scene& scene, const std::filesystem::path& file) {
  std::string path = scene.path();
  // A scene without a path of its own is named after the file, relative to the content root and
  // with forward slashes. A file outside the root (its relative path starts with "..") or with no
  // relative path at all goes by its full path.
  if (path.empty()) {
    const std::filesystem::path relative = file.lexically_relative(assets_.contentRoot());
    path = relative.empty() || *relative.begin() == ".." ? file.string() : relative.generic_string();
  }
  // The scene manager checked where the file's path leads.
  BuildFromText(scene, path, ReadCheckedFile(file, path));
}

void SceneLoader::BuildFromText(engine::Scene& scene, const std::string& file, std::string_view text) {
  const Json document = ParseJson(file, text);
  if (!document.is_object()) throw LoadError(file, "", "", "a scene file holds {\"objects\": [ … ]}");
  // Roots made so far, in file order. The handler below needs them to undo a half-built file, and
  // the last loop to wake a finished one.
  std::vector<engine::GameObject*> roots;
  try {
    engine::Engine::BuildBatch batch(engine_);
    Assets::Session session(assets_);
    const auto context = std::make_shared<FileContext>(assets_, file, FileKind::Scene);
    // The lookup holds a handle, not the scene itself, and finds nothing once the handle no longer
    // leads to a scene.
    context->findObject = [handle = engine::MakeHandle(scene)](std::string_view path) -> engine::GameObject* {
      const engine::Scene* s = handle.Get();
      return s ? s->Find(path) : nullptr;
    };
    FieldReader top(document, *context, kNoObject, nullptr, "a scene file", FieldReader::Keys::All);
    const Json* objects = top.Take("objects");
    top.Finish();
    const std::size_t count = objects ? top.AsArray(*objects, top.Key("objects")) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<std::unique_ptr<Record>> records;
      // Each root gets its own list of inline records, which BuildObject fills through the context
      // for the whole tree under that root. The list lives for one turn of the loop, so the
      // pointer is cleared before the list is handed on.
      context->owner = &records;
      engine::GameObject* root = nullptr;
      try {
        BuildObject(top.Element(*objects, i), context, "", i, 1, scene, nullptr, &root);
      } catch (...) {
        // BuildObject reports the root as soon as it exists, so a root whose components or
        // children failed is still noted for removal. It stays null when the failure came before
        // the object was made.
        if (root) roots.push_back(root);
        throw;
      }
      context->owner = nullptr;
      roots.push_back(root);
      if (!records.empty()) root->AddComponent<InlineRecords>(std::move(records));
    }
    // Committed after the last root, so that a reference may name an object written later in the
    // file. It stays inside the try: an error thrown here removes the roots as well.
    session.Commit();
  } catch (...) {
    // The batch and the session were scoped to the try block, so both have ended before the first
    // root is destroyed.
    for (engine::GameObject* root : roots) engine_.DestroyImmediate(*root);
    throw;
  }
  // Waking waits until every root is built and the session is committed; a component that wakes
  // may look at objects from anywhere in the file.
  for (engine::GameObject* root : roots) engine_.Activate(*root);
}

engine::GameObject& SceneLoader::Instantiate(const TemplateRef& ref, engine::Scene& scene, engine::GameObject* parent) {
  // Checked before the template is read or anything is made. This is a caller's mistake and not a
  // fault in content, hence no LoadError.
  if (parent && parent->scene() != &scene)
    throw std::invalid_argument("Cannot instantiate `" + ref.path + "` under `" + parent->Path() +
                                "`: that object is in another scene");
  const Json& document = Template(ref.path);
  engine::GameObject* root = nullptr;
  try {
    engine::Engine::BuildBatch batch(engine_);
    Assets::Session session(assets_);
    const auto context = std::make_shared<FileContext>(assets_, ref.path, FileKind::Template);
    FieldReader top(document, *context, kNoObject, nullptr, "a template file", FieldReader::Keys::All);
    const Json& object = top.TakeRequired("object");
    top.Finish();
    // Known once the root exists; asked only when the references are resolved.
    const auto rootHandle = std::make_shared<engine::Handle<engine::GameObject>>();
    // The first name of the path must be the root's own, and the rest is looked up below it. With
    // a root "Lamp", the path "Lamp/Bulb" is cut at 4 and asks the root for "Bulb"; "Lamp" alone
    // has no slash and gives the root itself; "Bulb" gives null.
    context->findObject = [rootHandle](std::string_view path) -> engine::GameObject* {
      engine::GameObject* r = rootHandle->Get();
      const std::size_t slash = path.find('/');
      if (!r || path.substr(0, slash) != r->name()) return nullptr;
      return slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
    };
    std::vector<std::unique_ptr<Record>> records;
    context->owner = &records;
    BuildObject(object, context, "", 0, 1, scene, parent, &root);
    // The records are about to move into the root's InlineRecords component, so the context must
    // stop pointing at this local list.
    context->owner = nullptr;
    *rootHandle = engine::MakeHandle(*root);
    if (!records.empty()) root->AddComponent<InlineRecords>(std::move(records));
    session.Commit();
  } catch (...) {
    if (root) engine_.DestroyImmediate(*root);
    throw;
  }
  engine_.Activate(*root);
  return *root;
}

// Parses a template on first use and keeps it for the loader's lifetime, so later changes to the
// file are not seen. Only a document that passed every check is stored; a failed one is tried
// afresh on the next call. The returned reference stays good while other templates are added,
// since map entries do not move.
const Json& SceneLoader::Template(const std::string& path) {
  if (const auto it = templates_.find(path); it != templates_.end()) return *it->second;
  if (auto problem = assets_.PathProblem(path)) throw LoadError(path, "", "", "the path is refused: " + *problem);
  if (!path.ends_with(".template")) throw LoadError(path, "", "", "a template file's name ends with \".template\"");
  auto document = std::make_unique<const Json>(ParseJson(path, ReadContentFile(assets_.contentRoot(), path)));
  if (!document->is_object()) throw LoadError(path, "", "", "a template file holds {\"object\": { … }}");
  return *templates_.emplace(path, std::move(document)).first->second;
}

// Makes one object, then its components, then its children, depth first. The caller gets the
// object through `made` before the rest is read, because a throw leaves no return value to clean
// up by. Children pass null there: they hang under their parent and go with the root.
engine::GameObject& SceneLoader::BuildObject(const Json& json, const std::shared_ptr<FileContext>& context,
                                             const std::string& parentPath, std::size_t index, int depth,
                                             engine::Scene& scene, engine::GameObject* parent,
                                             engine::GameObject** made) {
  // Until its name is read, an object is known by its place among its siblings.
  const auto unnamed = [&] {
    // Index 0 at the top of a file gives "(object 1)"; index 1 under "Room" gives "Room/(child
    // 2)".
    const std::string place =
        "(" + std::string(parentPath.empty() ? "object " : "child ") + std::to_string(index + 1) + ")";
    return parentPath.empty() ? place : parentPath + "/" + place;
  };
  if (!json.is_object())
    throw LoadError(context->file, unnamed(), "", "an object is written {\"name\": …}, got " + Describe(json));
  // The place is written out only when the name cannot give the object its path.
  const auto written = json.find("name");
  // Decides only how errors name the object. A bad name is refused further down, by Required or
  // CheckName, with the place standing in for the path.
  const bool named = written != json.end() && written->is_string() && IsGoodName(written->get_ref<const std::string&>());
  const std::string unnamedPath = named ? std::string() : unnamed();
  std::string path;
  if (named) {
    const std::string& given = written->get_ref<const std::string&>();
    path.reserve(parentPath.size() + 1 + given.size());
    if (!parentPath.empty()) path.append(parentPath).append("/");
    path.append(given);
  }
  FieldReader reader(json, *context, named ? path : unnamedPath, nullptr, "an object", FieldReader::Keys::All);
  std::string name;
  reader.Required("name", name);
  CheckName(reader, name);
  if (!named) path = parentPath.empty() ? name : parentPath + "/" + name;
  reader.SetObjectPath(path);

  engine::GameObject& object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
  // Must come before the remaining reads, any of which can throw.
  if (made) *made = &object;
  bool active = true;
  reader.Read("active", active);
  object.SetActive(active);
  ReadLayer(reader, object);
  engine::Vector3 position;
  engine::Vector3 rotation;
  // A scale left out means full size, so it starts at 1 on each axis.
  engine::Vector3 scale{1, 1, 1};
  reader.Read("position", position);
  reader.Read("rotation", rotation);
  reader.Read("scale", scale);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(rotation);
  object.transform().SetLocalScale(scale);
  // Both lists are taken before Finish closes the reading of this object's keys, though they are
  // built after it.
  const Json* components = reader.Take("components");
  const Json* children = reader.Take("children");
  reader.Finish();

  const std::size_t componentCount = components ? reader.AsArray(*components, reader.Key("components")) : 0;
  for (std::size_t i = 0; i < componentCount; ++i)
    BuildComponent(reader.Element(*components, i), context, object, path, i);
  const std::size_t childCount = children ? reader.AsArray(*children, reader.Key("children")) : 0;
  // Each level costs the loader a few frames of the stack.
  if (childCount > 0 && depth >= kMaxObjectDepth)
    reader.Fail("children", "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  for (std::size_t i = 0; i < childCount; ++i)
    BuildObject(reader.Element(*children, i), context, path, i, depth + 1, scene, &object, nullptr);
  return object;
}

// Must accept exactly the names CheckName accepts. It answers without throwing, so that
// BuildObject can choose a path for its reader first.
bool SceneLoader::IsGoodName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
  // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
  // there and pass for control characters.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

void SceneLoader::CheckName(const FieldReader& reader, const std::string& name) {
  // Names make the paths that references and the runner find objects by.
  if (name.empty()) reader.Fail("name", "an object's name cannot be empty");
  if (name == "." || name == "..") reader.Fail("name", "`" + name + "`: an object's name cannot be \".\" or \"..\"");
  if (name.find('/') != std::string::npos)
    reader.Fail("name", "`" + engine::TextExcerpt(name) +
                            "`: an object's name cannot hold \"/\", which separates the names of a path");
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) reader.Fail("name", "an object's name cannot hold a control character");
}

// A layer left out keeps the one the object was created with. A number must be a whole one from 0
// to kCount - 1; 3.0 is parsed as a float and is refused like any other wrong kind.
void SceneLoader::ReadLayer(FieldReader& reader, engine::GameObject& object) {
  const Json* layer = reader.Take("layer");
  if (!layer) return;
  if (layer->is_number_integer()) {
    object.SetLayer(static_cast<int>(reader.AsInteger(*layer, reader.Key("layer"), 0, engine::Layers::kCount - 1)));
    return;
  }
  if (!layer->is_string()) reader.Fail("layer", "expected a layer name or number, got " + Describe(*layer));
  object.SetLayer(LayerNamed(reader, "layer", layer->get_ref<const std::string&>(), engine_.layers()));
}

// Settles the type before making anything, so an unknown name or a record type leaves no component
// behind. Once made, the component belongs to the object, and a failing reader relies on the
// caller to remove the whole tree.
void SceneLoader::BuildComponent(const Json& json, const std::shared_ptr<FileContext>& context,
                                 engine::GameObject& object, const std::string& objectPath, std::size_t index) {
  // The bracket is left open, as in "Room/Lamp1 (component 2", and each user closes it.
  const auto place = [&] { return objectPath + " (component " + std::to_string(index + 1); };
  if (!json.is_object())
    throw LoadError(context->file, place() + ")", "", "a component is written {\"type\": …}, got " + Describe(json));
  const auto type = json.find("type");
  if (type == json.end()) throw LoadError(context->file, place() + ")", "type", "required field is missing");
  if (!type->is_string())
    throw LoadError(context->file, place() + ")", "type", "expected a type name, got " + Describe(*type));
  const std::string& name = type->get_ref<const std::string&>();
  std::string label;
  // The fixed text takes 15 of the 32 spare characters, which leaves 17 for the number.
  label.reserve(objectPath.size() + name.size() + 32);
  label.append(objectPath).append(" (component ").append(std::to_string(index + 1)).append(", ").append(name).append(")");
  const TypeEntry* entry = assets_.registry().Find(name);
  if (!entry) throw LoadError(context->file, label, "type", "unknown type `" + name + "`");
  if (entry->kind != TypeKind::Component)
    throw LoadError(context->file, label, "type", "`" + name + "` is a record type; a component is expected here");

  engine::Component& component = entry->makeComponent(object);
  // "type" was read above, so the reader is told to leave that key out of its account.
  FieldReader reader(json, *context, label, nullptr, entry->name, FieldReader::Keys::ExceptType);
  entry->readComponent(component, reader);
  reader.Finish();
}

}  // namespace orvo::content
