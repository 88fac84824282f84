#pragma once
// The offline game setup (scene "UI_Game_Setup", object "Game_Setup_UI"): a
// game against one of eight computer opponents or a hot-seat game of two
// players on this device, with colour, points to win and the doubling cube
// (against the computer), time and the second player's name and picture
// (hot-seat). It edits the offline settings in memory; opponent, level,
// picture and name are stored at once, the rest when the match starts.
#include "platform/runtime/ref.h"
#include "platform/view/controls.h"
#include "shell/hub/back_handler.h"

class World;

class GameSetup : public BackHandler {
 public:
  // Controls.
  void pressCPUvsHuman();
  void pressHumanvsHuman();
  void NextOpp();
  void PrevOpp();
  void PressColor();
  void PressTimer();
  void PressPointstoWin();
  // Change handler of the cube toggle.
  void pressDoppler(bool on);
  void ChangeName();
  void startGame();
  // Back: unloads the screen, shows the main menu and drops every choice not stored.
  void Abbrechen();
  // Answer of the rename input: the entered length, -1 on cancel.
  void NameOK(int erg);
  void onInvited() { Abbrechen(); }

  void OnBack() override { Abbrechen(); }
  void awake() override;
  void start() override;
  void onDestroy() override;

  bool CPUPanelOn = true;
  bool fromStart = false;
  bool merkeisOn = false;

 private:
  void DrawPanel();
  void DrawOpponent();
  void DrawColor();
  void DrawTime();
  void DrawPoints();
  void SetCubeToggle(bool on, bool interactable);
  void StepOpponent(int step);

  World* W = nullptr;
  platform::Ref<platform::Toggle> cube;
  platform::Ref<platform::TextView> colortxtcpu, colortxthuman, timertxt, pointstxt, gegnername;
  platform::Ref<platform::SceneObject> panelCPU, panelHuman, panelSkills, panelUI;
  platform::Ref<platform::Button> buttonCPU, buttonHuman, buttonChangeName;
  platform::Ref<platform::ImageView> icon, skillSlider, risikoSlider;
  int invitedToken_ = 0;
};
