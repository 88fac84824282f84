#include "table/game_scene.h"

#include <string>

#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "platform/view/painter.h"
#include "shell/ui/ui_kit.h"
#include "table/auto_roll_toggle.h"
#include "table/board.h"
#include "table/game_pictures.h"
#include "table/game_ui.h"
#include "table/pip_counter.h"
#include "table/table_dimensions.h"
#include "table/turn_clock.h"
#include "table/turn_timer.h"

namespace game_scene {

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

constexpr float kColumn = table_dimensions::kControlColumn;  // width of each side column
constexpr float kSmallButton = 100;                          // 54 px in the phone shape
constexpr float kRollSize = 160;                             // the largest control
constexpr float kClockSize = 112;
constexpr float kPanelWidth = 220, kPanelHeight = 150;

// Calls a method of the controls while they exist.
template <class F>
std::function<void()> call(GameUI& controls, F f) {
  platform::Ref<GameUI> ref(&controls);
  return [ref, f] {
    if (GameUI* ui = ref.get()) f(*ui);
  };
}

platform::Button& pictureButton(SceneObject& parent, std::string name, const RectLayout& layout,
                                platform::Image picture, std::function<void()> onClick) {
  SceneObject& part = ui::Part(parent, std::move(name), layout);
  part.addComponent<platform::ImageView>(std::move(picture));
  auto& button = part.addComponent<platform::Button>();
  button.addClickListener(std::move(onClick));
  return button;
}

// A box centred at x (from the column's middle) and at y of the 720 reference units from the
// top, as a share of the height: where a root panel is shorter (kept clear of a notch and a
// home bar) the controls keep their order from top to bottom.
RectLayout inColumn(Vec2 size, float x, float y) { return RectLayout::centredAt({0.5f, y / 720.0f}, size, {x, 0}); }

// A clock: a dark disc, the ring of time left and the seconds.
Timer& clock(SceneObject& parent, std::string name, Vec2 centre, bool local) {
  SceneObject& holder = ui::Part(parent, std::move(name), inColumn({kClockSize, kClockSize}, centre.x, centre.y));
  Timer& t = holder.addComponent<Timer>();
  t.PlayerTimer = local;
  SceneObject& shadow = ui::Part(holder, "Shadow", RectLayout::filling(4));
  shadow.addComponent<platform::ImageView>(ui::RoundedPicture(104, 104, 52), platform::Color::hex(0x101512, 220));
  SceneObject& ring = ui::Part(holder, "Ring", RectLayout::filling(0));
  auto& image = ring.addComponent<platform::ImageView>(game_pictures::Ring(112, 12), ui::kGold);
  SceneObject& seconds = ui::Part(holder, "Seconds", RectLayout::filling(14));
  platform::TextView& text =
      ui::PlainText(seconds, "Text", RectLayout::filling(0), "", ui::Style(36, ui::kIvory, true));
  t.textSec = &seconds;
  t.shadow = &shadow;
  t.image = &image;
  t.tmp = &text;
  for (SceneObject* part : {&shadow, &ring, &seconds}) part->setActive(false);
  return t;
}

// A player panel's place: 12 units from the top of the left column, or from its bottom.
RectLayout panelPlace(bool atBottom) {
  return atBottom ? RectLayout{{0, 1}, {0, 1}, {10, -12 - kPanelHeight}, {10 + kPanelWidth, -12}}
                  : RectLayout{{0, 0}, {0, 0}, {10, 12}, {10 + kPanelWidth, 12 + kPanelHeight}};
}

// A player panel: avatar (the opponent's is a button), name, points.
SceneObject& panel(GameUI& controls, SceneObject& parent, std::string name, const RectLayout& place, int index) {
  SceneObject& p = ui::Panel(parent, std::move(name), place, {kPanelWidth, kPanelHeight}, ui::kPanel);
  SceneObject& avatar = ui::Part(p, "Avatar", RectLayout{{0, 0}, {0, 0}, {10, 10}, {98, 98}});
  controls.playerImage[static_cast<size_t>(index)] =
      &avatar.addComponent<platform::ImageView>(ui::RoundedPicture(88, 88, 16), ui::kPanelInner);
  if (index == 0) {
    auto& button = avatar.addComponent<platform::Button>();
    button.addClickListener(call(controls, [](GameUI& ui) { ui.OpponentPressed(); }));
    controls.oppButton = &button;
  }
  platform::TextStyle nameStyle = ui::Style(ui::kSmallTextSize, ui::kIvory, true, platform::HorizontalAlign::Left);
  nameStyle.wrap = false;
  nameStyle.bestFit = true;
  nameStyle.minSize = 26;
  nameStyle.maxSize = ui::kSmallTextSize;
  controls.playername[static_cast<size_t>(index)] =
      &ui::PlainText(p, "Name", RectLayout{{0, 0}, {0, 0}, {12, 102}, {kPanelWidth - 12, 142}}, "", nameStyle);
  platform::TextView& points = ui::PlainText(p, "Points", RectLayout{{0, 0}, {0, 0}, {104, 56}, {kPanelWidth - 8, 98}},
                                             "", ui::Style(ui::kSmallTextSize, ui::kGold, true));
  (index == 0 ? controls.pointsplayer1 : controls.pointsplayer2) = &points;
  SceneObject& zzz = ui::Part(p, "Zzz", RectLayout{{0, 0}, {0, 0}, {10, 60}, {98, 98}});
  ui::PlainText(zzz, "Text", RectLayout::filling(0), "zzz", ui::Style(ui::kSmallTextSize, ui::kMuted, true));
  controls.zzz[static_cast<size_t>(index)] = &zzz;
  return p;
}

const char* kUndo[2] = {"GameUI/Panel/SeatButtons/Undo0", "GameUI/Panel/SeatButtons/Undo1"};
const char* kAuto[2] = {"GameUI/Panel/SeatButtons/AutoRoll0", "GameUI/Panel/SeatButtons/AutoRoll1"};

}  // namespace

