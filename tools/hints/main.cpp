// bg-hints: runs the hints service's real load on a data folder and prints
// where the hint set came from, its version and the hints that may be shown
// for a given launch, hour, date, app version and language, to check a hint
// document before it is served. Last line:
//   source <remote|cached|packaged> version <v> viable <n>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "modules/hints/hints_objects.h"
#include "modules/hints/hints_script.h"
#include "platform/app/app.h"

namespace {

// The defaults -1 and 0 lie outside what Read accepts (hours 0 to 23, months and days from 1), so
// a value from the command line can't be mistaken for "not given".
struct Options {
  std::string data;
  std::optional<std::string> server;  // none: --offline
  int launch = 1;
  int hour = -1;           // -1: now
  int month = 0, day = 0;  // 0: today
  std::string version = "1.0.0";
  std::string lang = "en";
};

// Bad arguments end with 2, so a calling script can tell them from a load that failed, which ends
// with 1.
int Usage() {
  std::cerr << "usage: bg-hints --data DIR (--server URL | --offline) [--launch N] [--hour H] [--date M.D]"
               " [--version V] [--lang CODE]\n";
  return 2;
}

// Takes plain decimal digits only: a sign, a space or a dot gives none. At most nine digits pass,
// so the largest value built is 999999999 and the int can't overflow; the range is checked once
// the number is complete.
std::optional<int> Number(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high ? std::optional(value) : std::nullopt;
}

// When a flag is repeated, its last value counts. An unknown flag or a bad value refuses the whole
// command line, so main never runs with options that were only partly understood.
std::optional<Options> Read(int argc, char** argv) {
  Options options;
  bool offline = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--offline") {
      offline = true;
      continue;
    }
    // From here on each flag needs a value, and the next argument is taken as that value whatever
    // it looks like; --offline has already been handled above.
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++i];
    if (flag == "--data") options.data = value;
    else if (flag == "--server") options.server = std::string(value);
    else if (flag == "--version") options.version = value;
    else if (flag == "--lang") options.lang = value;
    else if (flag == "--launch") {
      const auto n = Number(value, 1, 1'000'000'000);
      if (!n) return std::nullopt;
      options.launch = *n;
    } else if (flag == "--hour") {
      const auto n = Number(value, 0, 23);
      if (!n) return std::nullopt;
      options.hour = *n;
    } else if (flag == "--date") {
      // "12.24" gives month 12 and day 24. Without a dot both stay empty and the date is refused;
      // "1.2.3" fails too, because "2.3" reaches Number as the day.
      const std::size_t dot = value.find('.');
      const auto month = dot == std::string_view::npos ? std::nullopt : Number(value.substr(0, dot), 1, 12);
      const auto day = dot == std::string_view::npos ? std::nullopt : Number(value.substr(dot + 1), 1, 31);
      if (!month || !day) return std::nullopt;
      options.month = *month;
      options.day = *day;
    } else {
      return std::nullopt;
    }
  }
  // The two sides are equal when both --offline and --server were given, or neither, so exactly
  // one of them must be present.
  if (options.data.empty() || offline == options.server.has_value()) return std::nullopt;
  return options;
}

// The wall clock at the asked hour and date (the rest from now), in local time.
std::chrono::system_clock::time_point Moment(const Options& options) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Minutes and seconds stay those of the present moment: --hour 9 at 14:25 means 9:25.
  if (options.hour >= 0) local.tm_hour = options.hour;
  if (options.month > 0) {
    local.tm_mon = options.month - 1;
    local.tm_mday = options.day;
  }
  // With -1, mktime works out for itself whether summer time applies on the chosen date; today's
  // flag could move the hour by one. It also carries over days a month lacks, so 2.31 becomes a
  // day early in March.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

const char* SourceName(HintsManager::HintsScript::Source source) {
  switch (source) {
    case HintsManager::HintsScript::Source::Remote: return "remote";
    case HintsManager::HintsScript::Source::Cached: return "cached";
    case HintsManager::HintsScript::Source::Packaged: return "packaged";
    case HintsManager::HintsScript::Source::None: break;
  }
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Read(argc, argv);
  if (!options) return Usage();
  // Set before the App exists, and with overwrite on, so a value inherited from the shell can't
  // decide which server is asked.
  if (options->server) setenv("BG_HINTS_URL", options->server->c_str(), 1);
  else setenv("BG_HINTS_URL", "", 1);  // no server: the cached or the built-in set

  platform::AppConfig config;
  config.dataFolder = options->data;
  config.version = options->version;
  platform::App app(config);
  // The store gets one less than the launch asked for, so --launch 1 writes 0. This has to come
  // before loadScene, which builds the hints objects.
  app.store().setInt(HintsManager::HintsScript::LAUNCHES_NUMBER_KEY, options->launch - 1);
  const auto moment = Moment(*options);
  // The moment is captured by value and never advances, so a load that runs across a full hour or
  // midnight still sees the hour and date asked for.
  app.runtime().time().setClock([moment] { return moment; });
  app.runtime().registerScene("Main", HintsManager::BuildHintsObjects);
  app.runtime().loadScene(0);

  HintsManager::HintsScript* service = nullptr;
  const auto started = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - started < std::chrono::seconds(40)) {
    app.runtime().step(1.0 / 60);
    // Fetched again on each turn, since the pointer can still be null in the first frames. The 40
    // seconds are measured on the steady clock, because the runtime's own clock stands still here.
    service = HintsManager::HintsScript::instance;
    if (service && service->loadEnded) break;
    app.web().wait(10);
  }
  if (!service || !service->loadEnded) {
    std::cerr << "bg-hints: the load did not end\n";
    return 1;
  }
  const int count = int(service->viableHints.size());
  for (int i = 0; i < count; ++i)
    std::cout << "hint " << i << " priority " << service->viableHints[std::size_t(i)].priority << ": "
              << service->GetHintsTranslatedText(i, options->lang) << "\n";
  // An empty version is printed as "-", which keeps the number of words in the last line fixed for
  // a script that splits it at spaces.
  std::cout << "source " << SourceName(service->source) << " version "
            << (service->setVersion.empty() ? "-" : service->setVersion) << " viable " << count << "\n";
  // The exit code follows whether a set was taken up, not how many hints are viable: a count of 0
  // alone is no failure.
  return service->settingsSetInited ? 0 : 1;
}
