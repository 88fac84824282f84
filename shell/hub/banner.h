#pragma once
// The bottom advertising banner (OrvexManager::ShowOrvex and HideOrvex).
// Advertising is not built yet: both only log.

// Shows the banner; call when a screen opened from the menu opens.
void ShowBanner();
// Hides the banner; call when the main menu is shown.
void HideBanner();
