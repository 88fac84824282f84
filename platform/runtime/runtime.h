#pragma once
// The runtime: scene objects, scenes, routines, time, input and the frame.
// One runtime per program (tests make as many as they like); main thread only.
//
// A frame (step) runs these phases in order:
//   1. time: the frame counter and deltas advance
//   2. frame hooks: services poll here (web answers arrive on this thread)
//   3. scene loads advance; a load that may activate builds its scene, then
//      awake() and onEnable() run for the scene's behaviours
//   4. input: queued events are dispatched; polling state is set for the frame
//   5. start() for behaviours that became active since the last start phase
//   6. update()
//   7. routines waiting for a frame, for time or for a condition resume
//   8. lateUpdate()
//   9. end of frame: routines waiting for the end of the frame resume; then
//      destroyed objects are torn down (onDisable, onDestroy) and unloaded
//      scenes go, until nothing is left to do; then memory is released.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/frame_time.h"
#include "platform/runtime/input.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/scenes.h"

namespace platform {

enum class FindScope { ActiveOnly, IncludeInactive };

class Runtime {
 public:
  struct Settings {
    int sceneLoadFrames = 2;  // frames a load takes to reach 0.9
  };

  Runtime();
  explicit Runtime(Settings settings);
  ~Runtime();  // quits when not done yet
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- Objects
  // A new object under parent, or a root object of the scene being built, or
  // else of the active scene (the kept scene when no scene is loaded).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& createObjectIn(Scene& scene, std::string name);
  // Every object not destroyed, in creation order.
  std::vector<SceneObject*> objects(FindScope scope = FindScope::ActiveOnly) const;

  // By name, or by path "Canvas/Panel/Button" (the first part names any
  // object, "/Canvas/..." only a root object). The first match in creation order.
  SceneObject* find(std::string_view nameOrPath, FindScope scope = FindScope::ActiveOnly) const;
  SceneObject* findWithTag(std::string_view tag, FindScope scope = FindScope::ActiveOnly) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag, FindScope scope = FindScope::ActiveOnly) const;
  template <class T>
  T* findFirst(FindScope scope = FindScope::ActiveOnly) const {
    for (SceneObject* object : objects(scope))
      if (T* found = object->getComponent<T>()) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll(FindScope scope = FindScope::ActiveOnly) const {
    std::vector<T*> found;
    for (SceneObject* object : objects(scope))
      for (T* component : object->getComponents<T>()) found.push_back(component);
    return found;
  }

  // ---- Prefabs: named object templates ("create the resource ChipW under the table").
  void registerPrefab(std::string name, std::function<void(SceneObject&)> fill);
  bool hasPrefab(std::string_view name) const;
  // A new object named after the prefab, filled by it; nullptr (logged) when unknown.
  SceneObject* instantiate(std::string_view prefab, SceneObject* parent = nullptr);

  // ---- Scenes
  // Adds a scene to the build list; returns its build index.
  int registerScene(std::string name, SceneBuilder builder);
  int sceneIndex(std::string_view name) const;  // -1 when not registered
  // Starts a load; it advances in the scene phase of the following frames.
  std::shared_ptr<SceneLoad> loadScene(std::string_view name, LoadMode mode = LoadMode::Additive);
  std::shared_ptr<SceneLoad> loadScene(int buildIndex, LoadMode mode = LoadMode::Additive);
  // Unloads every loaded instance of the scene at the end of the frame and
  // cancels loads of it asked for before; false (harmless) when there was none.
  bool unloadScene(std::string_view name);
  // Unloads this one loaded instance at the end of the frame, leaving other
  // instances of the same scene and loads asked for; false when it is not loaded.
  bool unloadScene(Scene& scene);
  bool isSceneLoaded(std::string_view name) const;
  Scene* loadedScene(std::string_view name) const;  // the first loaded instance
  std::vector<Scene*> loadedScenes() const;         // in load order
  // A scene load has been asked for and has not finished yet.
  bool hasPendingLoads() const { return !loads_.empty(); }
  Scene* activeScene() const;
  void setActiveScene(Scene* scene);
  Scene& keptScene() { return *kept_; }

  // ---- Routines, time, input
  RoutineScheduler& routines() { return routines_; }
  FrameTime& time() { return time_; }
  const FrameTime& time() const { return time_; }
  Input& input() { return input_; }

  // ---- Services: one object per type, for behaviours to reach (store, web ...).
  template <class T>
  void provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* service() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second);
  }

  // ---- Hooks: a number to remove them by.
  int addFrameHook(std::function<void()> hook);
  int addPauseHook(std::function<void(bool paused)> hook);
  int addQuitHook(std::function<void()> hook);
  void removeHook(int id);

  // ---- The frame
  void step(double realDeltaSeconds);
  std::uint64_t frameCount() const { return time_.frameCount(); }
  // Application pause: onPause(paused) for every awake behaviour of an active
  // object, then the pause hooks. The first frame after it has a capped delta.
  void setPaused(bool paused);
  bool isPaused() const { return paused_; }
  // Quits at the end of the current frame (at once outside a frame).
  void requestQuit();
  bool hasQuit() const { return quit_; }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Scene;

  struct Hook {
    int id;
    std::function<void()> frame;
    std::function<void(bool)> pause;
    std::function<void()> quit;
  };

  void registerBehaviour(Behaviour& behaviour);
  void activate(Behaviour& behaviour);
  void deactivate(Behaviour& behaviour, bool stopRoutines);
  void queueStart(Behaviour& behaviour);
  void activityChanged(SceneObject& object, bool wasActive);
  void destroyObject(SceneObject& object);
  void teardown(SceneObject& root);
  void endOfFrame();
  bool processDestroyQueue();
  bool processUnloads();
  void collectGarbage();
  void advanceSceneLoads();
  void activateScene(SceneLoad& load);
  void quit();
  std::vector<SceneObject*> rootsOf(const Scene& scene) const;
  std::vector<PointerTarget*> pointerTargets() const;

  Settings settings_;
  FrameTime time_;
  RoutineScheduler routines_{time_};
  Input input_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  std::vector<std::shared_ptr<SceneObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                 // order added
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Behaviour>> deferredCreation_;
  std::vector<SceneObject*> destroyQueue_;
  std::uint64_t nextObjectId_ = 1;

  std::vector<std::pair<std::string, SceneBuilder>> buildList_;
  std::vector<std::pair<std::string, std::function<void(SceneObject&)>>> prefabs_;
  std::vector<std::shared_ptr<Scene>> loaded_;  // load order
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::shared_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::uint64_t nextSceneHandle_ = 1;

  bool inFrame_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
};

// The first T of the loaded scenes, found once and kept; searched again only
// when the kept one has been destroyed.
template <class T>
class CachedFind {
 public:
  T* get(const Runtime& runtime, FindScope scope = FindScope::ActiveOnly) {
    if (T* kept = kept_.get()) return kept;
    kept_ = runtime.findFirst<T>(scope);
    return kept_.get();
  }
  void reset() { kept_.reset(); }

 private:
  Ref<T> kept_;
};

}  // namespace platform
