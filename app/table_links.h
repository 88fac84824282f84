#pragma once
// The game table's side of the links the hub, the shell's screens, the match
// start and the relay manager call it through (each over Board::getInstance()).
#include "online/table_position.h"
#include "shell/hub/table_link.h"
#include "shell/match_start/match_table.h"

// The table as the hub and the shell's screens use it.
TableLink& BoardTableLink();
// The table as the match start uses it.
MatchTable& BoardMatchTable();
// The table's position as the relay manager reads it.
TablePosition& BoardTablePosition();
