#pragma once
// The hub's sounds played through the mixer's synthesised clips.
#include "platform/audio/sound_player.h"
#include "shell/hub/sounds.h"

class MixerSounds : public SoundOutput {
 public:
  enum class Device { Open, None };
  // Opens the audio device (silent when there is none); None touches no audio
  // device at all (headless runs).
  explicit MixerSounds(Device device = Device::Open);
  void play(Sounds sound, float volume) override;
  void stop() override;

 private:
  platform::audio::SoundPlayer mixer_;
};
