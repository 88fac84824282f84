#pragma once
// The build-flavour decision made once when the hub is created: two marker
// resources ("app", "vosk") select the flavour; every live build then gets
// the product settings.
#include <functional>
#include <string_view>

struct FlavourOutcome {
  bool hideFps = false;          // the hub hides its frame-rate display
  bool clearExpertMode = false;  // the hub switches expert mode off
};

// Applies the flavour to Globals and opens the outside-service log channels.
FlavourOutcome ApplyBuildFlavour(const std::function<bool(std::string_view)>& resourceExists);
