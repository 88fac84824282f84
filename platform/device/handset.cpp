/*
 * Each call only writes an informational log line; the request's answer is simply the struct's
 * default values.
 */
#include "platform/device/handset.h"

#include "platform/base/log.h"

namespace platform::device {

void Handset::vibrate() { log::write(log::Level::Info, "Vibrate: no handset on this platform"); }

PermissionRequest Handset::requestNotificationPermission() {
  log::write(log::Level::Info, "Notification permission: not asked on this platform");
  return {};
}

}  // namespace platform::device
