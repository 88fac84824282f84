#pragma once
// The share-mail plugin of this platform: fills a packaged mail template with
// the app name, the user name and two links and opens it as one mailto: link
// through the URL opener. A template is an XML file of <string name="...">
// entries, "subject" and "body", with the placeholders {app_name},
// {user_name}, {app_link} and {site_link}. A template that is missing or
// does not parse is replaced by the English one of the same folder
// ("en_" in place of the code), logged.
//
//   auto* plugin = runtime.service<platform::device::ShareMailManager>();  // the app provides it
//   if (plugin) plugin->openMailbox("ShareMailTranslations/de_strings_share_mail.xml", "Backgammon", "Anna",
//                                   appLink, makerLink);
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {
class Resources;
}

namespace platform::device {

class UrlOpener;

class ShareMailManager {
 public:
  ShareMailManager(const files::Resources& resources, const UrlOpener& opener)
      : resources_(resources), opener_(opener) {}

  // The filled mailto: link (no recipient); nothing (logged) when neither the
  // template nor the English one can be read, or the link is too long.
  std::optional<std::string> mailLink(std::string_view mailFileName, std::string_view appName,
                                      std::string_view userName, std::string_view appLink,
                                      std::string_view makerLink) const;
  // Opens the filled mail; false (logged) when there is no link or the opener refused it.
  bool openMailbox(std::string_view mailFileName, std::string_view appName, std::string_view userName,
                   std::string_view appLink, std::string_view makerLink) const;

 private:
  const files::Resources& resources_;
  const UrlOpener& opener_;
};

}  // namespace platform::device
