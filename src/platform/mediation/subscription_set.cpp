#include "platform/mediation/subscription_set.h"

#include <algorithm>

namespace orvo::mediation {

void SubscriptionSet::Unlisten(const std::string& key, ListenerId id) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key && e.id == id; });
  if (it == entries_.end()) return;
  const Entry entry = *it;
  entries_.erase(it);
  if (Dispatcher* dispatcher = entry.dispatcher.Get()) dispatcher->RemoveListener(entry.key, entry.id);
}

void SubscriptionSet::RemoveAll() {
  const auto entries = std::move(entries_);
  entries_.clear();
  for (const Entry& entry : entries)
    if (Dispatcher* dispatcher = entry.dispatcher.Get()) dispatcher->RemoveListener(entry.key, entry.id);
  // An undo step may reach back into the set's owner, so the list is taken first.
  auto undo = std::move(undo_);
  undo_.clear();
  for (auto step = undo.rbegin(); step != undo.rend(); ++step) (*step)();
}

}  // namespace orvo::mediation
