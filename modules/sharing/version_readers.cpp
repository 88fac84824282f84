/*
 * Looks up a packaged text by name and returns it without trailing line breaks, or logs that it is
 * missing and returns an empty string.
 */
#include "modules/sharing/version_readers.h"

#include "config/debug.h"
#include "platform/files/resources.h"

std::string ReadVersionResource(const platform::files::Resources* resources, const char* name, bool warn) {
  // A null resources pointer takes the same path as a missing resource.
  if (std::optional<std::string> text = resources ? resources->readText(name) : std::nullopt) {
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    return *text;
  }
  if (warn) Debug::LogWarningFormat("{0} resource is missing.", name);
  else Debug::Log(std::string(name) + " resource is missing.");
  return {};
}
