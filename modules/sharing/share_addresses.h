#pragma once
// The addresses the share texts and the share mail name: the maker's site,
// this game's store and web pages, the promotion picture and the social
// network's app link. Read from the packaged configuration
// "Sharing/ShareAddresses"; a missing or broken file, or a field that is not
// an https address, keeps the built-in value (logged).
#include <string>

namespace platform::files {
class Resources;
}

namespace ShareModule {

struct ShareAddresses {
  std::string makerSite = "https://www.zelvogames.example";
  std::string androidStorePage = "https://play.google.com/store/apps/details?id=example.zelvogames.backgammon";
  std::string iosStorePrefix = "https://apps.apple.com/app/id";
  std::string iosAppId = "0000000000";
  std::string promoPicture = "https://www.zelvogames.example/backgammon/promo.png";
  std::string socialAppLink = "https://www.zelvogames.example/backgammon/app";
  std::string appLink = "https://www.zelvogames.example/backgammon";

  // The configured addresses; the built-in ones for anything missing.
  static ShareAddresses Load(const platform::files::Resources* resources);
};

}  // namespace ShareModule
