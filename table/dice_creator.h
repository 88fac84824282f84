#pragma once
// The recording mode of the table (behind Globals::DICE_CREATOR, off in every
// build): the roll button throws both dice on the physics, every frame while
// they move one sample of each is taken, and the undo button writes the throw
// as the next recorded-throw file of its colour into the assets folder.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "table/dice3d.h"
#include "table/dice_data.h"

class DiceCreator : public platform::Behaviour {
 public:
  static constexpr float kForce = 20;  // the throw's speed towards the bar, scaled below
  static constexpr float kThrowForceMultiplicator = 29;

  int diceCreatorRunning = 1;  // 1 idle, 2 recording
  DiceData diceData;           // the throw being recorded or last recorded
  std::array<platform::Ref<Dice3D>, 2> dice;

  // The roll button in recording mode: a new physical throw of a colour (0 white, 1 black), recorded from now.
  void RollDicesForCreator(int color);
  // Both dice thrown on a new physics world: shown, at their start, turned by a random orientation 1..23.
  void RollDicesPhysical(int color);
  // The undo button in recording mode: the recording with its top faces read out, written as the
  // next "l<n>.dat" (black) or "r<n>.dat" (white) in folder and parsed back once; the path, or none
  // with the reason.
  std::optional<std::filesystem::path> SaveData(const std::filesystem::path& folder, std::string* error);

  void update() override;

 private:
  std::unique_ptr<platform::physics::PhysicsWorld> world_;
  std::array<platform::physics::BodyId, 2> bodies_{};
  int color_ = 0;
  float started_ = 0;
  std::mt19937 random_{std::random_device{}()};
};
