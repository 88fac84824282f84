#pragma once
// Components are attached to scene objects; a Behaviour is a component with
// lifecycle callbacks. The runtime calls them in this order:
//
//   awake()       once, when the behaviour is added to an object that is active
//                 in the hierarchy, or when the object first becomes active. For
//                 objects a scene builder makes, after the builder has returned
//                 (so every object of the scene can be found by then).
//   onEnable()    after awake(), and each time the object becomes active or the
//                 behaviour is enabled again.
//   start()       once, before the first update(), in the frame the behaviour
//                 became active (or the next frame when that happened during or
//                 after the update phase).
//   update()      every frame while active and enabled, in the order the
//                 behaviours were added; then routines resume; then
//   lateUpdate()  every frame, after all update() calls and routines.
//   onDisable()   when the object becomes inactive, the behaviour is disabled,
//                 or before onDestroy().
//   onPause(p)    when the application is paused (true) or resumed (false).
//   onQuit()      when the application quits, before the objects are destroyed.
//   onDestroy()   at the end of the frame in which the object (or its scene) was
//                 destroyed, for behaviours that had their awake(); parents
//                 before children, behaviours of an object in the order added.
//
// The constructor of a component runs before it is attached: use awake() for
// anything that needs object() or runtime().
#include <cstdint>
#include <memory>

#include "platform/runtime/routine.h"

namespace platform {

class Runtime;
class SceneObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const;
  // Its object has been destroyed (or is being destroyed at the end of the frame).
  bool isGone() const;
  std::weak_ptr<Component> weakSelf() const { return self_; }

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* object_ = nullptr;
  std::weak_ptr<Component> self_;
};

class Behaviour : public Component {
 public:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}
  virtual void onDestroy() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // Routines belong to this behaviour: they end when its object is destroyed
  // or deactivated. Starting one on an inactive object does nothing (logged).
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  bool isRunning(RoutineHandle handle) const;

 private:
  friend class Runtime;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool creationDeferred_ = false;  // added during a scene build, not yet created
};

}  // namespace platform
