#pragma once
// What both hint views share: which hint comes next, its text in the game's
// text language, and the subscription to the service's load event that a view
// leaves again when it goes.
#include <functional>
#include <string>
#include <string_view>

#include "modules/hints/hints_script.h"
#include "platform/runtime/ref.h"

namespace HintsManager {

// A random number below count, never lastHintId again (0 for an empty list).
int PickRandomHint(int count, int lastHintId);
// The number after current, wrapping to 0 at count.
int PickNextHint(int count, int current);
// The service's text of viable hint n in the language of that name ("": the game's text language).
std::string HintTextIn(HintsScript& service, int n, std::string_view languageName);
// The service when it exists and has a set in use.
HintsScript* ReadyService();

// The listener of HintsScript::onJsonLoaded for one view, removed when the view goes.
class LoadSubscription {
 public:
  LoadSubscription() = default;
  ~LoadSubscription() { leave(); }
  LoadSubscription(const LoadSubscription&) = delete;
  LoadSubscription& operator=(const LoadSubscription&) = delete;
  // Subscribes when the service exists but has no set yet; call at the view's start.
  template <class F>
  void joinWhileLoading(F listener);
  void leave();

 private:
  void join(std::function<void()> listener);
  platform::Ref<HintsScript> service_;
  int id_ = 0;
};

}  // namespace HintsManager

template <class F>
void HintsManager::LoadSubscription::joinWhileLoading(F listener) {
  HintsScript* service = HintsScript::instance;
  if (service && !service->settingsSetInited) join(std::function<void()>(std::move(listener)));
}