const char* UndoPath(int i) { return kUndo[i == 0 ? 0 : 1]; }
const char* AutoRollPath(int i) { return kAuto[i == 0 ? 0 : 1]; }

void Build(platform::Scene& scene) {
  SceneObject& root = ui::ScreenRoot(scene, kCanvas);
  GameUI& controls = root.addComponent<GameUI>();
  platform::Runtime& runtime = scene.runtime();
  SceneObject& panelUI = ui::Part(root, "Panel", RectLayout::filling(0));
  controls.panelUI = &panelUI;

  // Left: the opponent above, the local player below, their clocks and the menu between.
  SceneObject& left = ui::Part(panelUI, "Left", RectLayout{{0, 0}, {0, 1}, {0, 0}, {kColumn, 0}});
  // The opponent's panel sits in a slot of its own size, turned to the far seat in a hot-seat game.
  controls.slotLinks = &ui::Part(left, "SlotLinks", panelPlace(false));
  controls.slotLinks->addComponent<platform::UiHalfTurn>().turned = false;
  controls.spieler1 = &panel(controls, *controls.slotLinks, "Spieler1", RectLayout::filling(0), 0);
  controls.spieler2 = &panel(controls, left, "Spieler2", panelPlace(true), 1);
  controls.timer[0] = &clock(left, "TimerOpp", {-50, 238}, false);
  controls.timer[1] = &clock(left, "TimerMe", {-50, 482}, true);
  platform::Button& menu =
      pictureButton(left, "MainMenu", RectLayout::centredAt({0.5f, 0.5f}, {kSmallButton, kSmallButton}, {-50, 0}),
                    game_pictures::Menu(), call(controls, [](GameUI& ui) { ui.backToMainmenuNonStatic(); }));
  controls.mainmenuButton = &menu;
  SceneObject& wait =
      ui::Part(left, "MainMenuWait", RectLayout::centredAt({0.5f, 0.5f}, {kSmallButton, kSmallButton}, {-50, 0}));
  wait.addComponent<platform::WaitingIndicator>(ui::kIvory);
  wait.setActive(false);
  controls.backToMainMenuWait = &wait;

  // Right: the cube group and the button group, each turned to the player on move.
  const RectLayout column{{1, 0}, {1, 1}, {-kColumn, 0}, {0, 0}};
  SceneObject& cubeGroup = ui::Part(panelUI, "CubeSwitch", column);
  controls.buttonSwitchCube = &cubeGroup;
  SceneObject& marker = ui::Part(cubeGroup, "CubeMarker", inColumn({136, 136}, 0, 190));
  marker.addComponent<platform::ImageView>(game_pictures::Ring(136, 10), ui::kGold);
  marker.setActive(false);
  controls.cubeMarker = &marker;
  SceneObject& cubeObject = ui::Part(cubeGroup, "Cube", inColumn({108, 108}, 0, 190));
  controls.cubeFace = &cubeObject.addComponent<platform::ImageView>(ui::RoundedPicture(108, 108, 18), ui::kIvory);
  auto& cubeButton = cubeObject.addComponent<platform::Button>();
  cubeButton.addClickListener(call(controls, [](GameUI& ui) { ui.cubePressed(); }));
  controls.cube = &cubeButton;
  controls.cubeText = &ui::PlainText(cubeObject, "Value", RectLayout::filling(8), "64",
                                     ui::Style(52, platform::Color::hex(0x2A211C), true));
  controls.cubeRotator = runtime.find("DoublingCube", platform::FindScope::IncludeInactive);

  SceneObject& buttons = ui::Part(panelUI, "ButtonSwitch", column);
  controls.buttonSwitch = &buttons;
  for (int i = 0; i < 2; ++i) {
    SceneObject& die = ui::Part(buttons, i == 0 ? "WuerfelDisplay1" : "WuerfelDisplay2",
                                inColumn({72, 72}, i == 0 ? -46.0f : 46.0f, 360));
    controls.diceImage[static_cast<size_t>(i)] = &die.addComponent<platform::ImageView>();
    die.setActive(false);
  }
  SceneObject& countdown = ui::Part(buttons, "Countdown", inColumn({kRollSize + 28, kRollSize + 28}, 0, 520));
  auto& countdownRing = countdown.addComponent<platform::ImageView>(game_pictures::Ring(188, 10), ui::kGold);
  countdown.setActive(false);
  TurnTimer& turnTimer = countdown.runtime().createObject("TurnTimer", &root).addComponent<TurnTimer>();
  turnTimer.timerObj = &countdown;
  turnTimer.image = &countdownRing;
  controls.turnTimer = &turnTimer;
  platform::Button& roll =
      pictureButton(buttons, "RollButton", inColumn({kRollSize, kRollSize}, 0, 520), game_pictures::RollDice(0),
                    call(controls, [](GameUI& ui) { ui.onRollButtonPressed(); }));
  controls.rollButton = &roll;
  controls.rollButtonImage = roll.object().getComponent<platform::ImageView>();
  // Each seat's own buttons stay on its side: index 0 (seat 1) at the far end, index 1 (seat 0) at the near end.
  SceneObject& seatButtons = ui::Part(panelUI, "SeatButtons", column);
  for (int i = 0; i < 2; ++i) {
    const float y = i == 0 ? 62 : 720 - 62;
    const std::string nr = std::to_string(i);
    platform::Button& undo = pictureButton(seatButtons, "Undo" + nr, inColumn({kSmallButton, kSmallButton}, 56, y),
                                           game_pictures::Undo(), call(controls, [](GameUI& ui) { ui.doUndo(); }));
    controls.undoButton[static_cast<size_t>(i)] = &undo;
    SceneObject& autoObject = ui::Part(seatButtons, "AutoRoll" + nr, inColumn({kSmallButton, kSmallButton}, -56, y));
    auto& image = autoObject.addComponent<platform::ImageView>(game_pictures::AutoRoll(true));
    AutoRollToggle& toggle = autoObject.addComponent<AutoRollToggle>();
    toggle.rechts = i == 1;
    toggle.image = &image;
    auto& button = autoObject.addComponent<platform::Button>();
    platform::Ref<AutoRollToggle> ref(&toggle);
    button.addClickListener([ref] {
      if (AutoRollToggle* t = ref.get()) t->Toggle();
    });
    controls.autoRollButton[static_cast<size_t>(i)] = &button;
    controls.autoRollButtonImage[static_cast<size_t>(i)] = &toggle;
    undo.object().setActive(false);
    autoObject.setActive(false);
  }
  roll.object().setActive(false);
}

