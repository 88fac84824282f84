#pragma once
// The program's sound effects, synthesised at start-up: rattles, whooshes,
// thumps, chimes, fanfares, clicks, blips and buzzes, in a fixed order.
#include <array>
#include <string_view>

#include "platform/audio/synth.h"

namespace platform::audio {

struct SoundEffect {
  std::string_view name;
  Clip clip;
};

// The 19 effects in this order: "Dice1", "Dice2", "Dice3" (rattles), "Flying"
// (a long rush of many pieces), "Impact" (a thump), "Whoosh", "Home",
// "HomeOpp" (two chimes), "HomeLast" (a rising chime), "Win" (a fanfare),
// "Loose" (a falling tune), "CleanUp" (a long clatter), "TickTack" (a clock),
// "Button", "Warning" (beeps), "PipClick", "Switch_On", "Switch_Off" (blips up
// and down) and "No" (a buzz).
constexpr std::array<std::string_view, 19> kEffectNames = {
    "Dice1", "Dice2",   "Dice3",    "Flying", "Impact",  "Whoosh",   "Home",      "HomeOpp",    "HomeLast", "Win",
    "Loose", "CleanUp", "TickTack", "Button", "Warning", "PipClick", "Switch_On", "Switch_Off", "No"};

std::vector<SoundEffect> synthesiseEffects();

}  // namespace platform::audio
