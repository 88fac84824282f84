#pragma once
// A behaviour that writes every callback it gets into a shared journal as
// "<object>:<callback>".
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

using Journal = std::vector<std::string>;

class Recorder : public platform::Behaviour {
 public:
  explicit Recorder(Journal& journal, bool recordFrames = true) : journal_(journal), recordFrames_(recordFrames) {}
  void awake() override {
    note("awake");
    if (onAwake) onAwake(*this);
  }
  void onEnable() override { note("enable"); }
  void start() override {
    note("start");
    if (onStart) onStart(*this);
  }
  void update() override {
    if (recordFrames_) note("update");
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override {
    if (recordFrames_) note("late");
  }
  void onDisable() override { note("disable"); }
  void onPause(bool paused) override { note(paused ? "pause" : "resume"); }
  void onQuit() override { note("quit"); }
  void onDestroy() override { note("destroy"); }

  std::function<void(Recorder&)> onAwake, onStart, onUpdate;

 private:
  void note(const char* what) { journal_.push_back(object().name() + ":" + what); }
  Journal& journal_;
  bool recordFrames_;
};

// The entries of a journal that start with one of the given object names.
inline Journal only(const Journal& journal, const std::string& name) {
  Journal out;
  for (const auto& entry : journal)
    if (entry.rfind(name + ":", 0) == 0) out.push_back(entry);
  return out;
}
