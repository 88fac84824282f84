/*
 * Logs the request and returns at once, with no later callback.
 */
#include "shell/settings_ui/orvex_manager_calls.h"

#include "config/debug.h"

namespace OrvexManagerCalls {

void EditConsent() { Debug::Log("OrvexManager.EditConsent: no advertising kit, no consent dialog"); }

}  // namespace OrvexManagerCalls
