/*
 * Both removals take the records out of the set first and call each dispatcher afterwards, if its
 * link still resolves.
 */
#include "platform/mediation/listener_set.h"

#include <algorithm>

namespace orvo::mediation {

void ListenerSet::Remove(const std::string& key, ListenerId id) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key && e.id == id; });
  if (it == entries_.end()) return;
  // Copied before the erase, which destroys the record and invalidates the iterator.
  const Entry entry = *it;
  entries_.erase(it);
  if (Dispatcher* dispatcher = entry.dispatcher.Get()) dispatcher->RemoveListener(entry.key, entry.id);
}

void ListenerSet::RemoveAll() {
  const auto entries = std::move(entries_);
  entries_.clear();
  for (const Entry& entry : entries)
    if (Dispatcher* dispatcher = entry.dispatcher.Get()) dispatcher->RemoveListener(entry.key, entry.id);
}

}  // namespace orvo::mediation
