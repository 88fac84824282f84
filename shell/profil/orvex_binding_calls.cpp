/*
 * Answers the version query with an empty string after one log line.
 */
#include "shell/profil/orvex_binding_calls.h"

#include "config/debug.h"

namespace OrvexBindingCalls {

std::string GetVersion() {
  Debug::Log("OrvexBinding.GetVersion: no advertising kit, no version");
  return {};
}

}  // namespace OrvexBindingCalls
