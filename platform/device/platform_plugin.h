#pragma once
// Our native platform plugin: opens a web site (https only), opens a
// prepared feedback mail (a packaged template filled in, opened as one
// mailto: link), reads the app's sound volume and opens the maker's social
// page. Links come from the caller's configuration; anything that is not
// https (or, for the mail, mailto) is refused with a log line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/url_opener.h"

namespace platform::device {

struct PluginConfig {
  std::string socialPage;              // the maker's page on a social network (https)
  std::string platformName = "other";  // written into the mail
};

// The subject and body of a mail template, with {app}, {version} and {platform} filled in.
struct MailText {
  std::string subject;
  std::string body;
};

class PlatformPlugin {
 public:
  // Reads a packaged file by name ("mail_lang/de_strings_mail.xml"); none when missing.
  using ReadPackaged = std::function<std::optional<std::string>(std::string_view name)>;
  // The app's sound volume 0..100, or -1 without an audio device.
  using Volume = std::function<int()>;

  PlatformPlugin(const UrlOpener& opener, ReadPackaged readPackaged, Volume volume, PluginConfig config);
  // The configuration of a packaged settings object ("socialPage"); defaults for what it lacks.
  static PluginConfig ConfigFrom(const std::optional<std::string>& json);

  // Opens the site; false (logged) for anything but an https link.
  bool loadSite(std::string_view url);
  // Opens the feedback mail to the support address from the template (en's when the file is missing).
  bool openMailbox(std::string_view templateFile, std::string_view versionText, std::string_view supportAddress,
                   std::string_view appName);
  int getCurrentVolumeInfo() const;
  // Where the volume comes from (the app's sound output, once it is open).
  void setVolume(Volume volume) { volume_ = std::move(volume); }
  // Opens the configured social page (https only).
  bool openDezazUraziFacebook();

  // The mail of a template's XML ("<resources><string name="mail_subject">..."); none when unreadable.
  static std::optional<MailText> ParseMailTemplate(std::string_view xml);
  // The template's text with the placeholders filled in.
  static std::string Fill(std::string_view text, std::string_view appName, std::string_view versionText,
                          std::string_view platformName);

 private:
  const UrlOpener& opener_;
  ReadPackaged readPackaged_;
  Volume volume_;
  PluginConfig config_;
};

}  // namespace platform::device
