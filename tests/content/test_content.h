#pragma once
// Types, registrations and helpers shared by the content tests: a component and a few records
// whose fields cover every kind the field reader knows, a content folder written from the test,
// and the objects a game sets up (registry, database, engine, scene loader).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"
#include "content/assets.h"
#include "content/field_reader.h"
#include "content/references.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "platform/engine/engine.h"

namespace orvo::content::test {

enum class Mood { Happy = 1, Sad = 2, Calm = 5 };

struct Note : Record {
  std::string text;
  int weight = 0;
  const Note* next = nullptr;
  std::vector<const Note*> links;
};

struct Fancy : Note {
  int flourish = 0;
};

struct Folder : Record {
  std::string label;
  std::vector<const Note*> notes;
  engine::GameObject* shelf = nullptr;
};

// Tells when it goes.
struct Marker : Note {
  bool* destroyed = nullptr;
  ~Marker() override {
    if (destroyed) *destroyed = true;
  }
};

class Probe : public engine::Component {
 public:
  explicit Probe(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Probe"; }

  bool flag = false;
  std::int32_t count = 0;
  std::int64_t big = 0;
  std::uint32_t small = 0;
  float ratio = 0;
  double precise = 0;
  std::string label;
  Mood mood = Mood::Happy;
  std::vector<Mood> moods;
  std::optional<int> maybe;
  std::vector<std::string> tags;
  engine::Vector2 offset;
  engine::Vector3 point;
  engine::Color tint;
  engine::Color shade;
  Note* note = nullptr;
  const Note* shared = nullptr;
  std::vector<const Note*> notes;
  const Fancy* fancy = nullptr;
  const Folder* folder = nullptr;
  engine::GameObject* target = nullptr;
  Probe* peer = nullptr;
  engine::Transform* targetTransform = nullptr;
  engine::Handle<engine::GameObject> targetHandle;
  SceneRef next;
  TemplateRef prefab;
  TextAsset table;
  AssetPath picture;

  // What Awake found.
  int awakeCount = 0;
  std::string awakeTarget;
  const Note* awakeNote = nullptr;

 protected:
  void Awake() override {
    ++awakeCount;
    awakeTarget = target ? target->name() : "(none)";
    awakeNote = note;
  }
  bool WantsUpdate() const override { return false; }
};

// A component with a required field.
class Sign : public engine::Component {
 public:
  explicit Sign(engine::GameObject& owner) : Component(owner) {}
  std::string caption;

 protected:
  bool WantsUpdate() const override { return false; }
};

void ReadNote(Note& note, FieldReader& reader);
// Probe, Sign, Note, Fancy and Folder. Marker is registered by the test that watches it.
void RegisterTestTypes(TypeRegistry& registry);

// ORVO_FIXTURES/content/<name>
std::filesystem::path Fixture(std::string_view name);

// A content folder of its own under the system's temporary folder, removed afterwards.
class TempContent {
 public:
  const std::filesystem::path& root() const { return folder_.path(); }
  void Write(const std::string& contentPath, std::string_view text) const { folder_.Write(contentPath, text); }

 private:
  orvo::test::TempFolder folder_{"orvo-content"};
};

struct Harness;

// Builds the content folder's Assets/Bad.scene into `scene` and returns the load error it raised;
// a file that loads is a test failure and gives nothing.
std::optional<LoadError> BuildError(Harness& h, const std::filesystem::path& root, engine::Scene& scene);

// The load error of a scene whose one object, "A", holds the one component written `component`.
std::optional<LoadError> ComponentError(const std::string& component);
// A scene whose objects cannot load, and what its load error must say.
struct BadScene {
  std::string name;
  std::string objects;  // the scene's objects, the faulty one first
  std::string objectPath;
  std::string field;
  std::string problem;  // part of the text
};
// Writes the case's objects as Assets/Bad.scene into `content` and builds it: the load error must
// name that file, the object and the field and hold the problem, and nothing of the scene may stay.
void ExpectRefused(const TempContent& content, const BadScene& bad);

// What a game sets up, in the order it does: the records outlive the engine's scenes.
struct Harness {
  explicit Harness(const std::filesystem::path& root);

  // Loads a scene through the scene manager (request and one frame); throws with the operation's
  // error when it fails.
  engine::Scene& LoadScene(const std::string& path);

  TypeRegistry registry;
  Assets assets;
  engine::Engine engine;
  SceneLoader loader;
};

}  // namespace orvo::content::test
