/*
 * Records one physical throw of both dice and saves it as a file. RollDicesForCreator builds a new
 * world and empties the recording, update then steps that world and collects samples until both
 * bodies sleep, and SaveData reads the final faces and writes the text. diceCreatorRunning gates
 * update: 2 lets it step, 1 stops it. The world is kept after the throw because SaveData still
 * needs the resting poses.
 */
#include "table/dice_creator.h"

#include <fstream>

#include "config/debug.h"
#include "config/globals.h"
#include "table/dice_faces.h"
#include "table/dice_physics.h"
#include "table/models/table_models.h"
#include "table/table_dimensions.h"

namespace physics = platform::physics;

void DiceCreator::RollDicesForCreator(int color) {
  diceCreatorRunning = 2;
  RollDicesPhysical(color);
  // update only appends samples, so without this reset a second throw would be added to the end of
  // the first.
  diceData = DiceData{};
  started_ = float(runtime().time().time());
}

void DiceCreator::RollDicesPhysical(int color) {
  color_ = color;
  world_ = std::make_unique<physics::PhysicsWorld>();
  dice_physics::AddColliders(*world_, color);
  auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); };
  const float side = color == 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 2; ++i) {
    Dice3D* die = dice[size_t(i)].get();
    if (die) {
      die->samplePlaying = false;
      die->Show(true);
      die->Reset(color);
      die->setMaterial(color);
      if (platform::SceneObject* model = die->object().child(table_models::kModel))
        model->transform().setLocalEulerAngles({});
    }
    // Read after Reset has run. Without a die object the bodies still start apart, at z -0.025 and
    // 0.025.
    const platform::Vec3 at =
        die ? die->object().transform().position() : platform::Vec3{side * 0.2f, 0.08f, float(i) * 0.05f - 0.025f};
    const int orientation = std::uniform_int_distribution<int>(1, 23)(random_);
    bodies_[size_t(i)] = dice_physics::AddDie(*world_, at, dice_physics::ThrowOrientation(orientation));
    const platform::Vec3 direction{-side * kForce, 0, 0};
    // Scaling by the mass makes the starting speed independent of it: 20 * 29 / 500 = 1.16 along
    // x, negative for white and positive for black.
    world_->applyImpulse(bodies_[size_t(i)], direction * (kThrowForceMultiplicator * table_dimensions::kDieMass / 500));
    const platform::Vec3 torque = platform::Vec3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)}.normalized();
    world_->applyTorqueImpulse(bodies_[size_t(i)], torque * 1.5e-5f);
  }
}

void DiceCreator::update() {
  if (!Globals::DICE_CREATOR || !world_ || diceCreatorRunning != 2) return;
  world_->step(float(runtime().time().deltaTime()));
  bool moving = false;
  for (int i = 0; i < 2; ++i) {
    const physics::Pose pose = world_->pose(bodies_[size_t(i)]);
    if (Dice3D* die = dice[size_t(i)].get()) {
      die->object().transform().setPosition(pose.position);
      die->object().transform().setRotation(pose.rotation);
    }
    moving = moving || !world_->isSleeping(bodies_[size_t(i)]);
  }
  // Both dice are sampled while either one moves, which keeps the two lists equally long; a die
  // that rests early repeats its pose.
  if (moving) {
    for (int i = 0; i < 2; ++i)
      diceData.GetSampleData(i).push_back(dice_physics::SampleOf(world_->pose(bodies_[size_t(i)])));
    return;
  }
  diceData.time = float(runtime().time().time()) - started_;
  Debug::Log("Time: " + std::to_string(diceData.time));
  diceCreatorRunning = 1;
}

std::optional<std::filesystem::path> DiceCreator::SaveData(const std::filesystem::path& folder, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::filesystem::path> {
    if (error) *error = std::move(why);
    Debug::LogError("Dice recording not saved: " + (error ? *error : std::string()));
    return std::nullopt;
  };
  // Testing dice0 is enough, because update fills both lists together.
  if (!world_ || diceData.dice0.empty()) return fail("no recorded throw");
  const char prefix = color_ != 0 ? 'l' : 'r';
  // Counts the files of this colour to number the next one: r1 to r3 lead to r4.dat. This relies
  // on numbers that run from 1 without gaps.
  int count = 0;
  std::error_code ec;
  // With ec an unreadable folder gives an empty range instead of an exception, so the check after
  // the loop can return the reason.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 5 && name.front() == prefix && name.ends_with(".dat")) ++count;
  }
  if (ec) return fail("cannot read " + folder.string() + ": " + ec.message());
  // A die that leans with no axis clearly upright is stored as 0.
  for (int i = 0; i < 2; ++i) diceData.top[size_t(i)] = dice_faces::topFace(world_->pose(bodies_[size_t(i)]).rotation);
  const std::filesystem::path path = folder / DiceData::FileName(color_, count + 1);
  const std::string text = diceData.ToJSON();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!(file << text)) return fail("cannot write " + path.string());
  }
  std::string reason;
  if (!DiceData::Parse(text, &reason)) return fail("the written text does not read back: " + reason);
  return path;
}
