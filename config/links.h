#pragma once
// The maker's web addresses, the store page and the share link: configuration
// values of this build, opened only as https pages.
#include <string_view>

namespace Links {

inline constexpr std::string_view kMakerHome = "https://www.bg-tavla.example/";
inline constexpr std::string_view kMakerFacebook = "https://www.facebook.com/bgtavla.example";
inline constexpr std::string_view kLegalNotice = "https://www.bg-tavla.example/legal-notice";
inline constexpr std::string_view kTerms = "https://www.bg-tavla.example/terms";
inline constexpr std::string_view kPrivacy = "https://www.bg-tavla.example/privacy";
inline constexpr std::string_view kAppPackageId = "example.bgtavla.backgammon";
// The app's page in the Android store; the package id follows.
inline constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kShareLink = "https://www.bg-tavla.example/play";

}  // namespace Links
