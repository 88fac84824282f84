#pragma once
// One recommendation set: three recommended apps (icons, name, store page)
// and the rate-this-game settings and texts, parsed from the packaged
// default document or the downloaded copy.
#include <string>

#include "platform/view/image.h"

namespace RidAzuroModule::Logic {

class RecommendedGames {
 public:
  enum class versionTypeRidAzuro { UNDEFINED_REC_GAMES = 0, DEFAULT_REC_GAMES = 1, REMOTE_REC_GAMES = 2 };

  struct RecommendedGame {
    platform::Image imageNormal, imageSelected;  // empty when missing
    std::string storeUrl;                        // an https store page, or empty
    std::string appName;                         // in the chosen language
    std::string defaultAppName;                  // in the backup language, for log lines
  };

  // The placeholder store page of the default set's rating.
  static constexpr const char* kDefaultRateUrl = "https://play.google.com/store/apps/details?id=org.backgammon.game";

  RecommendedGames() = default;
  // A set with a title and type, its apps empty and its version empty (nothing calls it).
  RecommendedGames(std::string title, versionTypeRidAzuro type) : title(std::move(title)), versionType(type) {}

  std::string title;
  RecommendedGame app1, app2, app3;
  versionTypeRidAzuro versionType = versionTypeRidAzuro::UNDEFINED_REC_GAMES;
  std::string version;
  std::string starEmptyImagePath, starFullImagePath;
  platform::Image starEmptyImage, starFullImage;
  bool rtgActive = true;
  bool rtgForce = false;
  bool rtgIOSNative = true;
  bool rtgIOSNewVerReset = false;
  int rtgMinLaunches = 3;
  float rtgMinSecs = 90;
  int rtgMinStars = 4;
  int rtgRetention = 3;
  std::string rtgTitleText = "Rate this game:";
  std::string rtgButtonText = "Rate";
  std::string feedbackTitleText = "Would you please let us know what you don\u2019t like?";
  std::string feedbackYesText = "Yes";
  std::string feedbackNoText = "No";
  std::string rateTitleText = "Would you rate this game on website?";
  std::string rateYesText = "Yes";
  std::string rateNoText = "No";
  std::string rtgThankYouText = "Thanks for voting!";
  std::string rtgUrl = kDefaultRateUrl;

  // The apps in panel order.
  const RecommendedGame& app(int index) const { return index == 0 ? app1 : index == 1 ? app2 : app3; }
  // Both icons of the app are there.
  static bool HasBothImages(const RecommendedGame& app) {
    return !app.imageNormal.empty() && !app.imageSelected.empty();
  }
  // At least one app has both icons (a set worth showing).
  bool Usable() const { return HasBothImages(app1) || HasBothImages(app2) || HasBothImages(app3); }
  // The name of a version type, as logged.
  static const char* TypeName(versionTypeRidAzuro type);
};

}  // namespace RidAzuroModule::Logic
