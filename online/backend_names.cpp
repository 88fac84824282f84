// Display names: the generated guest names, the cut to the longest name, the
// requests with their retries, and accepting a name the backend holds.
#include <chrono>
#include <cstdio>

#include "config/debug.h"
#include "config/globals.h"
#include "online/backend_manager.h"
#include "platform/store/settings_store.h"
#include "shell/settings/prefs.h"

namespace {

// In UTF-8 the second and later bytes of a character have the bit form 10xxxxxx. "ü" is C3 BC: C3
// masks to C0 and begins a character, BC masks to 80 and continues it.
bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The lower 32 bits of the local time in ticks (100 ns since the year 1).
unsigned localTicks() {
  constexpr long long kTicksToUnixEpoch = 621355968000000000LL;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100 + kTicksToUnixEpoch;
  // At 10,000,000 ticks a second, the lower 32 bits start over after about 429 seconds.
  return static_cast<unsigned>(ticks & 0xFFFFFFFFLL);
}

}  // namespace

// Counts the bytes that begin a character, so "Jürgen" with its 7 bytes gives 6. Malformed text is
// counted the same way, not rejected.
std::size_t BackendManager::CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if (!continuationByte(c)) ++count;
  return count;
}

// Cuts in front of the first character beyond MAX_NAMELEN, so a character of several bytes is
// never split. A name of exactly MAX_NAMELEN characters comes back whole.
std::string BackendManager::CutName(const std::string& name) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (continuationByte(static_cast<unsigned char>(name[i]))) continue;
    if (points == MAX_NAMELEN) return name.substr(0, i);
    ++points;
  }
  return name;
}

std::string BackendManager::GenerateName(int a, int b, unsigned ticks, int millisecond) {
  const unsigned m = (ticks & 100u) * 100u + (static_cast<unsigned>(millisecond) & 100u);
  char text[48];
  std::snprintf(text, sizeof text, "Player#%X%04X%d", static_cast<unsigned>(b), m, a);
  return text;
}

// Takes the two digits before a final ".png": "a03.png" gives 3, while "a3.png" fails on the
// letter and "a09.png" on the range 1 to 8.
std::optional<int> BackendManager::AvatarNumber(const std::string& text) {
  const std::size_t at = text.rfind(".png");
  // The size test keeps the index size() - 6 below from wrapping around on a text such as ".png".
  if (text.empty() || at == std::string::npos || at != text.size() - 4 || text.size() < 6) return std::nullopt;
  const char tens = text[text.size() - 6], ones = text[text.size() - 5];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
  const int number = (tens - '0') * 10 + (ones - '0');
  if (number < 1 || number > 8) return std::nullopt;
  return number;
}

void BackendManager::SetNewDisplayName(const std::string& name, Success ok, Failure failed) {
  client_->setDisplayName(name, std::move(ok), std::move(failed));
}

void BackendManager::SetNewDisplayName(std::optional<std::string> name) {
  std::string wanted;
  if (name) {
    wanted = *name;
  } else {
    const int a = Globals::random2(10000, 99999);
    const int b = Globals::random2(0, 16);
    wanted = GenerateName(a, b, localTicks(), runtime().time().localNow().millisecond);
  }
  Debug::Log("BackendManager: asking for the display name " + wanted);
  client_->setDisplayName(
      wanted,
      [this, wanted](const Json& answer) {
        const auto found = answer.find("displayName");
        // The name in the answer wins over the requested one, which is used only if the answer has
        // no such string.
        SetDisplayName(found != answer.end() && found->is_string() ? found->get<std::string>() : wanted);
      },
      [this, wanted](const Error& error) {
        if (error.code == platform::backend::kNameNotAvailable) {
          char suffix[3];
          std::snprintf(suffix, sizeof suffix, "%02X", static_cast<unsigned>(Globals::random2(1, 255)));
          // The suffix goes onto the name just refused, so repeated clashes make it grow: "Anna",
          // "Anna0A", "Anna0A7F".
          SetNewDisplayName(wanted + suffix);  // too long for the backend: 1234, then a generated name
        } else if (error.code == platform::backend::kInvalidDisplayName) {
          SetNewDisplayName();
        } else {
          Debug::Log("BackendManager: the display name was not set: " + error.message);
          // The login counts as done even without a name; nameAccepted_ is left as it was.
          loginOK = true;
        }
      });
  GetFriendList();
}

// Takes over a name without asking the backend for it. Without a settings store the name is kept
// in memory only.
void BackendManager::SetDisplayName(const std::string& name) {
  displayname = name;
  profileName_ = name;
  Prefs::backendName = name;
  if (platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>()) {
    store->setString("prevs_playfabName", name);
    store->save();
  }
  Debug::Log("BackendManager: display name " + name);
  loginOK = true;
  nameAccepted_ = true;
  GetFriendList();
}
