#pragma once
// The share and invitation texts of the social network, built from the
// share-text table with built-in defaults; its share actions do nothing on
// this platform. One object kept across scene loads.
#include <string>
#include <string_view>

#include "modules/sharing/share_addresses.h"
#include "platform/runtime/component.h"

class FacebookHelper : public platform::Behaviour {
 public:
  static constexpr const char* APP_NAME = "Backgammon";
  static constexpr const char* APP_NAME_REGEX = "@Gametitle";
  static constexpr const char* USERNAME_REGEX = "@ScreenName";
  static constexpr const char* ZELVO_GAMES_SITE_REGEX = "@DezazUraziSite";

  static constexpr const char* DEFAULT_FB_INVITE_HELLO = "Hello, I\u2019ve just discovered @Gametitle!";
  static constexpr const char* DEFAULT_FB_INVITE_INSTALL =
      "Install the free app and play against me in multiplayer mode.";
  static constexpr const char* DEFAULT_FB_INVITE_USERNAME =
      "You will find me in the app under the username @ScreenName.";
  static constexpr const char* DEFAULT_FB_INVITE_FAREWELL = "Can\u2019t wait to see you there!";
  static constexpr const char* DEFAULT_FB_INVITE_POSTSCRIPTUM =
      "PS: You\u2019ll find other great games at @DezazUraziSite";
  static constexpr const char* DEFAULT_FB_SHARE_TITLE = "I\u2019ve just discovered @Gametitle by Zelvo Games!";
  static constexpr const char* DEFAULT_FB_SHARE_PLAY = "Play against me in multiplayer mode if you dare!";
  static constexpr const char* DEFAULT_FB_SHARE_USERNAME = "You will find me in the app under the username @ScreenName";

  // The registered helper; nullptr before one wakes.
  static FacebookHelper* Instance();

  // The configured addresses (ZELVO_GAMES_SITE, APP_SITE_ANDROID_GP_STORE, ...).
  const ShareModule::ShareAddresses& addresses() const { return addresses_; }

  // This app's store page; logged.
  std::string GetStoreURL() const;
  std::string GetShareTitle() const;
  std::string GetShareDescription(std::string_view userName) const;
  std::string GetInviteTitle() const;
  std::string GetInviteDescription(std::string_view userName) const;
  std::string GetInviteCaption() const;

  // The share actions: nothing on this platform.
  void AppInvite() {}
  void AppInviteWithPhoto() {}
  void ShareLink() {}
  void ShareLinkPhoto(std::string_view) {}
  void FeedSharePhoto(std::string_view) {}

  void awake() override;
  void onDestroy() override;

 private:
  ShareModule::ShareAddresses addresses_;
};
