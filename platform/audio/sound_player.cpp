/*
 * Keeps each named clip as WAV bytes and, while a device is open, also as a mixer chunk made from
 * them. add() stores the bytes and load() makes the chunk, at once or when open() goes through the
 * clips, so adding and opening may come in either order. close() frees the chunks but keeps the
 * bytes, and a later open() can load them again.
 */
#include "platform/audio/sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_effects.h"
#include "platform/audio/wav.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace platform::audio {

SoundPlayer::~SoundPlayer() { close(); }

bool SoundPlayer::open(const std::string& driver) {
  if (open_) return true;
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::write(log::Level::Warning, concat("Sound: no audio driver (", SDL_GetError(), "); sounds are silent"));
    return false;
  }
  // Recorded apart from open_, so that each successful SDL_InitSubSystem() is matched by one
  // SDL_QuitSubSystem().
  startedAudio_ = true;
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log::write(log::Level::Warning, concat("Sound: no audio device (", Mix_GetError(), "); sounds are silent"));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  for (auto& [name, entry] : clips_) load(entry);
  return true;
}

void SoundPlayer::close() {
  if (open_) {
    // Playback stops before the chunks are freed, and the chunks are freed before the mixer that
    // made them is closed.
    Mix_HaltChannel(-1);
    for (auto& [name, entry] : clips_) {
      Mix_FreeChunk(entry.chunk);
      entry.chunk = nullptr;
    }
    Mix_CloseAudio();
    open_ = false;
  }
  if (startedAudio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
  }
}

void SoundPlayer::load(Entry& entry) {
  if (!open_ || entry.chunk) return;
  SDL_RWops* source = SDL_RWFromConstMem(entry.wav.data(), int(entry.wav.size()));
  // The 1 tells the mixer to close source itself, also when loading fails.
  entry.chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (!entry.chunk) log::write(log::Level::Error, concat("Sound: cannot load a clip: ", Mix_GetError()));
}

void SoundPlayer::add(std::string name, const Clip& clip) {
  Entry& entry = clips_[std::move(name)];
  if (entry.chunk) {
    Mix_HaltChannel(-1);  // a channel may still play the old chunk
    Mix_FreeChunk(entry.chunk);
    entry.chunk = nullptr;
  }
  entry.wav = encodeWav(clip);
  load(entry);
}

void SoundPlayer::addEffects() {
  for (const SoundEffect& effect : synthesiseEffects()) add(std::string(effect.name), effect.clip);
}

int SoundPlayer::play(std::string_view name, float volume) {
  if (!soundOn_) return kNone;
  // The map compares with std::less<>, so find() takes the string_view without building a string.
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
    log::write(log::Level::Warning, concat("Sound: no clip named ", name));
    return kNone;
  }
  if (!open_ || !found->second.chunk) return kNone;
  const int channel = Mix_PlayChannel(-1, found->second.chunk, 0);
  if (channel < 0) return kNone;  // every channel busy: the sound is dropped
  // The channel is known only once the sound has started, so its volume is set afterwards. It is
  // set on every play because a channel keeps the volume of its last sound; 0.5 becomes 64 of 128.
  Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  return channel;
}

void SoundPlayer::stop(int channel) {
  // The lower bound matters: kNone is -1, which the mixer takes as every channel, so stopping a
  // sound that never started would silence all the others.
  if (open_ && channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

void SoundPlayer::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

bool SoundPlayer::isPlaying(int channel) const {
  // Here too -1 would mean all channels, and Mix_Playing() would return how many are playing.
  return open_ && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

void SoundPlayer::setSoundOn(bool on) {
  soundOn_ = on;
  if (!on) stopAll();
}

}  // namespace platform::audio
