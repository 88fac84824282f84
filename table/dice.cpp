#include "table/dice.h"

#include "config/globals.h"

void Dice::Replay(int drawn, int throwNr, int dieColor) {
  value = drawn;
  sample = throwNr;
  color = dieColor;
  rolling = true;
  shown = true;
  faded = false;
  elapsed_ = 0;
}

void Dice::HideDie() {
  rolling = false;
  shown = false;
  faded = false;
  value = 0;
}

std::string Dice::Text() const {
  if (!shown) return "";
  return std::to_string(value) + (faded ? " used" : "");
}

void Dice::update() {
  if (!rolling) return;
  elapsed_ += runtime().time().deltaTime();
  const float speed = Globals::DICE_ROLL_SPEED > 0 ? Globals::DICE_ROLL_SPEED : 1.0f;
  if (elapsed_ >= kReplaySeconds / speed) rolling = false;
}
