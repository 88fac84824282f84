#include "shell/popups/popup_scenes.h"

#include "platform/runtime/scene_object.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popup_info.h"
#include "shell/popups/popup_input.h"

void BuildAlertScene(platform::Scene& scene, std::shared_ptr<Popups> popups, bool gameOver) {
  platform::SceneObject& root = scene.createObject(gameOver ? "PopupGameover_UI" : "PopupAlert_UI");
  root.addComponent<PopupAlert>(std::move(popups));
}

void BuildInfoScene(platform::Scene& scene, std::shared_ptr<Popups> popups) {
  platform::SceneObject& root = scene.createObject("PopupInfo_UI");
  root.addComponent<PopupInfo>(std::move(popups));
}

void BuildInputScene(platform::Scene& scene, std::shared_ptr<Popups> popups) {
  platform::SceneObject& root = scene.createObject("Popup");
  root.addComponent<PopupInput>(std::move(popups));
}
