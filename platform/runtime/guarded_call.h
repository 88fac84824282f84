#pragma once
// Runs one callback of the program's own code (a behaviour, a builder, a
// handler); an exception ends that call with a log line and the frame goes on.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/log.h"
#include "platform/runtime/component.h"
#include "platform/runtime/scene_object.h"

namespace platform {

template <class F>
void guarded(std::string_view what, const std::string& where, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    log::write(log::Level::Error, "Exception in " + std::string(what) + " of " + where + ": " + error.what());
  } catch (...) {
    log::write(log::Level::Error, "Exception in " + std::string(what) + " of " + where);
  }
}

template <class F>
void guarded(std::string_view what, const Behaviour& behaviour, F&& call) {
  guarded(what, behaviour.object().path(), std::forward<F>(call));
}

}  // namespace platform
