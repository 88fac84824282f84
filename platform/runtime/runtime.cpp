#include "platform/runtime/runtime.h"

#include <algorithm>
#include <exception>

#include "platform/base/log.h"
#include "platform/runtime/guarded_call.h"

namespace platform {
namespace {

// The object and its descendants, parents before children, skipping subtrees
// under an object whose own flag is off when onlyActiveSelf is set.
void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out, bool onlyActiveSelf) {
  out.push_back(&root);
  for (SceneObject* child : root.children())
    if (!onlyActiveSelf || child->activeSelf()) collectSubtree(*child, out, onlyActiveSelf);
}

std::vector<Behaviour*> behavioursOf(const SceneObject& object) { return object.getComponents<Behaviour>(); }

}  // namespace

Runtime::Runtime() : Runtime(Settings{}) {}

Runtime::Runtime(Settings settings) : settings_(settings) {
  if (settings_.sceneLoadFrames < 1) settings_.sceneLoadFrames = 1;
  kept_ = std::make_shared<Scene>(*this, "KeptAcrossLoads", -1, nextSceneHandle_++);
  kept_->loaded_ = true;
}

Runtime::~Runtime() { quit(); }

// ---- Objects

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(*this, nextObjectId_++, std::move(name));
  object->self_ = object;
  SceneObject& created = *object;
  objects_.push_back(std::move(object));
  if (parent) {
    created.parent_ = parent;
    created.scene_ = parent->scene_;
    parent->children_.push_back(&created);
    if (parent->isGone()) created.gone_ = true;  // made under an object that is going: goes with it
  } else {
    Scene* scene = building_ ? building_ : activeScene();
    created.scene_ = scene ? scene : kept_.get();
  }
  return created;
}

SceneObject& Runtime::createObjectIn(Scene& scene, std::string name) {
  SceneObject& created = createObject(std::move(name));
  created.scene_ = &scene;
  return created;
}

std::vector<SceneObject*> Runtime::objects(FindScope scope) const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (const auto& object : objects_)
    if (!object->gone_ && (scope == FindScope::IncludeInactive || object->activeInHierarchy()))
      out.push_back(object.get());
  return out;
}

