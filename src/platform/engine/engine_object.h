#pragma once
// The common base of everything the engine owns and hands out handles to.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/handle.h"

namespace orvo::engine {

class EngineObject {
 public:
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  ObjectId id() const { return id_; }
  const std::shared_ptr<ObjectTable>& objectTable() const { return table_; }

  // Makes every handle to this object read as empty. The engine calls it once the object's
  // destruction callbacks have run, before its memory goes.
  void ReleaseHandles();

 protected:
  explicit EngineObject(std::shared_ptr<ObjectTable> table);

 private:
  std::shared_ptr<ObjectTable> table_;
  ObjectId id_;
};

template <class T>
Handle<T>::Handle(const T* target) {
  if (target) {
    table_ = target->objectTable();
    id_ = target->id();
  }
}

template <class T>
T* Handle<T>::Get() const {
  if (!table_) return nullptr;
  EngineObject* object = table_->Get(id_);
  if constexpr (std::is_same_v<T, EngineObject>) {
    return object;
  } else {
    // A handle is only ever taken from a T (or converted from a handle of a kind derived from T),
    // and the generation check above makes sure the slot still holds that very object.
    return static_cast<T*>(object);
  }
}

template <class T>
Handle<T> MakeHandle(const T& target) {
  return Handle<T>(&target);
}

}  // namespace orvo::engine
