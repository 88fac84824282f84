#pragma once
// The hub's sounds played through the mixer's synthesised clips.
#include "platform/audio/sound_player.h"
#include "shell/hub/sounds.h"

class MixerSounds : public SoundOutput {
 public:
  // Opens the audio device (silent when there is none).
  MixerSounds();
  void play(Sounds sound, float volume) override;
  void stop() override;

 private:
  platform::audio::SoundPlayer mixer_;
};
