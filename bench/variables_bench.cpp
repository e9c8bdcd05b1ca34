// Costs of writing and reading one scope's variables as the save holds them: 5,000 stored states,
// far more than a story sets, spread over 50 categories of 100 variables.
#include <benchmark/benchmark.h>

#include <string>

#include "state/variable_catalogue.h"
#include "state/variables.h"

namespace orvo {
namespace {

constexpr int kCategories = 50;
constexpr int kPerCategory = 100;

struct FiveThousand {
  FiveThousand() {
    for (int c = 0; c < kCategories; ++c) {
      Category category("chapter" + std::to_string(c / 10) + ".room" + std::to_string(c));
      for (int v = 0; v < kPerCategory; ++v) category.conditions.emplace_back("variable" + std::to_string(v), false);
      catalogue.globalCategory.childCategories.push_back(std::move(category));
    }
    variables.InitializeEmpty(&catalogue);
    // Category by category, the order a save would hold them in anyway.
    for (const Category& category : catalogue.globalCategory.childCategories)
      for (const Variable& variable : category.conditions) variables.SetState(category.id, variable.id, true);
  }
  AllLevelsVariables catalogue;
  Variables variables;
};

void VariablesSerialize(benchmark::State& state) {
  const FiveThousand data;
  for (auto _ : state) benchmark::DoNotOptimize(data.variables.Serialize());
  state.SetItemsProcessed(state.iterations() * kCategories * kPerCategory);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(data.variables.Serialize().size()));
}
BENCHMARK(VariablesSerialize)->Unit(benchmark::kMicrosecond);

void VariablesLoad(benchmark::State& state) {
  FiveThousand data;
  const std::string text = data.variables.Serialize();
  Variables loaded;
  for (auto _ : state) {
    loaded.Load(text, &data.catalogue);
    benchmark::DoNotOptimize(loaded.variableStates());
  }
  state.SetItemsProcessed(state.iterations() * kCategories * kPerCategory);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(VariablesLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo
