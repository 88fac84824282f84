/*
 * Plays the hub's sounds by turning the enum value into a clip name for the mixer.
 */
#include "shell/hub/mixer_sounds.h"

#include <array>

#include "platform/base/log.h"

namespace {
// Must keep the order of Sounds, as play indexes by it: Flying is 3 and picks the fourth name.
constexpr std::array<const char*, kSoundCount> kClipNames = {
    "Dice1", "Dice2",   "Dice3",    "Flying", "Impact",  "Whoosh",   "Home",      "HomeOpp",    "HomeLast", "Win",
    "Loose", "CleanUp", "TickTack", "Button", "Warning", "PipClick", "Switch_On", "Switch_Off", "No",
};
}  // namespace

MixerSounds::MixerSounds(Device device) {
  mixer_.addEffects();
  if (device == Device::Open) mixer_.open();
  else platform::log::write(platform::log::Level::Info, "Sound: no audio device in a headless run; sounds are silent");
}

void MixerSounds::play(Sounds sound, float volume) { mixer_.play(kClipNames[static_cast<int>(sound)], volume); }

void MixerSounds::stop() { mixer_.stopAll(); }