SceneObject* Runtime::find(std::string_view nameOrPath, FindScope scope) const {
  const bool anchored = nameOrPath.starts_with('/');
  if (anchored) nameOrPath.remove_prefix(1);
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  for (const auto& object : objects_) {
    if (object->gone_ || object->name_ != first || (anchored && object->parent_)) continue;
    SceneObject* found = rest.empty() ? object.get() : object->child(rest);
    if (found && (scope == FindScope::IncludeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

SceneObject* Runtime::findWithTag(std::string_view tag, FindScope scope) const {
  for (SceneObject* object : objects(scope))
    if (object->hasTag(tag)) return object;
  return nullptr;
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag, FindScope scope) const {
  std::vector<SceneObject*> out;
  for (SceneObject* object : objects(scope))
    if (object->hasTag(tag)) out.push_back(object);
  return out;
}

// ---- Prefabs

void Runtime::registerPrefab(std::string name, std::function<void(SceneObject&)> fill) {
  for (auto& [known, existing] : prefabs_)
    if (known == name) {
      existing = std::move(fill);
      return;
    }
  prefabs_.emplace_back(std::move(name), std::move(fill));
}

bool Runtime::hasPrefab(std::string_view name) const {
  return std::any_of(prefabs_.begin(), prefabs_.end(), [&](const auto& prefab) { return prefab.first == name; });
}

SceneObject* Runtime::instantiate(std::string_view prefab, SceneObject* parent) {
  for (const auto& entry : prefabs_)
    if (entry.first == prefab) {
      const auto& fill = entry.second;  // a named reference: clang 14 cannot capture a structured binding
      SceneObject& made = createObject(entry.first, parent);
      if (fill) guarded("prefab", made.path(), [&] { fill(made); });
      return &made;
    }
  log::write(log::Level::Error, "No prefab named " + std::string(prefab));
  return nullptr;
}

// ---- Behaviour lifecycle

void Runtime::registerBehaviour(Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
  if (building_) {
    behaviour.creationDeferred_ = true;  // creation callbacks once the builder has returned
    deferredCreation_.push_back(&behaviour);
    return;
  }
  activate(behaviour);
}

void Runtime::activate(Behaviour& behaviour) {
  if (behaviour.creationDeferred_) return;
  if (behaviour.isGone() || !behaviour.object().activeInHierarchy()) return;
  if (!behaviour.awoken_) {
    behaviour.awoken_ = true;
    guarded("awake", behaviour, [&] { behaviour.awake(); });
  }
  if (behaviour.enabled_ && !behaviour.enableCalled_ && !behaviour.isGone() && behaviour.object().activeInHierarchy()) {
    behaviour.enableCalled_ = true;
    guarded("onEnable", behaviour, [&] { behaviour.onEnable(); });
    queueStart(behaviour);
  }
}

void Runtime::deactivate(Behaviour& behaviour, bool stopRoutines) {
  if (stopRoutines) routines_.stopAllOwnedBy(&behaviour);
  if (!behaviour.enableCalled_) return;
  behaviour.enableCalled_ = false;
  guarded("onDisable", behaviour, [&] { behaviour.onDisable(); });
}

void Runtime::queueStart(Behaviour& behaviour) {
  if (behaviour.started_ || behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  startQueue_.push_back(&behaviour);
}

void Runtime::activityChanged(SceneObject& object, bool wasActive) {
  const bool nowActive = object.activeInHierarchy();
  if (wasActive == nowActive || object.gone_) return;
  std::vector<SceneObject*> affected;
  collectSubtree(object, affected, true);
  for (SceneObject* each : affected)
    for (Behaviour* behaviour : behavioursOf(*each)) {
      if (nowActive) {
        activate(*behaviour);
      } else {
        deactivate(*behaviour, true);
      }
    }
}

void Runtime::destroyObject(SceneObject& object) {
  if (object.gone_) return;
  std::vector<SceneObject*> subtree;
  collectSubtree(object, subtree, false);
  for (SceneObject* each : subtree) {
    each->gone_ = true;
    for (Behaviour* behaviour : behavioursOf(*each)) routines_.stopAllOwnedBy(behaviour);
  }
  destroyQueue_.push_back(&object);
  if (!inFrame_ && quit_) processDestroyQueue();
}

void Runtime::teardown(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  collectSubtree(root, subtree, false);
  for (SceneObject* each : subtree)
    for (Behaviour* behaviour : behavioursOf(*each)) {
      if (behaviour->enableCalled_) {
        behaviour->enableCalled_ = false;
        guarded("onDisable", *behaviour, [&] { behaviour->onDisable(); });
      }
      if (behaviour->awoken_) guarded("onDestroy", *behaviour, [&] { behaviour->onDestroy(); });
      routines_.stopAllOwnedBy(behaviour);  // routines an onDestroy may have started
    }
  if (root.parent_) {
    std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
  }
}

bool Runtime::processDestroyQueue() {
  bool any = false;
  while (!destroyQueue_.empty()) {
    any = true;
    std::vector<SceneObject*> queue;
    queue.swap(destroyQueue_);
    for (SceneObject* root : queue) teardown(*root);
  }
  return any;
}

bool Runtime::processUnloads() {
  bool any = false;
  for (std::size_t i = 0; i < loaded_.size(); ++i) {
    Scene& scene = *loaded_[i];
    if (!scene.unloadRequested_) continue;
    any = true;
    // An onDestroy may make new objects in the scene: they go with it too.
    for (std::vector<SceneObject*> roots = rootsOf(scene); !roots.empty(); roots = rootsOf(scene)) {
      for (SceneObject* root : roots) destroyObject(*root);
      processDestroyQueue();
    }
    scene.loaded_ = false;
  }
  if (!any) return false;
  if (active_ && !active_->loaded_) active_ = nullptr;
  std::erase_if(loaded_, [](const std::shared_ptr<Scene>& scene) { return !scene->loaded_; });
  return true;
}

void Runtime::endOfFrame() {
  routines_.resumeEndOfFrameWaits();
  bool more = true;
  while (more) {
    more = processDestroyQueue();
    more = processUnloads() || more;
  }
  collectGarbage();
}

void Runtime::collectGarbage() {
  std::erase_if(startQueue_, [](const Ref<Behaviour>& behaviour) { return !behaviour; });
  std::erase_if(behaviours_, [](Behaviour* behaviour) { return behaviour->isGone(); });
  // Objects still in the destroy queue (destroyed during teardown with no
  // teardown pass after it) stay until the next pass.
  std::vector<std::shared_ptr<SceneObject>> released;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    bool release = objects_[i]->gone_;
    for (SceneObject* queued : destroyQueue_)
      if (release && (queued == objects_[i].get() || objects_[i]->isDescendantOf(*queued))) release = false;
    if (release) {
      released.push_back(std::move(objects_[i]));
    } else {
      objects_[kept++] = std::move(objects_[i]);
    }
  }
  objects_.resize(kept);
  released.clear();  // component destructors run here, after the list is consistent again
}

std::vector<SceneObject*> Runtime::rootsOf(const Scene& scene) const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_)
    if (object->scene_ == &scene && !object->parent_ && !object->gone_) roots.push_back(object.get());
  return roots;
}

std::vector<PointerTarget*> Runtime::pointerTargets() const {
  std::vector<PointerTarget*> targets;
  for (Behaviour* behaviour : behaviours_)
    if (auto* target = dynamic_cast<PointerTarget*>(behaviour); target && target->isActiveAndEnabled())
      targets.push_back(target);
  return targets;
}

// ---- Scenes

int Runtime::registerScene(std::string name, SceneBuilder builder) {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].first == name) {
      buildList_[i].second = std::move(builder);
      return static_cast<int>(i);
    }
  buildList_.emplace_back(std::move(name), std::move(builder));
  return static_cast<int>(buildList_.size() - 1);
}

