#pragma once
// Drives a runtime the way a player and a frame loop would: loads scenes,
// steps frames with a fixed delta, finds objects by path, presses them and
// reads their state.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/runtime/headless_loop.h"
#include "platform/runtime/runtime.h"

class RuntimeDriver {
 public:
  explicit RuntimeDriver(platform::Runtime& runtime, double frameSeconds = 1.0 / 60.0) : loop_(runtime, frameSeconds) {}

  platform::Runtime& runtime() { return loop_.runtime(); }
  platform::HeadlessLoop& loop() { return loop_; }
  void step(int frames = 1) { loop_.run(frames); }

  // Loads a scene and steps until it is loaded; false when it did not load.
  bool load(std::string_view scene, platform::LoadMode mode = platform::LoadMode::Additive, int maxFrames = 100) {
    auto load = runtime().loadScene(scene, mode);
    return loop_.runUntil([&] { return load->isDone(); }, maxFrames) && !load->failed();
  }
  bool unload(std::string_view scene) {
    const bool any = runtime().unloadScene(scene);
    step();
    return any;
  }

  platform::SceneObject* find(std::string_view path) {
    return runtime().find(path, platform::FindScope::IncludeInactive);
  }
  bool isShown(std::string_view path) {
    platform::SceneObject* object = find(path);
    return object && object->activeInHierarchy();
  }
  template <class T>
  T* component(std::string_view path) {
    platform::SceneObject* object = find(path);
    return object ? object->getComponent<T>() : nullptr;
  }

  // Touches the object's pointer target at its press point and releases it in
  // the next frame; false (with a test failure) when there is no target.
  bool press(std::string_view path) {
    auto* target = component<platform::PointerTarget>(path);
    if (!target) {
      ADD_FAILURE() << "nothing to press at " << path;
      return false;
    }
    const platform::Vec2 point = target->pressPoint();
    runtime().input().pointerDown(point);
    step();
    runtime().input().pointerUp(point);
    step();
    return true;
  }
  void pressBack() {
    runtime().input().back();
    step();
  }

 private:
  platform::HeadlessLoop loop_;
};
