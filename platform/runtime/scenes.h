#pragma once
// Scenes: builder functions registered by name (the build list; the first
// registered has index 0), loaded over frames and unloaded at the end of a
// frame. A load reports its progress; with activation held back it stops at
// 0.9, and no object of the scene exists until it is allowed to activate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Runtime;
class SceneObject;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex, std::uint64_t handle)
      : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for the kept scene
  std::uint64_t handle() const { return handle_; }
  Runtime& runtime() const { return runtime_; }
  // From activation until the end of the frame in which it was unloaded.
  bool isLoaded() const { return loaded_; }
  // Its root objects in creation order (destroyed ones left out).
  std::vector<SceneObject*> rootObjects() const;
  // Makes a root object of this scene.
  SceneObject& createObject(std::string name);

 private:
  friend class Runtime;
  Runtime& runtime_;
  std::string name_;
  int buildIndex_;
  std::uint64_t handle_;
  bool loaded_ = false;
  bool unloadRequested_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadMode {
  Additive,  // on top of the loaded scenes
  Single,    // replaces every loaded scene; objects kept across loads stay
};

// The state of one scene load, shared with whoever asked for it.
class SceneLoad {
 public:
  SceneLoad(std::string sceneName, int buildIndex, LoadMode mode)
      : sceneName_(std::move(sceneName)), buildIndex_(buildIndex), mode_(mode) {}

  const std::string& sceneName() const { return sceneName_; }
  // 0 to 0.9 while loading; 1 once activated.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // No such scene in the build list: done at once, failed, nothing loaded.
  bool failed() const { return failed_; }
  bool allowActivation() const { return allowActivation_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }
  // The activated scene while it is loaded.
  Scene* scene() const;

 private:
  friend class Runtime;
  std::string sceneName_;
  int buildIndex_;
  LoadMode mode_;
  float progress_ = 0;
  int framesLoading_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool cancelled_ = false;
  bool allowActivation_ = true;
  std::weak_ptr<Scene> scene_;
};

}  // namespace platform
