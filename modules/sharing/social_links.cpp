// The share service's texts into links: placeholders, cleaning and the link of each channel.
#include <algorithm>
#include <cctype>

#include "config/debug.h"
#include "modules/sharing/social_script.h"
#include "modules/sharing/texts/share_text_table.h"
#include "platform/base/format.h"
#include "platform/device/device_info.h"
#include "platform/device/url_escape.h"

namespace SocialManager {
namespace {

// The cast to unsigned char is needed: toupper and tolower are undefined for negative values,
// which bytes of non-ASCII text can be where char is signed.
std::string withCase(std::string_view text, int (*change)(int)) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

// A recipient escaped on both sides of its "@", which stays as it is.
std::string escapedRecipient(std::string_view address) {
  // Needs an address with an "@". Without one, find returns npos, npos + 1 wraps to 0 and the
  // whole text would land on both sides. MailLink calls this only after isMailRecipient has
  // accepted the address.
  const std::size_t at = address.find('@');
  return platform::device::escapeComponent(address.substr(0, at)) + "@" +
         platform::device::escapeComponent(address.substr(at + 1));
}

}  // namespace

// Replaces the token in three spellings: as configured, in capitals and in small letters. A token
// "Name" also matches "NAME" and "name", but "nAME" stays in the text.
std::string SocialScript::ApplyAllLetterSizes(std::string_view text, std::string_view token, std::string_view value) {
  // The value is cleaned once and reused, so the three passes insert the same text, without
  // control characters.
  const std::string clean = platform::device::withoutControlCharacters(value);
  std::string out = platform::replaceAll(std::string(text), token, clean);
  out = platform::replaceAll(std::move(out), withCase(token, ::toupper), clean);
  return platform::replaceAll(std::move(out), withCase(token, ::tolower), clean);
}

std::string SocialScript::ApplyAppName(std::string_view text) const {
  // An empty configured name falls back to PRODUCT_NAME, so the placeholder does not vanish from
  // the text.
  return ApplyAllLetterSizes(text, appNameRegex, appName.empty() ? std::string(PRODUCT_NAME) : appName);
}
std::string SocialScript::ApplyLanguagesNr(std::string_view text) const {
  return ApplyAllLetterSizes(text, languagesNrRegex, std::to_string(supportedLanguagesNr));
}
std::string SocialScript::ApplyLanguagesList(std::string_view text) const {
  return ApplyAllLetterSizes(text, languagesListRegex, languagesList);
}
std::string SocialScript::ApplyDezazUraziSite(std::string_view text) const {
  return ApplyAllLetterSizes(text, dezazUraziSiteRegex, dezazUraziSite);
}
std::string SocialScript::ApplyGameSite(std::string_view text) const {
  return ApplyAllLetterSizes(text, gameSiteRegex, gameSite);
}
std::string SocialScript::ApplyUsername(std::string_view text) {
  // The device name is stored in playerName, not just used once, so later texts keep it until
  // playerName is set again. This is why the method is not const.
  if (playerName.empty()) playerName = platform::device::DeviceInfo::deviceName();
  return ApplyAllLetterSizes(text, usernameRegex, playerName);
}
std::string SocialScript::ApplyOpponentName(std::string_view text) {
  if (opponentName.empty()) opponentName = "Opponent";
  return ApplyAllLetterSizes(text, opponentNameRegex, opponentName);
}

// Each step works on the result of the one before. A token inside an inserted value is therefore
// filled too if its step comes later, such as a user name token inside the app name.
std::string SocialScript::ApplyAllRegex(std::string_view text) {
  std::string out = ApplyAppName(text);
  out = ApplyLanguagesNr(out);
  out = ApplyLanguagesList(out);
  out = ApplyDezazUraziSite(out);
  out = ApplyGameSite(out);
  out = ApplyUsername(out);
  return ApplyOpponentName(out);
}

std::string SocialScript::TurnSlashToBr(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks for the two characters backslash and n (or r), not a real line break, which
    // TurnNewLineToBr handles. A written-out \r\n gives two breaks, and a lone backslash at the
    // end is kept.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
      out += "<br>";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string SocialScript::TurnNewLineToBr(std::string_view text) {
  return platform::replaceAll(std::string(text), "\n", "<br>");
}

std::string SocialScript::CleanStringValueByReplacements(std::string_view text) {
  return ShareModule::CleanSocialText(text);
}

std::string SocialScript::MyEscapeURL(std::string_view text) {
  // Form escaping writes a space as "+", which mail programs may show as a plus sign in a mailto
  // link. "a b" therefore ends as "a%20b".
  return platform::replaceAll(platform::device::escapeForm(text), "+", "%20");
}

std::string SocialScript::MailLink(std::string_view subject, std::string_view body,
                                   const std::vector<std::string>& receivers) {
  std::string to;
  for (const std::string& receiver : receivers) {
    // Refused receivers are skipped, not fatal. If none is left the link starts
    // "mailto:?subject=", so a mail can still be opened and addressed by hand.
    if (!platform::device::isMailRecipient(receiver)) {
      Debug::LogWarning("SendEmail: a recipient that is not a plain mail address is left out");
      continue;
    }
    // Tests what was already written, not the loop position, so a skipped first receiver leaves no
    // leading comma.
    if (!to.empty()) to += ",";
    to += escapedRecipient(receiver);
  }
  return "mailto:" + to + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

std::string SocialScript::TwitterLink(std::string_view text) {
  // The "+" for spaces is kept here, unlike in MyEscapeURL.
  return TWITTER_URL_ADRESS + platform::device::escapeForm(text);
}
std::string SocialScript::WhatsAppLink(std::string_view text) {
  return WHATSAPP_ADRESS + platform::device::escapeForm(text);
}
std::string SocialScript::TelegramLink(std::string_view text) {
  return TELEGRAM_ADRESS + platform::device::escapeForm(text);
}
// LINE and Kakao take the text as one component: a "#", "&" or "?" in it stays text.
std::string SocialScript::LineLink(std::string_view text) {
  return LINE_ADRESS + platform::device::escapeComponent(text);
}
std::string SocialScript::KakaoLink(std::string_view text) {
  return KAKAO_ADRESS + platform::device::escapeComponent(text);
}

}  // namespace SocialManager
