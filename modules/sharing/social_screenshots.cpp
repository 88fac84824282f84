// The share service's pictures: the screenshot for posting and drawing an image onto a picture.
#include <algorithm>
#include <filesystem>
#include <span>

#include "config/debug.h"
#include "modules/sharing/social_script.h"
#include "platform/files/data_folder.h"
#include "platform/runtime/runtime.h"
#include "platform/view/view.h"

namespace SocialManager {

// The callback is moved into the routine, which outlives this call; the picture is not ready when
// this returns.
void SocialScript::SaveScreenshot(ScreenshotCallback callback) { startRoutine(ScreenshotRoutine(std::move(callback))); }

platform::Routine SocialScript::ScreenshotRoutine(ScreenshotCallback callback) {
  // Waits until the frame is drawn, so that capture does not read a half-drawn screen.
  co_await platform::endOfFrame();
  Debug::Log("SocialScript.SaveScreenshot");
  platform::View* view = runtime().service<platform::View>();
  // Without a view the routine ends here: the callback is not run and instagramTexture keeps its
  // last picture.
  if (!view) {
    Debug::LogWarning("SocialScript.SaveScreenshot: no view to read the screen from");
    co_return;
  }
  const platform::Image screen = view->capture();
  // The screen without its alpha, as the picture for posting.
  platform::Image opaque(screen.width(), screen.height(), platform::Color::black());
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      platform::Color c = screen.pixel(x, y);
      c.a = 255;
      opaque.setPixel(x, y, c);
    }
  // Both pictures have the same size, so the screen covers the new one exactly. Its alpha is 255
  // throughout, so AddImageToTexture copies the colours unmixed.
  instagramTexture = AddImageToTexture(opaque, platform::Image(screen.width(), screen.height()), 0, 0);
  // Written beside the final name and renamed over it: a reader never sees half a file.
  if (auto* data = runtime().service<platform::files::DataFolder>()) {
    const auto part = data->fullPath(screenshotTempFilename + ".part");
    const auto final = data->fullPath(screenshotTempFilename);
    std::error_code error;
    // The rename runs only after both paths were resolved and the PNG was written. The error code
    // form reports a failed rename without throwing.
    if (part && final && instagramTexture.savePng(part->string())) std::filesystem::rename(*part, *final, error);
    if (error) Debug::LogWarning("SocialScript.SaveScreenshot: the screenshot could not be kept: " + error.message());
  }
  // Runs even if nothing was saved, so a callback should rely on instagramTexture, not on the
  // file.
  if (callback) callback();
}

void SocialScript::LoadTempScreenshot() {
  auto* data = runtime().service<platform::files::DataFolder>();
  // Read through the data folder (no links followed), within the PNG reader's limits.
  const std::optional<std::string> bytes = data ? data->read(screenshotTempFilename) : std::nullopt;
  // With no file the current instagramTexture is left as it is.
  if (!bytes) {
    Debug::Log("TextureScript.LoadTempScreenshot: Could not find file under: " + screenshotTempFullFilename);
    return;
  }
  Debug::Log("TextureScript.LoadTempScreenshot: Found file under: " + screenshotTempFullFilename);
  instagramTexture =
      platform::Image::fromPngBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

// Takes the picture by value and returns the changed copy. If either image is empty the picture
// comes back unchanged.
platform::Image SocialScript::AddImageToTexture(const platform::Image& image, platform::Image picture, int x, int y) {
  if (image.empty() || picture.empty()) return picture;
  // Pushes an overhanging image back inside: 30 wide at x 80 on a picture 100 wide moves to 70. An
  // image 120 wide gets x -20, which the loop below treats as 0.
  if (x + image.width() >= picture.width()) x = picture.width() - image.width();
  if (y + image.height() >= picture.height()) y = picture.height() - image.height();
  for (int j = 0; j < image.height(); ++j)
    for (int i = 0; i < image.width(); ++i) {
      const platform::Color over = image.pixel(i, j);
      if (over.a == 0) continue;
      const int tx = x < 0 ? i : x + i;
      const int ty = y < 0 ? j : y + j;
      // Cuts off what does not fit: with the image 120 wide on 100, columns 100 to 119 are
      // dropped.
      if (tx < 0 || ty < 0 || tx >= picture.width() || ty >= picture.height()) continue;
      const platform::Color under = picture.pixel(tx, ty);
      platform::Color result = over;
      // Mixes only where the picture is more opaque than the image; otherwise the image's colour
      // replaces it. This also keeps the division below away from zero.
      if (under.a > over.a) {
        // The weight is the ratio of the alphas. With over.a 51 and under.a 255 it is 0.2, so red
        // 100 under red 200 gives 120. The added 0.5 rounds to the nearest value.
        const float w = std::clamp(static_cast<float>(over.a) / static_cast<float>(under.a), 0.0f, 1.0f);
        auto mix = [w](std::uint8_t a, std::uint8_t b) {
          return static_cast<std::uint8_t>(std::clamp(a * (1 - w) + b * w + 0.5f, 0.0f, 255.0f));
        };
        result = {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 0};
      }
      // Sets the final alpha in both cases, replacing the 0 from the mix, so drawing does not make
      // a pixel more transparent.
      result.a = std::max(under.a, over.a);
      picture.setPixel(tx, ty, result);
    }
  return picture;
}

bool SocialScript::DoesFileExist(std::string_view path) {
  std::error_code error;
  // The error code form gives false instead of throwing when the path cannot be checked. A folder
  // also gives false.
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace SocialManager
