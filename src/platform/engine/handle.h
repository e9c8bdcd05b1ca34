#pragma once
// Value handles to engine objects (scene objects, components, scenes). A handle is an index into
// the engine's object table plus the generation the slot had when the handle was taken; once the
// target is destroyed the slot's generation moves on and every old handle reads as empty.
#include <cstdint>
#include <memory>
#include <vector>

namespace orvo::engine {

class EngineObject;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  bool IsNull() const { return generation == 0; }
};

// The table of live engine objects. Shared by the engine and every handle, so a handle that
// outlives its engine still answers (empty) instead of reading freed memory.
class ObjectTable {
 public:
  ObjectId Add(EngineObject* object);
  void Remove(ObjectId id);
  EngineObject* Get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  std::size_t LiveCount() const { return live_; }
  // How many objects have left the table so far: while it stays, no handle has gone stale.
  std::uint64_t RemovedCount() const { return removed_; }

 private:
  struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  std::uint64_t removed_ = 0;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(const T* target);  // defined in engine_object.h
  // Converting from a handle of a derived kind.
  template <class U>
    requires std::is_base_of_v<T, U>
  Handle(const Handle<U>& other) : table_(other.table()), id_(other.id()) {}

  T* Get() const;
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  // True when the handle was taken from an object that has since been destroyed.
  bool IsStale() const { return !id_.IsNull() && Get() == nullptr; }

  ObjectId id() const { return id_; }
  const std::shared_ptr<ObjectTable>& table() const { return table_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  std::shared_ptr<ObjectTable> table_;
  ObjectId id_;
};

}  // namespace orvo::engine
