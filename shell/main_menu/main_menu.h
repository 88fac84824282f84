#pragma once
// The main menu (scene "UI_Hauptmenu"): the buttons that start an offline
// game, continue the saved one, go online, open the settings, the manual, the
// profile hub, the invite screen and the fair-dice screen; the two questions
// about a saved game; the start of the intro once the login has ended; the
// hint ticker; and, while the menu is shown, the per-frame pick-ups of a
// requested online game, an accepted invitation and a notification room.
// Loaded once at start-up, then only hidden and shown by the hub.
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"

class World;

class MainMenu : public platform::Behaviour {
 public:
  static constexpr int HINT_SPACE = 20;
  static constexpr int HINT_SPEED = 120;
  // The longest the intro waits for the backend login.
  static constexpr double kLoginWaitSeconds = 3.0;
  // Frames the menu waits at least once it had to wait for the login.
  static constexpr int kLoginWaitFrames = 90;

  // The menu (found once, searched again only when gone).
  static MainMenu* getInstance();

  // Buttons.
  void playOffline();
  void continueOffline();
  void playOnline();
  void einstellungen();
  void Manual();
  void hauptmenu();
  void inviteFriends();
  void FairDice();

  // Answers of the questions about a saved game (1 yes, 0 no).
  void checkSpielBeenden(int answer);
  void checkTurnierBeenden(int answer);
  // The rules question (no caller in code) and its answer.
  void RulesAlert();
  void rulesOKPressed(int answer);
  // Rating prompt of the recommended-apps panel; the three texts are not used.
  void onLowRating(const std::string&, const std::string&, const std::string&);
  void onHighRating(const std::string&, const std::string&, const std::string&, const std::string& url);
  void lowOKPressed(int answer);
  void highOKPressed(int answer);
  void okPressed(int answer);
  // Handler of the hub's invitation event: online play when the menu is shown.
  void onInvited();
  // After a language change: every tagged text of the loaded scenes shows the new language.
  void ChangeLanguage();
  // The ticker's layout, on the first frame a hint set is loaded.
  void InitHint();

  // The hub's show and hide fade the play buttons; continue only with a saved game.
  void FadeInPlayButtons(bool continueShown);
  void FadeOutPlayButtons();
  // The menu canvas is enabled (the menu is shown).
  bool MenuShown() const;

  bool textloaded = false;
  bool done = false;
  bool first_start = false;
  std::string rateurl;
  float masklength = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  platform::Routine StartAndTicker();
  void Ticker(float d);
  void SetMenuCanvas(bool enabled);

  World* W = nullptr;
  platform::Ref<platform::SceneObject> mainmenuUI, panel, text1, buttonOnline, fairdicetext;
  std::vector<platform::Ref<platform::SceneObject>> texts;
  std::vector<platform::Ref<platform::SceneObject>> playButtons;  // offline, continue, online, invite
  platform::Tweener fades_;
  int invitedToken_ = 0;
};
