#pragma once
// The desktop's clipboard through SDL, which the view provides to the
// runtime in place of the program's own while it draws into a window.
#include <string>

#include "platform/device/clipboard.h"

namespace platform {

class DesktopClipboard : public device::Clipboard {
 public:
  std::string text() const override;
  void setText(std::string text) override;
};

}  // namespace platform
