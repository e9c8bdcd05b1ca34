#include "runtime/game_session.h"

#include "content/physics_layers.h"
#include "content/resources.h"
#include "online/json_lines_analytics.h"
#include "platform/text/font_text_layout.h"
#include "runtime/register_types.h"
#include "runtime/looks_command.h"
#include "runtime/transform_command.h"

namespace orvo {

GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)),
      game_(content::Game::Load(options_.contentRoot)),
      registry_(std::make_unique<content::TypeRegistry>()),
      online_(OnlineServices::Of(outside_, options_.analyticsStream.empty()
                                               ? nullptr
                                               : std::make_shared<JsonLinesAnalytics>(options_.analyticsStream))) {
  RegisterAllTypes(*registry_);
  assets_ = std::make_unique<content::Assets>(options_.contentRoot, *registry_);
  engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{options_.contentRoot, options_.dataFolder});
  audio::AudioOptions audio;
  audio.output = options_.audioOutput;
  audio_ = std::make_unique<audio::AudioSystem>(*engine_, audio);
  // Texts are measured in the font the renderer draws them in, headless or not.
  engine_->SetTextLayout(std::make_shared<text::FontTextLayout>());
  // Before any scene, whose objects, collision lists and cameras may name these layers.
  if (const auto* layers = assets_->LoadResource<content::PhysicsLayers>(content::PhysicsLayers::kResourceName))
    layers->ApplyTo(engine_->layers());
  loader_ = std::make_unique<content::SceneLoader>(*engine_, *assets_);
  engine_->scenes().SetBuilder(loader_.get());
  content::Resources::Install(assets_.get());
  online::RemoteConfig::Install(&options_.remoteConfig);
  bundles_ = std::make_unique<bundles::ContentBundles>(*engine_);
  if (options_.bundleDownloadSpeed > 0) bundles_->SetDownloadSpeed(options_.bundleDownloadSpeed);
  for (const std::string& scene : options_.failingBundles) bundles_->SetFailure(scene, "download failed (set by the runner)");
  bundles::ContentBundles::Install(bundles_.get());
  BindingTables::Install(&bindings_);
  OnlineServices::Install(&online_);
  RegisterTransformCommand(*engine_);
  RegisterLooksCommand(*engine_);
}

GameSession::~GameSession() {
  // Scenes go first, while every service they may call on is still here; the bundles and the audio
  // hook into the engine, so they go just before it.
  engine_->scenes().DestroyAll();
  bundles_.reset();
  audio_.reset();
  engine_.reset();
  if (content::Resources::installed() == assets_.get()) content::Resources::Install(nullptr);
  if (online::RemoteConfig::Current() == &options_.remoteConfig) online::RemoteConfig::Install(nullptr);
  if (BindingTables::Installed() == &bindings_) BindingTables::Install(nullptr);
  if (OnlineServices::Current() == &online_) OnlineServices::Install(nullptr);
}

std::shared_ptr<engine::AsyncOperation> GameSession::Start() {
  return engine_->scenes().LoadSceneAsync(game_.firstScene.ScenePath(), engine::LoadSceneMode::Single);
}

void GameSession::RunFrames(std::int64_t frames, float step) {
  for (std::int64_t i = 0; i < frames && !engine_->application().quitCode(); ++i) engine_->Tick(step);
}

}  // namespace orvo
