#pragma once
// Opens a prepared share mail through the share-mail plugin, with this
// game's name, the player's name and the game's and the maker's links.
// One object kept across scene loads; nothing in the game calls it yet.
#include <string>
#include <string_view>

#include "platform/runtime/component.h"

namespace platform::device {
class ShareMailManager;
}

namespace ShareModule {

class ShareManager : public platform::Behaviour {
 public:
  static constexpr const char* APP_NAME = "Backgammon";

  // The registered manager; nullptr before one wakes.
  static ShareManager* Instance();

  // Logs "Open Mailbox" and opens the share mail of the share-text language.
  // False when the plugin is missing or could not open the mail.
  bool OpenMailbox(std::string_view userName, std::string_view appName);
  // "ShareMailTranslations/{code}_strings_share_mail.xml" with the share-text language's code.
  static std::string GetShareMailFileName();
  // Hands the five texts to the plugin's "openMailbox"; nothing (false) without a plugin object.
  bool OpenAndroidMailbox(std::string_view mailFileName, std::string_view appName, std::string_view userName);
  // The other platform's mail: nothing.
  void OpeniOSMailbox() {}

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  platform::device::ShareMailManager* _plugin = nullptr;
  std::string appLink_, makerLink_;
};

}  // namespace ShareModule
