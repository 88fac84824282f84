#pragma once
// The table's start layout behind the main menu (Board::createStartaufstellung):
// the saved game when one runs, else the start position. Call at start-up and
// when a saved game is given up for a new setup.
void PlaceMenuStartLayout(bool animated, bool forMainMenu);
