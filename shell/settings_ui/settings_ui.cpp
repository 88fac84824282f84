/*
 * Runs the settings screen: awake finds the controls and sets them from Prefs, start takes over
 * the world state and can fade the panel in, and the handlers write each change to Prefs and save
 * it at once. noHaptic mutes the switch, language chip and privacy handlers from awake to the end
 * of start, so filling in the controls does not count as input. A language change unloads and
 * reloads the scene; openedFrom and reloading carry over to the new screen. Once leaving_ is set,
 * further requests to leave or change the language are ignored.
 */
#include "shell/settings_ui/settings_ui.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "platform/view/ui_tweens.h"
#include "shell/hub/banner.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/main_menu/main_menu.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "shell/settings_ui/orvex_manager_calls.h"
#include "shell/settings_ui/settings_ui_layout.h"
#include "shell/texts/localized.h"
#include "shell/texts/localized_text.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_parts.h"
#include "shell/ui/ui_rows.h"

namespace {

constexpr const char* kSpeedKeys[] = {"Settings_SpeedNormal", "Settings_SpeedFast", "Settings_SpeedInstant"};
constexpr float kOpenSeconds = 0.3f;

// The parts of this screen by their full paths.
platform::SceneObject* PartOf(platform::SceneObject& root, std::string_view path) { return ui::PartByPath(root, path); }
template <class T>
platform::Ref<T> Found(platform::SceneObject& root, std::string_view path) {
  return ui::FoundByPath<T>(root, path);
}

}  // namespace

void SettingsUI::awake() {
  using namespace settings_layout;
  noHaptic = true;
  isInvited = false;
  // The callback holds a Ref, not this, so an invitation that arrives after the screen is gone
  // finds nothing to call.
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<SettingsUI>(this)] {
    if (SettingsUI* screen = target.get()) screen->onInvited();
  });
  mm = MainMenu::getInstance();
  platform::SceneObject& rt = object();
  groupGame = PartOf(rt, kGame);
  showmoves = Found<platform::Toggle>(rt, kShowMoves);
  autoend = Found<platform::Toggle>(rt, kAutoEnd);
  autodice = Found<platform::Toggle>(rt, kAutoRoll);
  showpip = Found<platform::Toggle>(rt, kPip);
  sound = Found<platform::Toggle>(rt, kSound);
  vibrations = Found<platform::Toggle>(rt, kVibration);
  languagetxt = Found<platform::TextView>(rt, kLanguageText);
  speedtxt = Found<platform::TextView>(rt, kSpeedText);
  gdprOptions = PartOf(rt, kPrivacy);
  gdpr = Found<platform::TextView>(rt, std::string(kPrivacy) + "/Label");
  for (int i = 0; i < 9; ++i)
    languageToggle[i] = Found<platform::Toggle>(rt, std::string(kLanguages) + "/Lang" + std::to_string(i));

  // A stored language outside the nine is shown and treated as English.
  if (Prefs::language < 0 || Prefs::language > 8) Prefs::language = 0;
  if (platform::Toggle* chip = languageToggle[Prefs::language].get()) chip->setIsOn(true);
  const std::pair<platform::Ref<platform::Toggle>*, int> switches[] = {
      {&showmoves, Prefs::gameShowMoves}, {&autoend, Prefs::gameAutomaticEnd}, {&autodice, Prefs::gameAutomaticRoll},
      {&showpip, Prefs::gamePip},         {&sound, Prefs::gameSound},          {&vibrations, Prefs::gameVibrationen}};
  for (auto [toggle, value] : switches)
    if (platform::Toggle* shown = toggle->get()) {
      shown->setIsOn(value == 1);
      ui::ShowSwitch(*shown);
    }
}

void SettingsUI::start() {
  W = World::getInstance();
  // Where the screen came from; its own reload and the manual keep the first answer.
  if (World::oldscreen == 1 || World::oldscreen == 2) openedFrom = World::oldscreen;
  if (W) W->SetBlur(true);
  // Set after openedFrom has been read above. On a reload the value is already 3, which the test
  // skips, so the first origin stays.
  World::oldscreen = 3;
  ShowBanner();
  // Fades in only when animactive asks for it, and clearing the flag uses the request up. A
  // language reload shows the panel at once.
  if (W && W->animactive && !reloading) {
    W->animactive = false;
    if (platform::SceneObject* panel = object().child("Panel"))
      if (auto* group = panel->getComponent<platform::ViewGroup>()) {
        group->setAlpha(0);
        anim.start(platform::fadeLeg(*group, 1, kOpenSeconds));
      }
  }
  reloading = false;
  ShowSpeed();
  if (platform::TextView* text = languagetxt.get()) ui::SetPlainText(*text, lang[Prefs::language]);
  noHaptic = false;
}

void SettingsUI::update() {
  anim.update(float(runtime().time().deltaTime()), float(runtime().time().unscaledDeltaTime()));
}

void SettingsUI::onDestroy() { World::UnsubscribeInvited(invitedToken_); }

