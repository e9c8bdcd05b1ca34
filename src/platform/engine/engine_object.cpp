/*
 * Gives objects a slot in the shared table on construction and takes it back on release, so
 * handles can tell a live target from a gone one.
 */
#include "platform/engine/engine_object.h"

namespace orvo::engine {

ObjectId ObjectTable::Add(EngineObject* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // A reused slot keeps the generation Remove raised: index 3 first yields {3, 1}, then {3, 2}.
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  // A null id never matches, so the destructor's repeated release does nothing.
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  // Generation 0 is reserved for the null id.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(id.index);
  --live_;
  ++removed_;
}

EngineObject::EngineObject(std::shared_ptr<ObjectTable> table) : table_(std::move(table)) {
  id_ = table_->Add(this);
}

void EngineObject::ReleaseHandles() {
  table_->Remove(id_);
  id_ = {};
}

EngineObject::~EngineObject() { ReleaseHandles(); }

}  // namespace orvo::engine
