#pragma once
// Components that write what happens to them into a shared journal, so tests can check the
// order of life-cycle calls across objects and frames.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace orvo::engine::test_support {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(GameObject& owner, Journal& journal, std::string label)
      : Component(owner), journal_(journal), label_(std::move(label)) {}
  std::string_view TypeName() const override { return "Recorder"; }
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_.push_back(label_ + "." + what); }
  Journal& journal_;
  std::string label_;
};

}  // namespace orvo::engine::test_support
