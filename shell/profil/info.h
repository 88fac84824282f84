#pragma once
// The about screen ("UI_Info", opened from the profile hub): the version
// lines, the maker's five links, the store page and the feedback mail.
#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"
#include "shell/hub/back_handler.h"

class World;

class Info : public BackHandler {
 public:
  void DezazuraziLink();
  void FacebookLink();
  void Impressum();
  void AGBLink();
  void DatenschutzLink();
  void Rate();
  void Feedback();
  // Back to the profile hub; after an accepted invitation to the main menu.
  void BackNonStatic();

  void OnBack() override { BackNonStatic(); }
  void awake() override;
  void start() override;
  void onDestroy() override;

  World* W = nullptr;
  platform::Ref<platform::TextView> txttechnics1, txttechnics2, txttechnics3, txttechnics4;
  platform::Ref<platform::SceneObject> rate;
  bool isInvited = false;

 private:
  void FillVersions();
  void Open(std::string_view url);
  int invitedToken_ = 0;
  bool leaving_ = false;
};
