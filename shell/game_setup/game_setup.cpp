/*
 * Runs the setup screen for a game against the computer or another human. awake() finds the parts,
 * start() sets them from Prefs, and a press on a setting changes Prefs first and then redraws what
 * shows it. CPUPanelOn picks the side: it decides which panel is visible, which color label is
 * written and whether StepOpponent moves through computer opponents or icons for the human one.
 */
#include "shell/game_setup/game_setup.h"

#include <string>

#include "config/globals.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/game_setup/game_setup_layout.h"
#include "shell/game_setup/setup_cycles.h"
#include "shell/hub/avatars.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/match_start/game_loader.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized.h"
#include "shell/ui/screen_pictures.h"
#include "shell/ui/ui_kit.h"

namespace {

// Gives null for a missing part as well as for a part without the component, so callers test the
// result once.
template <class T>
T* Find(platform::SceneObject& root, std::string_view path) {
  platform::SceneObject* part = root.child(path);
  return part ? part->getComponent<T>() : nullptr;
}

void SetShown(platform::SceneObject* part, bool shown) {
  if (part)
    if (auto* group = part->getComponent<platform::ViewGroup>()) group->setShown(shown);
}

void SetText(platform::TextView* view, std::string text) {
  if (view) ui::SetPlainText(*view, std::move(text));
}

}  // namespace

// The parts are looked up once and kept as references, which the other methods test before use.
// The cube's listener is attached here, before start() sets the toggle, which is why start() needs
// the fromStart guard.
void GameSetup::awake() {
  using namespace setup_layout;
  platform::SceneObject& root = object();
  cube = Find<platform::Toggle>(root, kCube);
  colortxtcpu = Find<platform::TextView>(root, kColorCpuText);
  colortxthuman = Find<platform::TextView>(root, kColorHumanText);
  timertxt = Find<platform::TextView>(root, kTimeText);
  pointstxt = Find<platform::TextView>(root, kPointsText);
  gegnername = Find<platform::TextView>(root, kName);
  panelCPU = root.child(kPanelCpu);
  panelHuman = root.child(kPanelHuman);
  panelSkills = root.child(kSkills);
  panelUI = root.child(kPanel);
  buttonCPU = Find<platform::Button>(root, kTabCpu);
  buttonHuman = Find<platform::Button>(root, kTabHuman);
  buttonChangeName = Find<platform::Button>(root, kRename);
  icon = Find<platform::ImageView>(root, kPicture);
  skillSlider = Find<platform::ImageView>(root, kSkillFill);
  risikoSlider = Find<platform::ImageView>(root, kRiskFill);
  CPUPanelOn = true;
  if (platform::Toggle* toggle = cube.get())
    toggle->addChangeListener([target = platform::Ref<GameSetup>(this)](bool on) {
      if (GameSetup* setup = target.get()) setup->pressDoppler(on);
    });
}

void GameSetup::start() {
  W = World::getInstance();
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<GameSetup>(this)] {
    if (GameSetup* setup = target.get()) setup->onInvited();
  });
  if (W) W->SetBlur(true);
  // kiAktiv and CPUPanelOn change together, here and in the two tab presses; the screen opens on
  // the computer side whatever was chosen before.
  Prefs::kiAktiv = 1;
  CPUPanelOn = true;
  fromStart = true;
  // A match to 1 point is played without the cube, so the toggle is off and locked.
  if (Prefs::pointsToWin == 1) {
    Prefs::cubeEnabled = 0;
    SetCubeToggle(false, false);
  } else {
    SetCubeToggle(Prefs::cubeEnabled == 1, true);
  }
  // Remembers the cube choice apart from the toggle, so PressPointstoWin can pass it to
  // CubeToggleFor when the match length changes.
  merkeisOn = Prefs::cubeEnabled == 1;
  fromStart = false;
  SetText(gegnername.get(), Prefs::opponentName);
  DrawPanel();
}

