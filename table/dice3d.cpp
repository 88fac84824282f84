/*
 * Replays a throw by choosing the sample from the clock, so its length does not depend on the
 * frame rate. Roll loads the samples and the time span; update places the body until the index
 * passes the end, then clears samplePlaying.
 */
#include "table/dice3d.h"

#include <cmath>

#include "table/dice_faces.h"
#include "table/models/table_models.h"

std::size_t Dice3D::ReplayIndex(float now, float start, float end, std::size_t count) {
  if (end <= start) return count;
  // With 50 samples over one second, 0.25 s gives 12.5, which rounds to 12.
  const double index = std::nearbyint(double(now - start) / double(end - start) * double(count));
  return index < 0 ? 0 : std::size_t(index);
}

float Dice3D::ReplaySeconds(float recorded, float speed) { return recorded * kStretch / (speed > 0 ? speed : 1.0f); }

void Dice3D::Roll(const DiceData& dd, int shownValue, float now, float speed) {
  value = shownValue;
  const int landed = dd.top[diceNumber == 1 ? 1 : 0];
  samples_ = dd.GetSampleData(diceNumber);
  if (platform::SceneObject* model = object().child(table_models::kModel))
    model->transform().setLocalEulerAngles(dice_faces::modelEuler(landed, value));
  rollStart = now;
  rollEnd = now + ReplaySeconds(dd.time, speed);
  // An empty recording never plays, so update can use back() unchecked.
  samplePlaying = !samples_.empty();
  if (!samples_.empty()) place(samples_.front());
}

void Dice3D::Reset(int color) {
  object().transform().setPosition({color == 0 ? p.x : -p.x, p.y, p.z});
  object().transform().setRotation(platform::Quat::identity());
}

void Dice3D::setMaterial(int color) {
  if (color == mColor) return;
  mColor = color;
  table_models::TableModels::shared().setDieColor(object(), color);
}

void Dice3D::Show(bool shown) {
  object().setActive(shown);
  if (platform::SceneObject* s = shadow.get()) s->setActive(shown);
}

void Dice3D::place(const DiceData::SampleData& sample) {
  object().transform().setPosition(sample.position());
  object().transform().setRotation(sample.rotation());
}

void Dice3D::update() {
  if (!samplePlaying) return;
  const std::size_t index = ReplayIndex(float(runtime().time().time()), rollStart, rollEnd, samples_.size());
  if (index < samples_.size()) {
    place(samples_[index]);
    return;
  }
  // Frames may have skipped the last sample, so the die is put there explicitly.
  place(samples_.back());
  samplePlaying = false;
}
