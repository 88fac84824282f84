// bg-share-links: sends every message the invite screen can send (mail,
// Twitter, WhatsApp) in every language of the share texts through the real
// share service, records the link each hands to the opener and prints one
// line per link: "<code> <channel> <link>". The last line counts them:
//   links <n> empty <e> unfilled <u> refused <r> silent <s>
// empty: a link without text; unfilled: a text that still holds a
// placeholder; refused: an opening the service reported as failed; silent: an
// opening that failed without reaching the caller's callback. The exit code
// is 0 only when empty, unfilled and silent are 0.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "modules/sharing/social_script.h"
#include "platform/app/app.h"
#include "platform/base/log.h"
#include "platform/device/url_escape.h"
#include "platform/files/locations.h"
#include "platform/runtime/headless_loop.h"

namespace {

constexpr const char* kUsage =
    "usage: bg-share-links [--opener PROGRAM] [--verbose]\n"
    "  --opener PROGRAM  hand every link on to PROGRAM after recording it (else only recorded)\n"
    "  --verbose         keep the service's log lines";

using SocialManager::SocialScript;

struct Channel {
  const char* name;
  const char* address;  // the part of the link before the text
  bool plusIsSpace;
};

constexpr Channel kChannels[] = {{"mail", "mailto:?subject=", false},
                                 {"twitter", SocialScript::TWITTER_URL_ADRESS, true},
                                 {"whatsapp", SocialScript::WHATSAPP_ADRESS, true}};

// A shell word that stands for exactly the text.
std::string shellWord(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> recorded(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool holdsPlaceholder(const std::string& text) {
  for (const char* token : {"@Gametitle", "@NrOfLanguages", "@LanguagesList", "@DezazUraziSite", "@GameSite",
                            "@PlayerName", "@OpponentName"}) {
    std::string lower(token);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string upper(token);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.find(token) != std::string::npos || text.find(lower) != std::string::npos ||
        text.find(upper) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string handOn;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--opener" && i + 1 < argc) {
      handOn = argv[++i];
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      std::puts(kUsage);
      return 0;
    } else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 2;
    }
  }
  if (!handOn.empty() && ::access(handOn.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bg-share-links: %s is not a program that can be run\n", handOn.c_str());
    return 2;
  }
  if (!verbose) platform::log::setSink([](platform::log::Level, std::string_view) {});

  char folderName[] = "/tmp/bg-share-links-XXXXXX";
  if (!::mkdtemp(folderName)) {
    std::perror("bg-share-links: no temporary folder");
    return 1;
  }
  const std::filesystem::path folder = folderName;
  const std::filesystem::path record = folder / "opened";
  const std::filesystem::path opener = folder / "opener";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$1\" >> " << shellWord(record.string()) << "\n"
           << (handOn.empty() ? std::string() : "exec " + shellWord(handOn) + " \"$1\"\n");
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

  int links = 0, empty = 0, unfilled = 0, refused = 0, silent = 0;
  {
    platform::AppConfig config;
    config.dataFolder = folder / "data";
    config.assetsFolder = platform::files::findAssetsFolder();
    config.urlOpener = opener.string();
    platform::App app(config);
    platform::HeadlessLoop loop(app.runtime());
    SocialScript::SetHomeRuntime(&app.runtime());
    SocialScript* service = SocialScript::Instance();
    if (!service) return 1;
    for (int language = 1; language <= 15; ++language) {
      service->gameLanguage = static_cast<SocialScript::GameLanguages>(language);
      service->ReInitLanguageValues();
      const std::string code = service->GetCountryCode();
      for (const Channel& channel : kChannels) {
        const std::size_t before = recorded(record).size();
        int calls = 0;
        auto noApp = [&calls] { ++calls; };
        const std::string name = channel.name;
        if (name == "mail") service->SendInviteMailPreFilled(SocialScript::ShareMethod::NORMAL, noApp);
        else if (name == "twitter") service->SendTwitterMessagePreFilled(SocialScript::ShareMethod::NORMAL, noApp);
        else service->SendWhatsAppMessagePreFilled(SocialScript::ShareMethod::NORMAL, noApp);
        // The opener runs apart from us: give it up to 5 s to record the link.
        std::vector<std::string> lines;
        for (int wait = 0; wait < 500 && (lines = recorded(record)).size() == before; ++wait) ::usleep(10000);
        const bool opened = lines.size() > before;
        // A messenger that opens takes the focus, which pauses the app.
        if (opened && name == "whatsapp") {
          app.runtime().setPaused(true);
          app.runtime().setPaused(false);
        }
        loop.run(40);
        if (!opened) {
          if (calls > 0) ++refused;
          else ++silent;
          std::printf("%s %s (not opened%s)\n", code.c_str(), channel.name, calls > 0 ? ", reported" : "");
          continue;
        }
        ++links;
        const std::string& link = lines.back();
        std::printf("%s %s %s\n", code.c_str(), channel.name, link.c_str());
        // The texts the link carries: subject and body of a mail, the one text otherwise.
        std::vector<std::string> texts;
        const std::size_t start = std::min(link.size(), std::strlen(channel.address));
        if (name == "mail") {
          const std::size_t body = link.find("&body=");
          texts.push_back(link.substr(start, body == std::string::npos ? std::string::npos : body - start));
          texts.push_back(body == std::string::npos ? std::string() : link.substr(body + 6));
        } else {
          texts.push_back(link.substr(start));
        }
        bool anyEmpty = false, anyUnfilled = false;
        for (const std::string& carried : texts) {
          const std::string text = platform::device::unescape(carried, channel.plusIsSpace);
          anyEmpty = anyEmpty || text.empty();
          anyUnfilled = anyUnfilled || holdsPlaceholder(text);
        }
        empty += anyEmpty;
        unfilled += anyUnfilled;
      }
    }
    SocialScript::SetHomeRuntime(nullptr);
  }
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::printf("links %d empty %d unfilled %d refused %d silent %d\n", links, empty, unfilled, refused, silent);
  return empty == 0 && unfilled == 0 && silent == 0 ? 0 : 1;
}
