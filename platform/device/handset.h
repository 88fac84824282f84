#pragma once
// Phone-only services. Off the phone they do nothing but write a log line:
// vibration, and the notification-permission request, which is answered at
// once (not granted) so that a caller waiting while it is pending goes on.
namespace platform::device {

struct PermissionRequest {
  bool pending = false;
  bool granted = false;
};

class Handset {
 public:
  void vibrate();
  PermissionRequest requestNotificationPermission();
};

}  // namespace platform::device
