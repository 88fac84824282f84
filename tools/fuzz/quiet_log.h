#pragma once
// Silences the log for a fuzz target: refusals are expected by the million.
#include <string_view>

#include "platform/base/log.h"

namespace fuzz {

// Sends the log nowhere; call at the top of LLVMFuzzerTestOneInput (it acts once).
inline void quietLog() {
  static const bool quiet = [] {
    platform::log::setSink([](platform::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
}

}  // namespace fuzz
