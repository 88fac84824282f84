#pragma once
// One-shot sounds through SDL2_mixer: named clips played with a volume,
// stopped one by one or all at once, and a global sound-off. Without an
// audio device (none present, or a driver that cannot start) the player
// stays usable and silent: every call is answered, nothing is heard.
// One player at a time owns the mixer; main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

struct Mix_Chunk;

namespace platform::audio {

class SoundPlayer {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kNone = -1;

  SoundPlayer() = default;
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens the audio device (driver: an SDL audio driver name, or empty for
  // SDL's choice); false (logged) when there is none: the player is then silent.
  bool open(const std::string& driver = {});
  bool hasDevice() const { return open_; }
  void close();

  // Adds (or replaces) a clip under a name; clips can be added with or
  // without a device and are loaded when one opens.
  void add(std::string name, const Clip& clip);
  // Adds the program's synthesised effects (synthesiseEffects()).
  void addEffects();
  bool has(std::string_view name) const { return clips_.count(std::string(name)) > 0; }

  // Starts a one-shot at volume 0..1; the channel it plays on, or kNone when
  // sound is off, the name is unknown or there is no device.
  int play(std::string_view name, float volume = 1);
  void stop(int channel);
  void stopAll();
  bool isPlaying(int channel) const;

  // Sound off stops what plays and keeps later plays silent.
  void setSoundOn(bool on);
  bool soundOn() const { return soundOn_; }

 private:
  struct Entry {
    std::vector<std::uint8_t> wav;
    Mix_Chunk* chunk = nullptr;
  };
  void load(Entry& entry);
  std::map<std::string, Entry, std::less<>> clips_;
  bool open_ = false;
  bool startedAudio_ = false;
  bool soundOn_ = true;
};

}  // namespace platform::audio
