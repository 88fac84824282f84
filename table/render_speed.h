#pragma once
// The table's wish for fast or slow rendering, behind the battery-saving
// switch: fast while something moves or waits on the player's eye.
class World;

struct RenderDemand {
  bool rolling = false;              // the turn's dice are rolling
  bool checkerMoving = false;        // a checker is on its way
  bool matchStarting = false;        // a match start is running
  bool forcedByHub = false;          // the hub forces it (a cube offer waits)
  bool directionArrowShown = false;  // a playing-direction arrow is shown
};

// True when any of the demands asks for fast rendering.
bool WantsFastRendering(const RenderDemand& demand);
// Asks the hub for fast or slow rendering (it changes the rate only with battery saving on).
void SetRenderSpeed(World& world, const RenderDemand& demand);
