#pragma once
// The platform's notification-permission request, waited on one frame at a
// time while it is pending; the answer itself is not read.
#include "platform/runtime/routine.h"
#include "platform/runtime/runtime.h"

// Starts the request and ends once it is answered (off the phone: at once).
platform::Routine NotificationPermissionRequest(platform::Runtime& runtime);
