// The table's camera switches. The cameras come with the board's models; until
// then each switch is one log line and no camera animation plays.
#include "config/debug.h"
#include "table/board.h"

void Board::setBoardCamera() { Debug::Log("Board.setBoardCamera"); }

void Board::setMenuCamera() { Debug::Log("Board.setMenuCamera"); }

bool Board::CameraIsPlaying() const { return false; }
