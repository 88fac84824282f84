#pragma once
// The game's nine text languages: their numbers (as stored under "prevs_language"), their packaged
// files, the start-up choice and the right-to-left rule.
#include <string_view>

struct TextLanguage {
  static constexpr int English = 0;
  static constexpr int German = 1;
  static constexpr int Spanish = 2;
  static constexpr int Italian = 3;
  static constexpr int French = 4;
  static constexpr int BrazilianPortuguese = 5;
  static constexpr int Russian = 6;
  static constexpr int Turkish = 7;
  static constexpr int Persian = 8;
  static constexpr int Count = 9;

  // The stored language before the player or the first start has chosen one.
  static constexpr int NotChosen = -1;
  // Scene-object tag that keeps a rich text left to right in Persian.
  static constexpr std::string_view DontRtlTag = "DontRTL";

  // The packaged file of a language; every number outside 0..8 reads the English file.
  static std::string_view FileName(int language);

  // The language of the start-up text load: the stored choice, or on the first start the
  // device's (the share-text manager's number for the device language).
  static int AtStartUp(int storedLanguage, int deviceLanguage) {
    return storedLanguage == NotChosen ? deviceLanguage : storedLanguage;
  }

  // Persian is written right to left.
  static bool IsRightToLeft(int language) { return language == Persian; }
  // Whether a rich text shows right to left: in Persian, unless its object carries the tag "DontRTL".
  static bool UsesRightToLeft(int language, bool taggedDontRtl) { return IsRightToLeft(language) && !taggedDontRtl; }
};
