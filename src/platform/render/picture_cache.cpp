#include "platform/render/picture_cache.h"

#include <SDL_image.h>

#include <system_error>
#include <vector>

#include "platform/engine/content_path.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"

namespace orvo::render {
namespace {

std::vector<engine::Scene*> SearchedScenes(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes{&engine.scenes().keepAliveScene()};
  for (engine::Scene* scene : engine.scenes().loadedScenes()) scenes.push_back(scene);
  return scenes;
}

// Where a content load error would put it: "<scene file>: <object> (component N, Type): field `sprite`"
// (a skeletal graphic's pictures come from the skins of its `skeletonData`).
std::string Place(const engine::Component& component) {
  const engine::GameObject& object = component.gameObject();
  const engine::Scene* scene = object.scene();
  std::string place = scene ? (scene->path().empty() ? scene->name() : scene->path()) + ": " : std::string();
  // Components count from 1, after the transform, as the scene file lists them.
  std::size_t index = 0;
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &component) index = i;
  place += object.Path() + " (component " + std::to_string(index) + ", " + std::string(component.TypeName()) +
           "): field `" + (PictureOf(component) ? "sprite" : "skeletonData") + "`";
  return place;
}

}  // namespace

const std::string* PictureOf(const engine::Component& component) {
  if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) return &sprite->sprite;
  if (const auto* image = dynamic_cast<const engine::Image*>(&component)) return &image->sprite;
  return nullptr;
}

PictureCache::PictureCache(engine::Engine& engine, SDL_Renderer* renderer)
    : engine_(engine), renderer_(renderer), contentRoot_(engine.options().contentRoot) {
  engine_.AddComponentObserver(this);
  // What is already loaded is read now, as if it were waking.
  for (engine::Scene* scene : SearchedScenes(engine_))
    scene->VisitObjects(true, [&](const engine::GameObject& object) {
      for (const auto& component : object.components())
        if (component->awoken()) OnComponentAwake(*component);
      return true;
    });
}

PictureCache::~PictureCache() { engine_.RemoveComponentObserver(this); }

void PictureCache::OnComponentAwake(engine::Component& component) {
  const std::string* path = PictureOf(component);
  if (path && !path->empty()) Get(*path, component);
}

SDL_Texture* PictureCache::Get(const std::string& path, const engine::Component& requester) {
  if (path.empty()) return nullptr;
  if (const auto found = textures_.find(path); found != textures_.end()) return found->second.get();
  if (failed_.contains(path)) return nullptr;
  SDL_Texture* texture = Load(path, requester);
  if (!texture) failed_.insert(path);
  return texture;
}

SDL_Texture* PictureCache::Load(const std::string& path, const engine::Component& requester) {
  const auto fail = [&](const std::string& why) -> SDL_Texture* {
    log::Error(Place(requester) + ": the picture `" + path + "` cannot be loaded: " + why);
    return nullptr;
  };
  // Content is checked as it loads, but a reaction may set any text here.
  if (const auto problem = engine::ContentPathProblem(path)) return fail(*problem);
  const std::filesystem::path file = contentRoot_ / path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("the file does not exist");
  ++reads_;
  const SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return fail(std::string("it is not a picture SDL_image can read (") + SDL_GetError() + ")");
  // Kept in the layout SDL blends fastest onto its drawing surfaces (a PNG reads as R, G, B, A
  // bytes, which the software renderer would blend the slow way every frame).
  const SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface) return fail(std::string("it cannot be converted (") + SDL_GetError() + ")");
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return fail(std::string("no texture could be made of it (") + SDL_GetError() + ")");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture* raw = texture.get();
  textures_.emplace(path, std::move(texture));
  return raw;
}

void PictureCache::ReleaseUnused() {
  std::unordered_set<std::string> named;
  for (engine::Scene* scene : SearchedScenes(engine_))
    scene->VisitObjects(true, [&](const engine::GameObject& object) {
      for (const auto& component : object.components())
        if (const std::string* path = PictureOf(*component); path && !path->empty()) named.insert(*path);
      return true;
    });
  std::erase_if(textures_, [&](const auto& entry) { return !named.contains(entry.first); });
  // A file fixed since may be read again when something shows it.
  failed_.clear();
}

}  // namespace orvo::render
