/*
 * Turns app actions into links and hands them to the URL opener, naming the one scheme each may
 * use. The feedback mail takes the longest path: read a packaged template, parse out subject and
 * body, fill the placeholders, build the mailto: link, open it. If the requested template cannot
 * be used, the English one is tried once. The file reader and the volume source are optional
 * callbacks, tested before they are called. The opener is held by reference and must outlive the
 * plugin.
 */
#include "platform/device/platform_plugin.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/base/log.h"
#include "platform/device/mail_link.h"

namespace platform::device {

namespace {

constexpr std::string_view kFallbackTemplate = "mail_lang/en_strings_mail.xml";

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a value that contains its own placeholder is
  // not expanded again. An empty search text would match forever, so it must not be passed.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

PlatformPlugin::PlatformPlugin(const UrlOpener& opener, ReadPackaged readPackaged, Volume volume, PluginConfig config)
    : opener_(opener), readPackaged_(std::move(readPackaged)), volume_(std::move(volume)), config_(std::move(config)) {}

PluginConfig PlatformPlugin::ConfigFrom(const std::optional<std::string>& json) {
  PluginConfig config;
  if (!json) return config;
  // Parsing with exceptions off turns invalid JSON into a discarded value. That is not an object,
  // so the defaults stay in place.
  const nlohmann::json settings = nlohmann::json::parse(*json, nullptr, false);
  if (settings.is_object() && settings.contains("socialPage") && settings["socialPage"].is_string())
    config.socialPage = settings["socialPage"].get<std::string>();
  return config;
}

bool PlatformPlugin::loadSite(std::string_view url) { return opener_.open(url, {"https"}); }

bool PlatformPlugin::openDezazUraziFacebook() { return loadSite(config_.socialPage); }

// Without a volume source the answer is the same -1 that stands for no audio device.
int PlatformPlugin::getCurrentVolumeInfo() const { return volume_ ? volume_() : -1; }

std::optional<MailText> PlatformPlugin::ParseMailTemplate(std::string_view xml) {
  pugi::xml_document document;
  // No DOCTYPE handling and no entities beyond XML's five: a template can name nothing outside itself.
  const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
  if (!document.load_buffer(xml.data(), xml.size(), options)) return std::nullopt;
  MailText mail;
  // Flags rather than a test for empty text: an element that is present but empty still counts as
  // found.
  bool subject = false, body = false;
  // A document without <resources> yields an empty range here and is turned down by the check
  // after the loop. If a name occurs twice, the last one wins.
  for (pugi::xml_node node : document.child("resources").children("string")) {
    const std::string_view name = node.attribute("name").value();
    if (name == "mail_subject") mail.subject = node.text().get(), subject = true;
    else if (name == "mail_body") mail.body = node.text().get(), body = true;
  }
  if (!subject || !body) return std::nullopt;
  return mail;
}

std::string PlatformPlugin::Fill(std::string_view text, std::string_view appName, std::string_view versionText,
                                 std::string_view platformName) {
  std::string out(text);
  // Templates write a line break as a backslash and an "n". Converting these first leaves the same
  // two characters alone when they come in with a filled-in value.
  replaceAll(out, "\\n", "\n");
  replaceAll(out, "{app}", appName);
  replaceAll(out, "{version}", versionText);
  replaceAll(out, "{platform}", platformName);
  return out;
}

bool PlatformPlugin::openMailbox(std::string_view templateFile, std::string_view versionText,
                                 std::string_view supportAddress, std::string_view appName) {
  std::optional<std::string> xml = readPackaged_ ? readPackaged_(templateFile) : std::nullopt;
  std::optional<MailText> mail = xml ? ParseMailTemplate(*xml) : std::nullopt;
  if (!mail) {
    // Logged only when the file was there but did not parse; a missing one goes to the fallback
    // without a line.
    if (xml) log::write(log::Level::Warning, "Mail template unreadable: " + log::printable(templateFile));
    xml = readPackaged_ ? readPackaged_(kFallbackTemplate) : std::nullopt;
    mail = xml ? ParseMailTemplate(*xml) : std::nullopt;
  }
  if (!mail) {
    log::write(log::Level::Warning, "No mail template; the mail is not opened");
    return false;
  }
  const std::string link = mailLink(supportAddress, Fill(mail->subject, appName, versionText, config_.platformName),
                                    Fill(mail->body, appName, versionText, config_.platformName));
  // A long body does not lead here, since mailLink() shortens it to fit.
  if (link.empty()) {
    log::write(log::Level::Warning, "The support address is no plain mail address; the mail is not opened");
    return false;
  }
  return opener_.open(link, {"mailto"});
}

}  // namespace platform::device
