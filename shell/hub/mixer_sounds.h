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
  // The sound volume 0..100, or -1 without an audio device.
  int volume() const { return mixer_.hasDevice() ? (mixer_.soundOn() ? 100 : 0) : -1; }

 private:
  platform::audio::SoundPlayer mixer_;
};
