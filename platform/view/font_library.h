#pragma once
// The fonts of the view: DejaVu Sans (regular and bold), which covers Latin,
// Cyrillic and Arabic script, found on the system's font paths at start-up.
// Fonts are opened per pixel size on first use and kept.
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
 public:
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
  static constexpr int kMinSize = 1, kMaxSize = 512;

  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The folders searched, in order: $BG_FONT_DIR, then the usual system and
  // user font folders.
  static std::vector<std::string> searchFolders();
  // Finds the font files; false with a reason naming the package to install.
  bool open(std::string* error = nullptr);
  bool isOpen() const { return !regularPath_.empty(); }
  const std::string& regularPath() const { return regularPath_; }

  // The font at a pixel size (clamped to kMinSize..kMaxSize); nullptr when
  // not open or the file cannot be read. The bold face falls back to regular.
  TTF_Font* font(int pixelSize, bool bold = false);

 private:
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform
