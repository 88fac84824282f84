#pragma once
// The content of the popup scenes.
#include <memory>

#include "platform/runtime/scenes.h"

class Popups;

// "UI_PopupAlert" (root "PopupAlert_UI") or "UI_PopupGameover" (root "PopupGameover_UI").
void BuildAlertScene(platform::Scene& scene, std::shared_ptr<Popups> popups, bool gameOver);
// "UI_PopupInfo" (root "PopupInfo_UI").
void BuildInfoScene(platform::Scene& scene, std::shared_ptr<Popups> popups);
// "UI_PopupInput" (root "Popup").
void BuildInputScene(platform::Scene& scene, std::shared_ptr<Popups> popups);
