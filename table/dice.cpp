/*
 * Starts a die's throw and reports when it has ended, following the body's samplePlaying flag when
 * there are a body and a data cache, and a timer otherwise. Replay sets its own state before it
 * looks for them, so the timer also works after its early return.
 */
#include "table/dice.h"

#include "config/globals.h"
#include "shell/hub/world.h"
#include "table/dice_data_cache.h"

void Dice::Replay(int drawn, int throwNr, int dieColor, int recordingColor) {
  value = drawn;
  sample = throwNr;
  color = dieColor;
  rolling = true;
  shown = true;
  faded = false;
  elapsed_ = 0;
  Dice3D* die = body.get();
  DiceDataCache* cache = DiceDataCache::Instance();
  if (!die || !cache) return;
  const DiceData& data = cache->GetData(recordingColor, throwNr);
  die->Show(true);
  die->Reset(recordingColor);
  die->setMaterial(dieColor);
  // Comes after Reset, which would otherwise overwrite the pose of the first sample.
  die->Roll(data, drawn, static_cast<float>(runtime().time().time()), speed());
  // One throw sound for the pair, picked by the throw (the view draws nothing from a random source).
  if (die->diceNumber == 0)
    if (World* world = World::getInstance()) {
      // Throw 4 with a drawn 3 gives 7 % 3 = 1, the second sound.
      static constexpr Sounds kThrows[] = {Sounds::Dice1, Sounds::Dice2, Sounds::Dice3};
      world->playSound(kThrows[static_cast<unsigned>(throwNr + drawn) % 3]);
    }
}

float Dice::speed() { return Globals::DICE_ROLL_SPEED > 0 ? Globals::DICE_ROLL_SPEED : 1.0f; }

void Dice::HideDie() {
  if (Dice3D* die = body.get()) {
    die->samplePlaying = false;
    die->Show(false);
  }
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
  if (const Dice3D* die = body.get(); die && DiceDataCache::Instance()) {
    rolling = die->samplePlaying;
    return;
  }
  elapsed_ += runtime().time().deltaTime();
  // At speed 3 the wait is 0.5 s.
  if (elapsed_ >= kReplaySeconds / speed()) rolling = false;
}
