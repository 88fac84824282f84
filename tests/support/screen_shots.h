#pragma once
// The languages and window shapes every screen's screenshot tests are taken in:
// English, German, Russian and Persian, each landscape and phone-shaped, and
// phone-shaped with a notch (the view's test notch, BG_VIEW_NOTCH).
#include <gtest/gtest.h>

#include <string>

struct ScreenShot {
  const char* language;  // the language file's code, for the picture names
  int number;            // the game's language number
  bool phone;            // the phone-shaped window, else landscape
  bool notch = false;    // the phone-shaped window with a notch and a home bar
  // The value in test names and failure lines, such as "de phone".
  friend void PrintTo(const ScreenShot& shot, std::ostream* out) {
    *out << shot.language << (shot.notch ? " phone notch" : shot.phone ? " phone" : " landscape");
  }
};

inline const ScreenShot kScreenShots[] = {{"en", 0, false},      {"en", 0, true},       {"de", 1, false},
                                          {"de", 1, true},       {"ru", 6, false},      {"ru", 6, true},
                                          {"fa", 8, false},      {"fa", 8, true},       {"en", 0, true, true},
                                          {"de", 1, true, true}, {"ru", 6, true, true}, {"fa", 8, true, true}};

// The shape part of a picture's name: "_landscape", "_phone" or "_phone_notch".
inline std::string ShapeSuffix(const ScreenShot& shot) {
  return shot.notch ? "_phone_notch" : (shot.phone ? "_phone" : "_landscape");
}

// The case name of a shot, such as "de_phone".
inline std::string ScreenShotName(const ::testing::TestParamInfo<ScreenShot>& info) {
  return std::string(info.param.language) + ShapeSuffix(info.param);
}
