#pragma once
// Asks the ad manager to show the fullscreen start advertisement
// (OrvexManager::ShowStartAd); true when one was shown. Advertising is not
// built yet: no advertisement is ever found.
bool ShowStartAd();