void GameSetup::onDestroy() { World::UnsubscribeInvited(invitedToken_); }

void GameSetup::SetCubeToggle(bool on, bool interactable) {
  platform::Toggle* toggle = cube.get();
  if (!toggle) return;
  toggle->interactable = interactable;
  toggle->setIsOn(on);
  // Drawn here explicitly because pressDoppler, which otherwise does it, returns early while
  // fromStart is set.
  setup_layout::ShowCubeSwitch(*toggle);
}

// Brings the whole screen in line with CPUPanelOn. The human side's name is set here, since
// DrawOpponent writes a name only for a computer opponent; both sides share the one name label.
void GameSetup::DrawPanel() {
  SetShown(panelCPU.get(), CPUPanelOn);
  SetShown(panelSkills.get(), CPUPanelOn);
  SetShown(panelHuman.get(), !CPUPanelOn);
  if (auto* b = buttonCPU.get()) setup_layout::ShowTab(*b, CPUPanelOn);
  if (auto* b = buttonHuman.get()) setup_layout::ShowTab(*b, !CPUPanelOn);
  if (auto* b = buttonChangeName.get()) SetShown(&b->object(), !CPUPanelOn);
  if (!CPUPanelOn) SetText(gegnername.get(), Prefs::opponentName);
  DrawColor();
  DrawOpponent();
  if (CPUPanelOn) DrawPoints();
  else DrawTime();
}

void GameSetup::DrawOpponent() {
  if (CPUPanelOn) {
    // A step of 0 asks for the current opponent without moving on; the result indexes cpuNames.
    const int n = setup_cycles::Wrap(Prefs::cpuSelect, 0, Globals::PREFS_MAXKILEVEL);
    if (auto* picture = icon.get()) picture->setImage(screen_pictures::Avatar(runtime(), ComputerIconPath(n)));
    SetText(gegnername.get(), std::string(Globals::cpuNames[static_cast<std::size_t>(n)].name));
    if (auto* bar = skillSlider.get()) bar->setFillAmount(setup_cycles::SkillBar(Prefs::kiLevel));
    if (auto* bar = risikoSlider.get()) bar->setFillAmount(Prefs::GetKIAggro(false));
  } else if (auto* picture = icon.get()) {
    picture->setImage(screen_pictures::Avatar(runtime(), HotseatIconPath(Prefs::gegnerIcon)));
  }
}

// The text key is built from the number, so color 2 reads "Settings_Color2". Only the visible
// side's label is written; the other catches up when a tab press calls DrawPanel.
void GameSetup::DrawColor() {
  const std::string text = Localized("Settings_Color" + std::to_string(Prefs::color));
  SetText((CPUPanelOn ? colortxtcpu : colortxthuman).get(), text);
}

void GameSetup::DrawTime() { SetText(timertxt.get(), Localized("Settings_Time" + std::to_string(Prefs::time_))); }

void GameSetup::DrawPoints() { SetText(pointstxt.get(), std::to_string(Prefs::pointsToWin)); }

void GameSetup::pressCPUvsHuman() {
  // A press on the tab already open changes nothing and skips the redraw.
  if (CPUPanelOn) return;
  Prefs::kiAktiv = 1;
  CPUPanelOn = true;
  DrawPanel();
}

void GameSetup::pressHumanvsHuman() {
  if (!CPUPanelOn) return;
  Prefs::kiAktiv = 0;
  CPUPanelOn = false;
  DrawPanel();
}

