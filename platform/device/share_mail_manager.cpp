/*
 * Builds a share mail from a packaged XML template and opens it as a mailto: link. mailLink() does
 * the work: it reads the template, retries once with the English file beside it, cleans the four
 * values, fills them in and escapes the result. openMailbox() adds only the opening. The manager
 * holds references to the resources and the opener, so both must outlive it.
 */
#include "platform/device/share_mail_manager.h"

#include <map>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/device/url_escape.h"
#include "platform/device/url_opener.h"
#include "platform/files/resources.h"
#include "platform/xml/xml_reader.h"

namespace platform::device {
namespace {

using Template = std::map<std::string, std::string>;

// A missing file and an unusable one both come back as nullopt after a warning with the reason, so
// the caller can treat them alike. A returned map is sure to hold "subject" and "body", which
// mailLink() relies on when it indexes them.
std::optional<Template> readTemplate(const files::Resources& resources, std::string_view fileName) {
  const std::optional<std::string> text = resources.readPackagedFile(fileName);
  if (!text) {
    log::write(log::Level::Warning, "Share mail template missing: " + std::string(fileName));
    return std::nullopt;
  }
  std::string reason;
  const std::optional<xml::Document> document = xml::parse(*text, xml::Reader::Standard, &reason);
  if (!document) {
    log::write(log::Level::Warning, "Share mail template " + std::string(fileName) + " does not parse: " + reason);
    return std::nullopt;
  }
  Template entries;
  // Elements with other names are skipped. emplace does not overwrite, so the first of two entries
  // with the same name is kept.
  for (const xml::Element& entry : document->root.children)
    if (entry.name == "string") entries.emplace(entry.attribute("name"), entry.text);
  if (!entries.contains("subject") || !entries.contains("body")) {
    log::write(log::Level::Warning, "Share mail template " + std::string(fileName) + " lacks its subject or body");
    return std::nullopt;
  }
  return entries;
}

// The English template of the same folder ("ShareMailTranslations/en_strings_share_mail.xml").
std::string englishOf(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view() : fileName.substr(0, slash + 1));
  const std::string_view leaf = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  // Searched in the file name alone, so an underscore in a folder name does no harm. All from the
  // first underscore on is kept: "Mails/de_strings.xml" becomes "Mails/en_strings.xml". A name
  // without one becomes just "en_".
  const std::size_t underscore = leaf.find('_');
  return folder + "en" +
         std::string(underscore == std::string_view::npos ? std::string_view("_") : leaf.substr(underscore));
}

std::string filled(std::string text, const std::map<std::string, std::string>& values) {
  // The map runs in key order, so {app_link} is replaced first and {user_name} last, whatever
  // order the caller lists them in.
  for (const auto& [token, value] : values) text = replaceAll(std::move(text), token, value);
  return text;
}

}  // namespace

std::optional<std::string> ShareMailManager::mailLink(std::string_view mailFileName, std::string_view appName,
                                                      std::string_view userName, std::string_view appLink,
                                                      std::string_view makerLink) const {
  std::optional<Template> mail = readTemplate(resources_, mailFileName);
  if (!mail) {
    const std::string english = englishOf(mailFileName);
    log::write(log::Level::Info, "Share mail: reading " + english + " in place of " + std::string(mailFileName));
    mail = readTemplate(resources_, english);
  }
  if (!mail) return std::nullopt;
  // Values from outside never bring line breaks or other control characters into the mail.
  const std::map<std::string, std::string> values = {{"{app_name}", withoutControlCharacters(appName)},
                                                     {"{user_name}", withoutControlCharacters(userName)},
                                                     {"{app_link}", withoutControlCharacters(appLink)},
                                                     {"{site_link}", withoutControlCharacters(makerLink)}};
  // Filled first and escaped afterwards, so an "&" in a value or in the template becomes "%26" and
  // cannot begin another field of the link. Line breaks of the template itself are escaped too,
  // not removed.
  std::string link = "mailto:?subject=" + escapeComponent(filled((*mail)["subject"], values)) +
                     "&body=" + escapeComponent(filled((*mail)["body"], values));
  // Measured after escaping, which can triple the length of the text. An overlong mail is refused
  // whole here; its body is not cut.
  if (link.size() > UrlOpener::kMaxLength) {
    log::write(log::Level::Warning, "Share mail: the filled mail is longer than a link may be");
    return std::nullopt;
  }
  return link;
}

bool ShareMailManager::openMailbox(std::string_view mailFileName, std::string_view appName, std::string_view userName,
                                   std::string_view appLink, std::string_view makerLink) const {
  const std::optional<std::string> link = mailLink(mailFileName, appName, userName, appLink, makerLink);
  // Without a link this is false before the opener is reached, and mailLink() has already logged
  // why.
  return link && opener_.open(*link, {"mailto"});
}

}  // namespace platform::device
