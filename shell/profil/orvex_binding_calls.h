#pragma once
// The advertising kit's version that the about screen shows, until the kit
// is part of the app: one log line and no version.
#include <string>

namespace OrvexBindingCalls {

// OrvexBinding::GetVersion: empty.
std::string GetVersion();

}  // namespace OrvexBindingCalls
