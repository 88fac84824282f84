/*
 * Picks hint numbers, fetches hint texts and ties a view to the service's load event through one
 * removable subscription.
 */
#include "modules/hints/hint_pick.h"

#include "modules/hints/hints_languages.h"
#include "platform/base/random.h"

namespace HintsManager {

int PickRandomHint(int count, int lastHintId) {
  if (count <= 0) return 0;
  int n = platform::random::range(0, count);
  // A repeat moves on to the next number, wrapping at the end: with count 3 and last hint 2, a
  // drawn 2 becomes 0.
  if (n == lastHintId) n = n + 1 >= count ? 0 : n + 1;
  return n;
}

int PickNextHint(int count, int current) { return count <= 0 || current + 1 >= count ? 0 : current + 1; }

std::string HintTextIn(HintsScript& service, int n, std::string_view languageName) {
  const std::string name = languageName.empty() ? CurrentGameTextLanguageName() : std::string(languageName);
  return service.GetHintsTranslatedText(n, HintsScript::GetLangCode(name));
}

HintsScript* ReadyService() {
  HintsScript* service = HintsScript::instance;
  return service && service->settingsSetInited ? service : nullptr;
}

void LoadSubscription::join(std::function<void()> listener) {
  // One id is stored, so an earlier subscription must be removed before it is overwritten.
  leave();
  HintsScript* service = HintsScript::instance;
  if (!service) return;
  service_ = service;
  id_ = service->onJsonLoaded.add(std::move(listener));
}

void LoadSubscription::leave() {
  // The reference may be empty once the service is gone; then only the local state is reset.
  if (HintsScript* service = service_.get(); service && id_ != 0) service->onJsonLoaded.remove(id_);
  service_.reset();
  id_ = 0;
}

}  // namespace HintsManager
