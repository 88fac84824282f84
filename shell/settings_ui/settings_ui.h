#pragma once
// The settings screen ("UI_Settings", over the hidden main menu, opened from
// the menu or the profile hub): six game switches, the checker animation
// speed, the text language (nine chips and two arrows) and the privacy
// options of the advertising consent. Every change is stored at once.
#include <array>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/view/controls.h"
#include "shell/hub/back_handler.h"

class World;
class MainMenu;

class SettingsUI : public BackHandler {
 public:
  // The display names of the nine languages, in the order of Prefs::language.
  static constexpr std::array<const char*, 9> lang = {"English",   "Deutsch", "Español", "Italiano", "Français",
                                                      "Português", "Pусский", "Türkçe",  "فارسی"};
  // Where the open screen came from (World::oldscreen: 1 main menu, 2 profile
  // hub); kept across the screen's own reloads and the manual opened from it.
  static inline int openedFrom = 1;
  // The screen is being reloaded for a new language: the copy opens without its animation.
  static inline bool reloading = false;

  // Change handlers of the switches (ignored while noHaptic is set).
  void PressShowmove(bool on);
  void PressAutoEnd(bool on);
  void PressAutoDice(bool on);
  void PressShowPip(bool on);
  void PressSound(bool on);
  void PressVibrationen(bool on);
  // Handler of all nine language chips: the first chip that is on becomes the language.
  void SetLanguage(bool on);
  // Buttons.
  void AnimSpeedPressed();
  void PressGDPROptions();
  void NextLanguage();
  void PrevLanguage();
  void Back();
  void Manual();
  void Profil();
  // The consent dialog has loaded (no caller yet): shows the privacy-options button.
  void OnConsentDialogLoaded();
  // The hub's invitation event: back, then the main menu opens the lobby.
  void onInvited();

  void OnBack() override { Back(); }
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  World* W = nullptr;
  MainMenu* mm = nullptr;
  bool noHaptic = true;
  bool isInvited = false;
  platform::Ref<platform::SceneObject> groupGame, gdprOptions;
  platform::Ref<platform::Toggle> showmoves, autoend, autodice, showpip, sound, vibrations;
  std::array<platform::Ref<platform::Toggle>, 9> languageToggle;
  platform::Ref<platform::TextView> languagetxt, speedtxt, gdpr;

 private:
  // A game switch: the sounds, the field, vibration and the save.
  void GameSwitch(int& field, bool on, bool vibrate = true);
  // Stores a new language, loads its texts, saves and reloads the screen.
  void ChangeLanguageTo(int language);
  void ShowSpeed();
  void Leave();
  platform::Tweener anim;
  int invitedToken_ = 0;
  bool leaving_ = false;
};
