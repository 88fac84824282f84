#pragma once
// The pictures of the in-game controls, drawn in code in the screens' style:
// the roll and end-of-turn faces of the roll/commit button, the undo arrow,
// the automatic-roll switch, the menu sign and the clock rings.
#include "platform/view/image.h"

namespace game_pictures {

// Two dice of the colour on move (0 white, 1 black; -1 one of each).
platform::Image RollDice(int color);
// A check mark on the colour on move's face: ends the turn.
platform::Image EndOfTurn(int color);
// A curved arrow back.
platform::Image Undo();
// The switch, on or off.
platform::Image AutoRoll(bool on);
// Three bars: back to the main menu.
platform::Image Menu();
// A die face 1..6, white or black, of 96 pixels.
platform::Image Die(int face, bool white);
// A ring of the given size.
platform::Image Ring(int size, int thickness);
// The share 0..1 of that ring, clockwise from the top (in 60 steps): the time left.
platform::Image RingShare(int size, int thickness, float share);

}  // namespace game_pictures