int Runtime::sceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].first == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<SceneLoad> Runtime::loadScene(std::string_view name, LoadMode mode) {
  const int index = sceneIndex(name);
  if (index < 0) {
    log::write(log::Level::Error, "Scene '" + std::string(name) + "' is not in the build list");
    auto failed = std::make_shared<SceneLoad>(std::string(name), -1, mode);
    failed->done_ = failed->failed_ = true;
    return failed;
  }
  return loadScene(index, mode);
}

std::shared_ptr<SceneLoad> Runtime::loadScene(int buildIndex, LoadMode mode) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::write(log::Level::Error, "No scene with build index " + std::to_string(buildIndex));
    auto failed = std::make_shared<SceneLoad>("", buildIndex, mode);
    failed->done_ = failed->failed_ = true;
    return failed;
  }
  auto load = std::make_shared<SceneLoad>(buildList_[static_cast<std::size_t>(buildIndex)].first, buildIndex, mode);
  loads_.push_back(load);
  return load;
}

bool Runtime::unloadScene(std::string_view name) {
  bool any = false;
  for (auto& load : loads_)
    if (load->sceneName_ == name && !load->done_) {
      load->cancelled_ = load->done_ = load->failed_ = true;
      any = true;
    }
  for (auto& scene : loaded_)
    if (scene->name_ == name) {
      scene->unloadRequested_ = true;
      any = true;
    }
  return any;
}

bool Runtime::unloadScene(Scene& scene) {
  if (!scene.loaded_ || &scene.runtime_ != this) return false;
  scene.unloadRequested_ = true;
  return true;
}

bool Runtime::isSceneLoaded(std::string_view name) const { return loadedScene(name) != nullptr; }

Scene* Runtime::loadedScene(std::string_view name) const {
  for (const auto& scene : loaded_)
    if (scene->loaded_ && scene->name_ == name) return scene.get();
  return nullptr;
}

std::vector<Scene*> Runtime::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : loaded_)
    if (scene->loaded_) out.push_back(scene.get());
  return out;
}

Scene* Runtime::activeScene() const {
  if (active_ && active_->loaded_) return active_;
  for (const auto& scene : loaded_)
    if (scene->loaded_ && !scene->unloadRequested_) return scene.get();
  return nullptr;
}

void Runtime::setActiveScene(Scene* scene) { active_ = scene; }

void Runtime::advanceSceneLoads() {
  const std::size_t count = loads_.size();  // loads asked for while activating start next frame
  for (std::size_t i = 0; i < count; ++i) {
    SceneLoad& load = *loads_[i];
    if (load.done_) continue;
    if (load.framesLoading_ < settings_.sceneLoadFrames) ++load.framesLoading_;
    load.progress_ = 0.9f * static_cast<float>(load.framesLoading_) / static_cast<float>(settings_.sceneLoadFrames);
    if (load.framesLoading_ >= settings_.sceneLoadFrames && load.allowActivation_) activateScene(load);
  }
  std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& load) { return load->done_; });
}

void Runtime::activateScene(SceneLoad& load) {
  if (load.mode_ == LoadMode::Single) {
    for (auto& scene : loaded_) scene->unloadRequested_ = true;
    processUnloads();
    collectGarbage();
  }
  auto scene = std::make_shared<Scene>(*this, load.sceneName_, load.buildIndex_, nextSceneHandle_++);
  scene->loaded_ = true;
  loaded_.push_back(scene);
  if (!active_ || !active_->loaded_) active_ = scene.get();
  load.scene_ = scene;
  load.progress_ = 1.0f;
  load.done_ = true;

  building_ = scene.get();
  const SceneBuilder& builder = buildList_[static_cast<std::size_t>(load.buildIndex_)].second;
  if (builder) guarded("scene builder", scene->name(), [&] { builder(*scene); });
  building_ = nullptr;

  std::vector<Ref<Behaviour>> created;
  created.swap(deferredCreation_);
  for (const Ref<Behaviour>& behaviour : created)
    if (Behaviour* b = behaviour.get()) {
      b->creationDeferred_ = false;
      activate(*b);
    }
}

