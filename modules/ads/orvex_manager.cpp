#include "modules/ads/orvex_manager.h"

#include "config/debug.h"

void OrvexManager::ShowOrvex() { Debug::Log("OrvexManager.ShowOrvex: no advertising yet"); }

void OrvexManager::HideOrvex() { Debug::Log("OrvexManager.HideOrvex: no advertising yet"); }

void OrvexManager::ShowInterstitial() { Debug::LogFremdSDK("OrvexManager.ShowInterstitial"); }