namespace {

// The upper panel's place on the screen, in reference units from the top left.
constexpr float kUpperLeft = 10, kUpperTop = 12;

RectLayout pipSlot(bool lower, bool turned) {
  // Over the points line of the lower or the upper player panel; the upper one turned with its panel
  // for the player across the table (its place reflected through the panel's centre).
  if (lower) return RectLayout{{0, 1}, {0, 1}, {106, -kPanelHeight}, {kPanelWidth + 2, 40 - kPanelHeight}};
  const RectLayout upright{{0, 0}, {0, 0}, {106, 24}, {kPanelWidth + 2, 64}};
  if (!turned) return upright;
  const float cx = 2 * kUpperLeft + kPanelWidth, cy = 2 * kUpperTop + kPanelHeight;
  return RectLayout{{0, 0},
                    {0, 0},
                    {cx - upright.offsetMax.x, cy - upright.offsetMax.y},
                    {cx - upright.offsetMin.x, cy - upright.offsetMin.y}};
}

}  // namespace

void PlacePipCounters(Board& board, int lowerColor, bool upperTurned) {
  for (PipCounter* counter : {board.pipCounterWhite.get(), board.pipCounterBlack.get()}) {
    if (!counter) continue;
    platform::SceneObject& holder = counter->object();
    const bool lower = counter->color == lowerColor;
    if (auto* rect = holder.getComponent<platform::UiRect>())
      static_cast<RectLayout&>(*rect) = pipSlot(lower, upperTurned);
    if (auto* turn = holder.getComponent<platform::UiHalfTurn>()) turn->turned = !lower && upperTurned;
  }
}

