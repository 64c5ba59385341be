#pragma once
// Small components the engine tests share: they write what happens to them
// into a journal the test owns.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/routine.hpp"
#include "platform/headless/headless.hpp"

namespace gbtest {

using Journal = std::vector<std::string>;

// Records its callbacks as "<name>.<callback>".
class Recorder : public gb::ComponentBase<Recorder> {
 public:
  Journal* journal = nullptr;
  std::string name;
  int updates = 0;
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) {
    if (journal) journal->push_back(name + "." + what);
  }
};

// Counts its own frames; state that save/restore must carry.
class Counter : public gb::ComponentBase<Counter> {
 public:
  int value = 0;
  int step = 1;
  void Update() override {
    value += step;
    step = (step * 7 + 3) % 11;
    gameObject()->SetPosition({gameObject()->position().x + 1, 0, 0});
  }
};

}  // namespace gbtest
