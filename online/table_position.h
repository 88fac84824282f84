#pragma once
// What the relay manager needs from the game table, which sits above it: the
// table engine's mirror position, the position a continued save game starts
// from. app/ registers the table's side at start-up.
#include "engine/engine.h"
#include "shell/hub/registered_link.h"

class TablePosition : public RegisteredLink<TablePosition> {
 public:
  virtual ~TablePosition() = default;
  // The table's engine; nullptr while the app has no table (or before app/ registered the table).
  virtual Engine* TableEngine() = 0;
};
