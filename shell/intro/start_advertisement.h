#pragma once
// The fullscreen start advertisement the intro camera asks for, through the
// registered ad manager (shell/hub/banner.h). Neither call waits for the kit.

// Shows the start advertisement; true when one was shown.
bool ShowStartAd();
// True once the kit has answered that no start advertisement can come (also
// without an ad manager): the intro need not ask again.
bool NoStartAdComing();
