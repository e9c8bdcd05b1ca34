// One click through the list rule to the end of a collection of ten instant reactions: the cost
// of the interaction engine itself per click, with logging still formatted but sent nowhere.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "interaction/interactable.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/reaction_collection.h"
#include "platform/log/log.h"
#include "reactions/flow_reactions.h"

namespace orvo {
namespace {

// An interactable without a scene: instant reactions ask it for nothing but names.
class BenchInteractable final : public IInteractable {
 public:
  IGameStateParts* GameState() const override { return nullptr; }
  ITimerService* TimerService() const override { return nullptr; }
  std::string MessageBoardText() const override { return ""; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  ISceneController* SceneControllerView() const override { return nullptr; }
  std::string SceneObjectName() const override { return "Lamp"; }
  std::string SceneName() const override { return "Room"; }
  bool IsSceneOpened() const override { return true; }
  IInventoryQuery* Inventory() const override { return nullptr; }
  const engine::Component* AsSceneComponent() const override { return nullptr; }
};

void ClickThroughTenInstantReactions(benchmark::State& state) {
  log::SetConsole(log::ConsoleMode::Off);
  std::vector<std::unique_ptr<DebugReaction>> reactions;
  ReactionCollection collection;
  for (int i = 0; i < 10; ++i) {
    auto reaction = std::make_unique<DebugReaction>();
    reaction->OnLoaded();
    reaction->message = "step " + std::to_string(i);
    collection.reactions.push_back(reaction.get());
    reactions.push_back(std::move(reaction));
  }
  Operation operation;
  operation.description = "light the lamp";
  operation.operationType = OperationType::OnClick;
  operation.reactionCollection = &collection;
  const std::vector<Operation*> onClick{&operation};
  BenchInteractable lamp;
  const InvokeEventData click(OperationType::OnClick);
  for (auto _ : state) {
    benchmark::DoNotOptimize(OperationCollectionExtensions::CheckAndReact(&onClick, lamp, &click));
  }
  if (collection.promise) state.SkipWithError("the run did not finish inside the click");
  log::SetConsole(log::ConsoleMode::Plain);
}
BENCHMARK(ClickThroughTenInstantReactions);

}  // namespace
}  // namespace orvo
