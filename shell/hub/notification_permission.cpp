/*
 * Runs as a routine so that frames go on while the request is pending; without a Handset service
 * it ends at once.
 */
#include "shell/hub/notification_permission.h"

#include "config/debug.h"
#include "platform/device/handset.h"

platform::Routine NotificationPermissionRequest(platform::Runtime& runtime) {
  Debug::Log("Checke Android Permissions");
  platform::device::Handset* handset = runtime.service<platform::device::Handset>();
  if (!handset) co_return;
  for (auto request = handset->requestNotificationPermission(); request.pending;) co_await platform::nextFrame();
}
