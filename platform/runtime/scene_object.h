#pragma once
// A scene object: a name, a place in a hierarchy, tags, an active flag, a
// transform and components. Objects are made and owned by the Runtime
// (Runtime::createObject); destroy() takes effect at the end of the frame,
// but the object counts as gone at once (finds skip it, Ref reads empty, its
// behaviours get no further per-frame calls).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"

namespace platform {

class Scene;

class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::uint64_t id, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Runtime& runtime() const { return runtime_; }
  // The scene it belongs to (its root's scene); the runtime's kept scene for
  // objects kept across scene loads.
  Scene* scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Moves the object under parent (nullptr: a root of its scene); with
  // keepWorldPose its world position, rotation and scale stay as they are.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  // A descendant by relative path ("Panel/Button"), active or not.
  SceneObject* child(std::string_view path) const;
  // "Root/Child/Object".
  std::string path() const;
  bool isDescendantOf(const SceneObject& other) const;

  // Tags.
  void addTag(std::string_view tag);
  void removeTag(std::string_view tag);
  bool hasTag(std::string_view tag) const;
  const std::vector<std::string>& tags() const { return tags_; }

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component));
    return added;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (SceneObject* child : children_)
      if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  std::size_t componentCount() const { return components_.size(); }

  // Keeps this root object (with its children) when scenes are unloaded or
  // replaced; it moves to the runtime's kept scene.
  void keepAcrossLoads();
  void destroy();
  bool isGone() const { return gone_; }
  std::weak_ptr<SceneObject> weakSelf() const { return self_; }

 private:
  friend class Runtime;
  void attach(std::shared_ptr<Component> component);

  Runtime& runtime_;
  std::uint64_t id_;
  std::string name_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::string> tags_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
  std::weak_ptr<SceneObject> self_;
  bool activeSelf_ = true;
  bool gone_ = false;
};

}  // namespace platform
