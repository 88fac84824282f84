/*
 * Maintains the object tree with its tags and active flags, and reports activity changes to the
 * runtime. Tree links are plain pointers: a parent lists its children and each child points back,
 * so setParent changes both ends together. Calls that can alter activity read the old state first,
 * change the flag or link, then pass the old state to activityChanged. Behaviours reach the
 * routines through their object's runtime and check isGone first, because object_ may be null.
 */
#include "platform/runtime/scene_object.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/runtime/runtime.h"

namespace platform {

SceneObject::SceneObject(Runtime& runtime, std::uint64_t id, std::string name)
    : runtime_(runtime), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

// Rejects cycles, takes a snapshot of the world pose, relinks, carries a new scene through the
// subtree and then restores the pose. A null parent makes the object a root and leaves scene_ as
// it was.
void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would make the walks up parent_ (path, activeInHierarchy, the world pose) run without
  // end.
  if (parent && (parent == this || parent->isDescendantOf(*this))) {
    log::write(log::Level::Error, "Cannot move " + path() + " under its own descendant " + parent->path());
    return;
  }
  // These four values depend on the parent chain, so they must be read before parent_ changes.
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (parent_->scene_ != scene_) {
      Scene* scene = parent_->scene_;
      // scene_ is stored in each object rather than looked up through the root, so the whole
      // subtree has to be updated.
      std::vector<SceneObject*> pending{this};
      while (!pending.empty()) {
        SceneObject* next = pending.back();
        pending.pop_back();
        next->scene_ = scene;
        pending.insert(pending.end(), next->children_.begin(), next->children_.end());
      }
    }
  }
  if (keepWorldPose) {
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    // World scale 6 under a parent scale of 2 gives local scale 3. For a parent scale of 0 the
    // world value is kept, which avoids an infinite result.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
  }
  runtime_.activityChanged(*this, wasActive);
}

// Goes down one name per step, taking the first child of that name that is not gone; a later
// sibling of the same name is not tried if the rest of the path fails. Empty parts are skipped, so
// "Panel//Button/" equals "Panel/Button". A path without names gives nullptr, not this object.
SceneObject* SceneObject::child(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    for (SceneObject* candidate : current->children_)
      if (!candidate->gone_ && candidate->name_ == part) {
        next = candidate;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* up = parent_; up; up = up->parent_)
    if (up == &other) return true;
  return false;
}

void SceneObject::addTag(std::string_view tag) {
  if (!hasTag(tag)) tags_.emplace_back(tag);
}

void SceneObject::removeTag(std::string_view tag) {
  std::erase_if(tags_, [&](const std::string& t) { return t == tag; });
}

bool SceneObject::hasTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* object = this; object; object = object->parent_)
    if (!object->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  runtime_.activityChanged(*this, wasActive);
}

void SceneObject::attach(std::shared_ptr<Component> component) {
  // The back links are set before registration, so the runtime receives a behaviour that already
  // knows its object.
  component->object_ = this;
  component->self_ = component;
  // Taken before the move empties component. It refers to the component itself, so growth of
  // components_ does not disturb it.
  Component& attached = *component;
  components_.push_back(std::move(component));
  if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) runtime_.registerBehaviour(*behaviour);
}

// Climbs to the root first: a call on a child moves the whole tree, which keeps parent and
// children in one scene.
void SceneObject::keepAcrossLoads() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  std::vector<SceneObject*> pending{root};
  while (!pending.empty()) {
    SceneObject* next = pending.back();
    pending.pop_back();
    next->scene_ = &runtime_.keptScene();
    pending.insert(pending.end(), next->children_.begin(), next->children_.end());
  }
}

void SceneObject::destroy() { runtime_.destroyObject(*this); }

// ---- Component and Behaviour

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }
// A component that was not attached yet counts as gone too.
bool Component::isGone() const { return !object_ || object_->isGone(); }

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored even without a live object, so a behaviour can be disabled before it is attached.
  enabled_ = enabled;
  if (isGone()) return;
  if (enabled) {
    runtime().activate(*this);
  } else {
    runtime().deactivate(*this, false);  // routines go on while only the behaviour is disabled
  }
}

// Goes by enableCalled_, not enabled_: setting the flag alone does not make this true.
bool Behaviour::isActiveAndEnabled() const { return enableCalled_ && !isGone(); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
  // isGone has to be tested first, since the hierarchy check needs an object. The message below
  // keeps the same order.
  if (isGone() || !object().activeInHierarchy()) {
    log::write(log::Level::Warning, "Routine not started: " + (isGone() ? std::string("object destroyed")
                                                                        : object().path() + " is inactive"));
    return {};
  }
  return runtime().routines().start(std::move(routine), this);
}

void Behaviour::stopRoutine(RoutineHandle handle) {
  if (!isGone()) runtime().routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
  if (!isGone()) runtime().routines().stopAllOwnedBy(this);
}

bool Behaviour::isRunning(RoutineHandle handle) const { return !isGone() && runtime().routines().isRunning(handle); }

}  // namespace platform