void SettingsUI::GameSwitch(int& field, bool on, bool vibrate) {
  if (noHaptic) return;
  // Before the change, so that switching the sound itself on is silent.
  if (W) W->playSound(on ? Sounds::Switch_On : Sounds::Switch_Off);
  field = on ? 1 : 0;
  // After the change, and skipped for the vibration switch itself, which passes false.
  if (vibrate && W) W->Vibrate();
  Prefs::SavePrefs();
}

void SettingsUI::PressShowmove(bool on) { GameSwitch(Prefs::gameShowMoves, on); }
void SettingsUI::PressAutoEnd(bool on) { GameSwitch(Prefs::gameAutomaticEnd, on); }
void SettingsUI::PressShowPip(bool on) { GameSwitch(Prefs::gamePip, on); }
void SettingsUI::PressSound(bool on) { GameSwitch(Prefs::gameSound, on); }
void SettingsUI::PressVibrationen(bool on) { GameSwitch(Prefs::gameVibrationen, on, false); }

void SettingsUI::PressAutoDice(bool on) {
  if (noHaptic) return;
  GameSwitch(Prefs::gameAutomaticRoll, on);
  // The seats hold copies, which GameSwitch does not reach.
  for (Vestra::Player& seat : GameData::player) seat.autoroll = Prefs::gameAutomaticRoll;
}

void SettingsUI::SetLanguage(bool on) {
  if (noHaptic || !on) return;
  int chosen = -1;
  // Takes the chip with the lowest number that is on. A chip going off also reports, which the !on
  // test filters out; choosing the current language again ends below without a reload.
  for (int i = 0; i < 9 && chosen < 0; ++i)
    if (platform::Toggle* chip = languageToggle[i].get(); chip && chip->isOn()) chosen = i;
  if (chosen < 0 || chosen == Prefs::language) return;
  ChangeLanguageTo(chosen);
}

void SettingsUI::NextLanguage() { ChangeLanguageTo((Prefs::language + 1) % 9); }

// Adding 8 steps back without a negative remainder: from 0 it gives 8, from 3 it gives 11 % 9 = 2.
void SettingsUI::PrevLanguage() { ChangeLanguageTo((Prefs::language + 8) % 9); }

void SettingsUI::ChangeLanguageTo(int language) {
  if (leaving_) return;
  // The order below matters: the texts are loaded before the scene comes back and before the menu
  // is re-translated, and reloading is set before the new screen's start reads it.
  leaving_ = true;
  noHaptic = true;
  Prefs::language = language;
  if (LocalizationManager* texts = LocalizationManager::Instance())
    texts->LoadLocalizedText(World::GetLanguageName(language), "");
  Prefs::SavePrefs();
  runtime().unloadScene(scenes::Settings);
  reloading = true;
  runtime().loadScene(scenes::Settings, platform::LoadMode::Additive);
  // The arrows re-translate the main menu as the chips do.
  if (MainMenu* menu = MainMenu::getInstance()) menu->ChangeLanguage();
}

void SettingsUI::ShowSpeed() {
  if (Prefs::chipAnimation < 0 || Prefs::chipAnimation > 2) Prefs::chipAnimation = Prefs::ANIMATION_NORMAL;
  if (platform::TextView* text = speedtxt.get()) {
    text->setText(Localized(kSpeedKeys[Prefs::chipAnimation]));
    ApplyTextDirection(*text, text->object());
  }
}

void SettingsUI::AnimSpeedPressed() {
  // The modes run 0, 1, 2 and back to 0. Only this one key is written, so other fields are not
  // saved along with it.
  Prefs::chipAnimation = (Prefs::chipAnimation + 1) % 3;
  Prefs::Store().setInt("prevs_chipAnimation", Prefs::chipAnimation);
  Prefs::Store().save();
  ShowSpeed();
}

void SettingsUI::PressGDPROptions() {
  if (noHaptic) return;
  Debug::Log("GDPR Options pressed");
  noHaptic = true;
  OrvexManagerCalls::EditConsent();
  noHaptic = false;
}

void SettingsUI::OnConsentDialogLoaded() {
  Debug::Log("OnConsentDialogLoaded");
  if (platform::SceneObject* options = gdprOptions.get()) options->setActive(true);
}

// Unloads this scene only; the caller brings up what follows. leaving_ makes a second press do
// nothing.
void SettingsUI::Leave() {
  leaving_ = true;
  runtime().unloadScene(scenes::Settings);
}

void SettingsUI::Back() {
  if (leaving_ || !W) return;
  Leave();
  // Returns to the profile just when the screen was opened from there (2) and no invitation came;
  // in other cases the main menu appears.
  if (isInvited || openedFrom != 2) {
    W->animactive = true;
    W->ShowHauptmenu();
    return;
  }
  W->animactive = true;
  runtime().loadScene(scenes::Profil, platform::LoadMode::Additive);
}

void SettingsUI::Manual() {
  if (leaving_ || !W) return;
  Leave();
  W->animactive = true;
  runtime().loadScene(scenes::Manual, platform::LoadMode::Additive);
}

void SettingsUI::Profil() {
  if (leaving_ || !W) return;
  Leave();
  W->animactive = true;
  runtime().loadScene(scenes::Profil, platform::LoadMode::Additive);
}

void SettingsUI::onInvited() {
  // Set before Back, which reads it to choose the main menu over the profile.
  isInvited = true;
  Back();
}
