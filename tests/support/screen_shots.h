#pragma once
// The languages and window shapes every screen's screenshot tests are taken in:
// English, German, Russian and Persian, each landscape and phone-shaped.
#include <gtest/gtest.h>

#include <string>

struct ScreenShot {
  const char* language;  // the language file's code, for the picture names
  int number;            // the game's language number
  bool phone;            // the phone-shaped window, else landscape
  // The value in test names and failure lines, such as "de phone".
  friend void PrintTo(const ScreenShot& shot, std::ostream* out) {
    *out << shot.language << (shot.phone ? " phone" : " landscape");
  }
};

inline const ScreenShot kScreenShots[] = {{"en", 0, false}, {"en", 0, true}, {"de", 1, false}, {"de", 1, true},
                                          {"ru", 6, false}, {"ru", 6, true}, {"fa", 8, false}, {"fa", 8, true}};

// The case name of a shot, such as "de_phone".
inline std::string ScreenShotName(const ::testing::TestParamInfo<ScreenShot>& info) {
  return std::string(info.param.language) + (info.param.phone ? "_phone" : "_landscape");
}