void BuildPipCounters(platform::Scene& scene, Board& table) {
  SceneObject& root = ui::ScreenRoot(scene, "PipCounters", 11);
  Board* board = &table;
  for (int color = 0; color < 2; ++color) {
    SceneObject& holder = ui::Part(root, color == 0 ? "PipWhite" : "PipBlack", pipSlot(color == 0, false));
    holder.addComponent<platform::UiHalfTurn>().turned = false;
    PipCounter& counter = holder.addComponent<PipCounter>();
    counter.color = color;
    // A die of the counter's colour labels the count: pips of white or of black.
    SceneObject& icon = ui::Part(holder, "Pips", RectLayout{{0, 0.5f}, {0, 0.5f}, {0, -17}, {34, 17}});
    icon.addComponent<platform::ImageView>(game_pictures::Die(5, color == 0));
    icon.setActive(false);
    counter.label = &icon;
    counter.tmpText = &ui::PlainText(holder, "Text", RectLayout{{0, 0}, {1, 1}, {38, 0}, {0, 0}}, "",
                                     ui::Style(ui::kSmallTextSize, ui::kIvory, true));
    holder.setActive(false);
    if (board) (color == 0 ? board->pipCounterWhite : board->pipCounterBlack) = &counter;
  }
}

}  // namespace game_scene
