/*
 * Turns an avatar number, given directly or within a picture name, into a resource path, with a
 * fixed picture for numbers out of range.
 */
#include "shell/hub/avatars.h"

#include "config/globals.h"

namespace {

// Valid for 0 to 99 only; 7 gives "07".
std::string twoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// The avatar number the text names, or 0 when it names none.
int numberFromText(std::string_view text) {
  if (text.size() < 6) return 0;
  // In "avatar_07.png" these are '0' and '7', giving 7; "07.png" is the shortest text that can
  // match.
  const char high = text[text.size() - 6], low = text[text.size() - 5];
  if (high < '0' || high > '9' || low < '0' || low > '9') return 0;
  const int n = (high - '0') * 10 + (low - '0');
  return n >= 1 && n <= Globals::MAX_AVATAR ? n : 0;
}

}  // namespace

std::string AvatarResourcePath(std::string_view avatarText, int nr) {
  if (!avatarText.empty()) {
    if (int n = numberFromText(avatarText)) return "Avatar/avatar_normal_" + twoDigits(n);
  }
  if (nr >= 1 && nr <= Globals::MAX_AVATAR) return "Avatar/avatar_normal_" + twoDigits(nr);
  return "Avatar/avatar_normal_ai";
}

std::string HotseatIconPath(int n) { return "Avatar/hotseat_" + twoDigits(n >= 0 && n <= 7 ? n : 0); }

std::string ComputerIconPath(int n) { return "Avatar/computer_" + twoDigits(n >= 0 && n <= 7 ? n : 0); }
