/*
 * Loads PNG pictures by resource path and keeps them in a map, so a later request for the same
 * path reads no file.
 */
#include "shell/ui/screen_pictures.h"

#include <map>

#include "config/debug.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"

namespace screen_pictures {

platform::Image Avatar(const platform::Runtime& runtime, const std::string& resource) {
  static std::map<std::string, platform::Image> loaded;
  if (auto found = loaded.find(resource); found != loaded.end()) return found->second;
  const auto* resources = runtime.service<platform::files::Resources>();
  const auto path = resources ? resources->resolve(resource) : std::nullopt;
  // A failed lookup is not stored, so every new request tries again and logs again.
  if (!path) {
    Debug::LogWarning("Picture missing: " + resource);
    return {};
  }
  platform::Image picture = platform::Image::loadPng(path->string());
  loaded.emplace(resource, picture);
  return picture;
}

}  // namespace screen_pictures
