#pragma once
// The wiring of the app's parts: every link a lower part calls a higher one
// through, registered once at start-up (RegisterAppScenes calls it).

// Registers the table's, the relay manager's and the ad manager's sides of the links.
void RegisterAppLinks();
