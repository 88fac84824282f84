/*
 * Joins the table's demands into one request to the hub; a single true demand suffices.
 */
#include "table/render_speed.h"

#include "shell/hub/world.h"

bool WantsFastRendering(const RenderDemand& d) {
  return d.rolling || d.checkerMoving || d.matchStarting || d.forcedByHub || d.directionArrowShown;
}

void SetRenderSpeed(World& world, const RenderDemand& demand) { world.Fast(WantsFastRendering(demand)); }
