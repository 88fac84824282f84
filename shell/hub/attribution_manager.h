#pragma once
// The single object of the first scene that starts the install-attribution
// service, sends its start and version events, and asks for the
// notification permission (at creation when the hint was accepted, and when
// the permission hint's OK or the app's resume asks for it).
#include <string>

#include "platform/runtime/runtime.h"

class AttributionManager : public platform::Behaviour {
 public:
  static AttributionManager* Instance();
  static inline AttributionManager* instance = nullptr;

  // Deployment configuration ("Attribution/AttributionSettings"): never in the code.
  std::string devKey;
  std::string iosAppId;

  // Starts the notification-permission request.
  void StartPush();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
};
