/*
 * Finds two font files on disk once, then opens them at whatever pixel sizes are asked for and
 * keeps the handles in a map that owns them. open() has to succeed before font() returns a font. A
 * non-empty regularPath_ is the sole mark of an open library, so a failed open() must leave it
 * empty.
 */
#include "platform/view/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/view/sdl_libraries.h"

namespace platform {
namespace {

// The first folder that holds the file wins; subfolders are not searched. The error_code overload
// makes an unreadable folder count as a miss instead of throwing.
std::string findFile(const std::vector<std::string>& folders, const char* name) {
  std::error_code ignored;
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (std::filesystem::is_regular_file(path, ignored)) return path.string();
  }
  return {};
}

}  // namespace

// Pointers handed out by font() end here, so they must not outlive the library.
FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

std::vector<std::string> FontLibrary::searchFolders() {
  std::vector<std::string> folders;
  // A variable that is set but empty counts as unset.
  if (const char* own = std::getenv("BG_FONT_DIR"); own && *own) folders.emplace_back(own);
  for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                             "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
    folders.emplace_back(folder);
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.push_back(concat(data, "/fonts"));
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(concat(home, "/.local/share/fonts"));
    folders.push_back(concat(home, "/.fonts"));
  }
  return folders;
}

bool FontLibrary::open(std::string* error) {
  if (isOpen()) return true;
  const std::vector<std::string> folders = searchFolders();
  regularPath_ = findFile(folders, kRegularFile);
  if (regularPath_.empty()) {
    std::string searched;
    for (const std::string& folder : folders) searched += (searched.empty() ? "" : ", ") + folder;
    const std::string reason = concat("Fonts: ", kRegularFile, " not found (searched ", searched,
                                      "); install the Debian package fonts-dejavu-core");
    log::write(log::Level::Error, reason);
    if (error) *error = reason;
    return false;
  }
  boldPath_ = findFile(folders, kBoldFile);
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (!SdlLibraries::text()) {
    if (error) *error = "Fonts: the text library cannot start";
    // The path was already stored above; without clearing it isOpen() would report true and a
    // later open() would not try again.
    regularPath_.clear();
    return false;
  }
  return true;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
  if (!isOpen()) return nullptr;
  // Clamped before the key is made, so requests for 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  // A failure is not stored, so the next request for this size tries the file again.
  if (!font) {
    log::write(log::Level::Error, concat("Fonts: cannot open size ", pixelSize, ": ", TTF_GetError()));
    return nullptr;
  }
  fonts_.emplace(key, font);
  return font;
}

}  // namespace platform
