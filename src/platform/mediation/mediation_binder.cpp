/*
 * Keeps one list of bindings per exact view class and answers every lookup from those lists.
 */
#include "platform/mediation/mediation_binder.h"

#include <algorithm>

namespace orvo::mediation {

// The span points into the stored list, so a later Bind or Unbind of that view can invalidate it.
std::span<const MediationBinder::Binding> MediationBinder::BindingsFor(std::type_index viewType) const {
  const auto it = bindings_.find(viewType);
  if (it == bindings_.end()) return {};
  return it->second;
}

std::vector<std::type_index> MediationBinder::boundViews() const {
  std::vector<std::type_index> views;
  views.reserve(bindings_.size());
  for (const auto& [view, list] : bindings_)
    if (!list.empty()) views.push_back(view);
  return views;
}

std::size_t MediationBinder::bindingCount() const {
  std::size_t count = 0;
  for (const auto& [view, list] : bindings_) count += list.size();
  return count;
}

void MediationBinder::Add(std::type_index view, Binding binding) {
  auto& list = bindings_[view];
  // Checked before the push, so a refused pair leaves the list as it was.
  if (std::any_of(list.begin(), list.end(), [&](const Binding& b) { return b.mediatorType == binding.mediatorType; }))
    throw BindingError("Mediator `" + binding.mediatorName + "` is already bound to view `" + binding.viewName + "`");
  list.push_back(std::move(binding));
}

}  // namespace orvo::mediation
