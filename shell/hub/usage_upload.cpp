#include "shell/hub/usage_upload.h"

#include "config/debug.h"

void SetUsageUpload(bool on) { Debug::Log(std::string("SetUsageUpload: ") + (on ? "on" : "off")); }
