#include "modules/ads/orvex_manager.h"

#include "config/debug.h"

void OrvexManager::ShowOrvex() { Debug::LogFremdSDK("OrvexManager.ShowOrvex"); }

void OrvexManager::HideOrvex() { Debug::LogFremdSDK("OrvexManager.HideOrvex"); }

void OrvexManager::ShowInterstitial() { Debug::LogFremdSDK("OrvexManager.ShowInterstitial"); }