// ---- Hooks

int Runtime::addFrameHook(std::function<void()> hook) {
  hooks_.push_back({nextHookId_, std::move(hook), nullptr, nullptr});
  return nextHookId_++;
}

int Runtime::addPauseHook(std::function<void(bool)> hook) {
  hooks_.push_back({nextHookId_, nullptr, std::move(hook), nullptr});
  return nextHookId_++;
}

int Runtime::addQuitHook(std::function<void()> hook) {
  hooks_.push_back({nextHookId_, nullptr, nullptr, std::move(hook)});
  return nextHookId_++;
}

void Runtime::removeHook(int id) {
  std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

// ---- The frame

void Runtime::step(double realDeltaSeconds) {
  if (quit_ || inFrame_) return;
  inFrame_ = true;
  time_.beginFrame(realDeltaSeconds);

  const std::vector<Hook> hooks = hooks_;  // a hook may remove hooks
  for (const Hook& hook : hooks)
    if (hook.frame) guarded("frame hook", std::to_string(hook.id), hook.frame);

  advanceSceneLoads();
  input_.dispatch(pointerTargets());

  for (std::size_t i = 0; i < startQueue_.size(); ++i) {  // starts queued by a start() run in this pass too
    Behaviour* behaviour = startQueue_[i].get();
    if (!behaviour) continue;
    behaviour->startQueued_ = false;
    if (behaviour->started_ || !behaviour->isActiveAndEnabled()) continue;
    behaviour->started_ = true;
    guarded("start", *behaviour, [&] { behaviour->start(); });
  }
  startQueue_.clear();

  const std::size_t count = behaviours_.size();  // behaviours added during update wait for their start
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours_[i];
    if (behaviour->started_ && behaviour->isActiveAndEnabled())
      guarded("update", *behaviour, [&] { behaviour->update(); });
  }
  routines_.resumeFrameWaits();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours_[i];
    if (behaviour->started_ && behaviour->isActiveAndEnabled())
      guarded("lateUpdate", *behaviour, [&] { behaviour->lateUpdate(); });
  }
  endOfFrame();
  inFrame_ = false;
  if (quitRequested_) quit();
}

void Runtime::setPaused(bool paused) {
  if (paused_ == paused || quit_) return;
  paused_ = paused;
  const std::vector<Behaviour*> behaviours = behaviours_;
  for (Behaviour* behaviour : behaviours)
    if (behaviour->awoken_ && !behaviour->isGone() && behaviour->object().activeInHierarchy())
      guarded("onPause", *behaviour, [&] { behaviour->onPause(paused); });
  const std::vector<Hook> hooks = hooks_;
  for (const Hook& hook : hooks)
    if (hook.pause) guarded("pause hook", std::to_string(hook.id), [&] { hook.pause(paused); });
}

void Runtime::requestQuit() {
  quitRequested_ = true;
  if (!inFrame_) quit();
}

void Runtime::quit() {
  if (quit_) return;
  quit_ = true;
  const std::vector<Behaviour*> behaviours = behaviours_;
  for (Behaviour* behaviour : behaviours)
    if (behaviour->awoken_ && !behaviour->isGone() && behaviour->object().activeInHierarchy())
      guarded("onQuit", *behaviour, [&] { behaviour->onQuit(); });
  const std::vector<Hook> hooks = hooks_;
  for (const Hook& hook : hooks)
    if (hook.quit) guarded("quit hook", std::to_string(hook.id), hook.quit);

  // Everything goes: parents before children, in creation order.
  inFrame_ = true;  // no nested processing while tearing down
  for (int pass = 0; pass < 8; ++pass) {
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (!objects_[i]->parent_ && !objects_[i]->gone_) destroyObject(*objects_[i]);
    processDestroyQueue();
    collectGarbage();
    if (objects_.empty()) break;
  }
  for (auto& scene : loaded_) scene->loaded_ = false;
  loaded_.clear();
  loads_.clear();
  active_ = nullptr;
  inFrame_ = false;
}

// ---- Scene and SceneLoad

std::vector<SceneObject*> Scene::rootObjects() const { return runtime_.rootsOf(*this); }

SceneObject& Scene::createObject(std::string name) { return runtime_.createObjectIn(*this, std::move(name)); }

Scene* SceneLoad::scene() const {
  const std::shared_ptr<Scene> scene = scene_.lock();
  return scene && scene->isLoaded() ? scene.get() : nullptr;
}

}  // namespace platform
