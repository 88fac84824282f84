#pragma once
// One of the 26 point views of the board or one of the two home trays: the
// stack of checkers and markers standing on it, and the input flags the move
// input sets on it.
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "table/chip.h"

class Engine;

class Point : public platform::Behaviour {
 public:
  int chipCount = 0;                       // objects on it: checkers and markers
  int nr = -1;                             // 0..25; white's tray 25, black's tray 0
  bool home = false;                       // a home tray
  std::vector<platform::Ref<Chip>> chips;  // bottom first
  bool clickable = false, validStart = false, selected = false, validEnd = false, illegal = false;
  int normalMoveCount = 0;

  // Numbers the point (or tray) and empties its count.
  void init(int number, bool isHome);
  // Where the k-th object (from 1 at the bottom) stands, relative to the point's base.
  static platform::Vec3 SlotOffset(int number, bool isHome, int k);
  // The layer on the stack (0..4) of the k-th object; 0 in a tray.
  static int StackLayer(bool isHome, int k);
  // Where the k-th object stands when it is a target marker (lying flat on the point or tray floor).
  static platform::Vec3 MarkerOffset(int number, bool isHome, int k);
  // The place of the k-th object in the world.
  platform::Vec3 SlotPosition(int k) const;
  // Places count new checkers (or markers, colour 2) at once; checkers are written into the engine.
  void addChip(Engine& engine, platform::SceneObject& board, int color, int count);
  // Appends the checker and returns its place on the stack.
  platform::Vec3 getTopmostPosition(Chip& chip);
  // Removes and returns the top object; none when empty.
  Chip* getChipAndRemoveFromPoint();
  // Removes and returns the top checker when it is of the colour not on roll (a hit); else none.
  // A hit checker whose object is gone is taken off the list all the same and reported.
  Chip* removeKilledChip(int colourOnRoll);
  // Ends all flights and destroys every object on it.
  void removeAllChips();
  // Destroys the markers, top first.
  void Hide();
  // The top object blinks with the selection ring.
  void Blink();
  // Checkers on it, markers not counted.
  int GetRealChipCount() const;
  // No object's chain is running or paused.
  bool chipsAreLanded() const;
  // The top checker, or none.
  Chip* topChip() const;

  void onDestroy() override;
};