// Shared by both arrows, with step 1 or -1. The choice goes to the store and is saved at once,
// unlike color, time and match length, whose presses change only the Prefs fields.
void GameSetup::StepOpponent(int step) {
  if (W) W->playSound(Sounds::Button);
  platform::KeyValueStore& store = Prefs::Store();
  if (CPUPanelOn) {
    Prefs::cpuSelect = setup_cycles::Wrap(Prefs::cpuSelect, step, Globals::PREFS_MAXKILEVEL);
    // The level follows from the chosen opponent through the table, so both are written together
    // and the skill bar matches the name.
    Prefs::kiLevel = setup_cycles::cpuSkill[Prefs::cpuSelect];
    store.setInt("prevs_kiLevel", Prefs::kiLevel);
    store.setInt("prevs_cpuSelect", Prefs::cpuSelect);
  } else {
    Prefs::gegnerIcon = setup_cycles::Wrap(Prefs::gegnerIcon, step, 8);
    store.setInt("prevs_gegnerIcon", Prefs::gegnerIcon);
  }
  store.save();
  DrawOpponent();
}

void GameSetup::NextOpp() { StepOpponent(1); }

void GameSetup::PrevOpp() { StepOpponent(-1); }

void GameSetup::PressColor() {
  if (W) W->playSound(Sounds::Button);
  Prefs::color = setup_cycles::Wrap(Prefs::color, 1, Globals::PREFS_MAXCOLOR);
  DrawColor();
}

void GameSetup::PressTimer() {
  if (W) W->playSound(Sounds::Button);
  Prefs::time_ = setup_cycles::Wrap(Prefs::time_, 1, Globals::PREFS_MAXTIME);
  DrawTime();
}

void GameSetup::PressPointstoWin() {
  if (W) W->playSound(Sounds::Button);
  Prefs::pointsToWin = setup_cycles::NextPointsToWin(Prefs::pointsToWin);
  const setup_cycles::CubeToggle toggle = setup_cycles::CubeToggleFor(Prefs::pointsToWin, merkeisOn);
  // Keeps pressDoppler from taking this change of the toggle for a tap, which would play the
  // switch sound and overwrite the remembered choice in merkeisOn.
  fromStart = true;
  SetCubeToggle(toggle.isOn, toggle.interactable);
  fromStart = false;
  DrawPoints();
}

// Runs on changes of the toggle, whether by the player or by code; fromStart marks the latter, and
// those are ignored.
void GameSetup::pressDoppler(bool on) {
  if (fromStart) return;
  Prefs::cubeEnabled = on ? 1 : 0;
  if (W) W->playSound(on ? Sounds::Switch_On : Sounds::Switch_Off);
  merkeisOn = on;
  if (platform::Toggle* toggle = cube.get()) setup_layout::ShowCubeSwitch(*toggle);
}

void GameSetup::ChangeName() {
  if (W) W->playSound(Sounds::Button);
  // The panel is hidden while the name is being entered; NameOK shows it again.
  SetShown(panelUI.get(), false);
  if (W)
    W->makeInput(20, 0, Localized("Input_EnterName"), Localized("Input_EnterName"), Prefs::opponentName,
                 [target = platform::Ref<GameSetup>(this)](int erg) {
                   if (GameSetup* setup = target.get()) setup->NameOK(erg);
                 });
}

// The panel returns before the answer is examined, so an answer that yields no name also leads
// back to the setup, with the old name kept.
void GameSetup::NameOK(int erg) {
  SetShown(panelUI.get(), true);
  const std::optional<std::string> name =
      setup_cycles::NameFromAnswer(erg, W ? W->userinput : std::string(), Localized("CPU_Name"));
  if (!name) return;
  Prefs::opponentName = *name;
  SetText(gegnername.get(), *name);
  Prefs::Store().setString("prevs_opponentName", *name);
}

void GameSetup::startGame() {
  if (W) W->playSound(Sounds::Button);
  if (GameLoader* loader = GameLoader::Instance()) loader->Load(false, false, 0, false);
}

// Leaves for the main menu and lifts the blur that start() put on.
void GameSetup::Abbrechen() {
  if (W) W->playSound(Sounds::Button);
  runtime().unloadScene(scenes::GameSetup);
  if (W) W->ShowHauptmenu();
  Prefs::LoadPrefs();
  if (W) W->SetBlur(false);
}
