#pragma once
// Pictures of the screens loaded from the packaged resources and kept for
// the run (the avatar and opponent pictures); a missing picture is empty.
#include <string>

#include "platform/view/image.h"

namespace platform {
class Runtime;
}

namespace screen_pictures {

// The picture of a resource path such as "Avatar/computer_03".
platform::Image Avatar(const platform::Runtime& runtime, const std::string& resource);

}  // namespace screen_pictures
