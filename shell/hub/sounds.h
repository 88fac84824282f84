#pragma once
// The game's sounds, in this order, each with the volume it is played at.
#include <array>

enum class Sounds {
  Dice1,
  Dice2,
  Dice3,
  Flying,
  Impact,
  Whoosh,
  Home,
  HomeOpp,
  HomeLast,
  Win,
  Loose,
  CleanUp,
  TickTack,
  Button,
  Warning,
  PipClick,
  Switch_On,
  Switch_Off,
  No,
};

constexpr int kSoundCount = 19;

constexpr std::array<float, kSoundCount> kSoundVolumes = {
    0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.3f, 0.4f, 0.4f, 1.0f, 0.5f, 0.5f, 0.8f, 0.2f, 0.5f, 0.2f, 0.12f, 0.5f, 0.5f, 0.5f,
};

// Where the hub's sounds go; the app provides one when an audio device exists.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void play(Sounds sound, float volume) = 0;
  virtual void stop() = 0;
};
