// The player panels of the in-game controls (names, avatars, match and expert
// points, sliding in), the opponent button and the pip hand-over.
#include <cmath>
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/base/format.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/settings/prefs.h"
#include "shell/ui/screen_pictures.h"
#include "shell/ui/ui_kit.h"
#include "table/board.h"
#include "table/game_scene.h"
#include "table/game_ui.h"
#include "table/is_friend.h"

namespace {

constexpr double kSlideSeconds = 1.0;

// Places a panel dx reference units right of its resting place.
void placePanel(platform::SceneObject* panel, platform::Vec2 rest, float dx) {
  auto* rect = panel ? panel->getComponent<platform::UiRect>() : nullptr;
  if (!rect) return;
  // The size must be read before the offsets change; both corners are then set from it, so the
  // panel moves without stretching.
  const platform::Vec2 size{rect->offsetMax.x - rect->offsetMin.x, rect->offsetMax.y - rect->offsetMin.y};
  rect->offsetMin = {rest.x + dx, rest.y};
  rect->offsetMax = {rest.x + dx + size.x, rest.y + size.y};
}

// An ease-out that bounces at the end, t in 0..1.
float bounceOut(float t) {
  // Four parabolas joined end to end: the first reaches 1 at t = 1/2.75, the next three dip to
  // 0.75, 0.9375 and 0.984375 and return to 1. At t = 1 the last gives 0.015625 + 0.984375 = 1, so
  // the panel ends exactly at rest.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  // The comma shifts t to the middle of this dip first; the value after it is what is returned.
  if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
  if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
  return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}

const Vestra::Player& localSeat() {
  const Vestra::Player* me = GameData::GetMe();
  // Seat 0 stands in while no local player is known, so callers can use the reference without a
  // check.
  return me ? *me : GameData::player[0];
}

}  // namespace

// Puts both panels a full width away from rest and stops a running slide, which would otherwise
// move them back on its next step. The first panel waits on the left, or on the right in hot-seat
// play; the second waits on the right.
void GameUI::hideSpieler() {
  slideStart_ = -1;
  mirror(slotLinks.get(), false, slotLinksTurned);
  placePanel(spieler1.get(), spieler1pos, hotSeatEnabled ? spieler1w : -spieler1w);
  placePanel(spieler2.get(), spieler2pos, spieler2w);
}

void GameUI::setPlayerInfos() {
  const Vestra::Player& me = localSeat();
  const Vestra::Player& opponent = GameData::GetOpponentOf(me);
  const bool testBuild = Globals::IS_APP && !Globals::IS_LIVE_VERSION;
  // The opponent can be pressed in an online game against a player who is no bot, and in app
  // builds that are not the live version.
  if (platform::Button* button = oppButton.get())
    button->setInteractable((WorldMatchFlags::multiplayer && !opponent.bot) || testBuild);
  if (Board* board = Board::getInstance()) game_scene::PlacePipCounters(*board, me.color, hotSeatEnabled);
  // Index 0 of the names and pictures belongs to the opponent, index 1 to the local player.
  const Vestra::Player* seats[2] = {&opponent, &me};
  for (int i = 0; i < 2; ++i) {
    if (platform::TextView* name = playername[static_cast<size_t>(i)].get())
      ui::SetPlainText(*name, seats[i]->playername);
    platform::ImageView* image = playerImage[static_cast<size_t>(i)].get();
    if (!image) continue;
    platform::Image avatar = screen_pictures::Avatar(runtime(), seats[i]->GetAvatarTexture());
    // Without a picture the image keeps what it showed before.
    if (avatar.empty()) continue;
    image->setImage(std::move(avatar));
    image->setColor(platform::Color::white());
  }
}

// With inGame false the panels are set up and slide in; with true only the match points are
// refreshed.
void GameUI::ShowSpieler(bool inGame) {
  const Vestra::Player& me = localSeat();
  if (!inGame) {
    if (AutoRollToggle* toggle = autoRollButtonImage[1].get()) toggle->ShowValue(me.autoroll);
    if (AutoRollToggle* toggle = autoRollButtonImage[0].get())
      toggle->ShowValue(GameData::GetPlayerWithColor(1 - me.color).autoroll);
    // Must come before the mirroring and the start time below, because it resets both.
    hideSpieler();
    // The opponent across the table reads his own panel.
    mirror(slotLinks.get(), hotSeatEnabled, slotLinksTurned);
    slideStart_ = runtime().time().time();
    if (spieler1.get()) spieler1->setActive(true);
    if (spieler2.get()) spieler2->setActive(true);
  }
  // Match points are shown only in offline games against the computer that need more than one
  // point.
  const bool hidePoints = Prefs::pointsToWin == 1 || WorldMatchFlags::multiplayer || hotSeatEnabled;
  for (platform::TextView* points : {pointsplayer1.get(), pointsplayer2.get()})
    if (points) points->object().setActive(!hidePoints);
  if (hidePoints) return;
  if (platform::TextView* t = pointsplayer1.get())
    ui::SetPlainText(*t, platform::concat(Prefs::pointsCPU, " / ", Prefs::pointsToWin));
  if (platform::TextView* t = pointsplayer2.get())
    ui::SetPlainText(*t, platform::concat(Prefs::pointsPlayer, " / ", Prefs::pointsToWin));
}

void GameUI::StepPanelSlide() {
  if (slideStart_ < 0) return;
  const float t = static_cast<float>((runtime().time().time() - slideStart_) / kSlideSeconds);
  // The share of the way still to go. Half a second in, t = 0.5 gives bounceOut = 0.765625 and
  // left = 0.234375, so a panel 400 wide stands 93.75 units from its place.
  const float left = 1 - bounceOut(t > 1 ? 1 : t);
  // The signs match those in hideSpieler; otherwise the panel would jump when the slide starts.
  placePanel(spieler1.get(), spieler1pos, (hotSeatEnabled ? spieler1w : -spieler1w) * left);
  placePanel(spieler2.get(), spieler2pos, spieler2w * left);
  // The slide ends only after the panels were placed with left = 0, so a late frame still puts
  // them at rest.
  if (t >= 1) slideStart_ = -1;
}

void GameUI::ShowExpertValues() {
  const Board* board = Board::getInstance();
  // Switches the labels on even where ShowSpieler hid them, as expert points use the same two
  // labels.
  for (platform::TextView* points : {pointsplayer1.get(), pointsplayer2.get()})
    if (points) points->object().setActive(true);
  if (!board || !board->vframe) return;
  const Vestra::Player& me = localSeat();
  for (const auto& [entity, actor] : board->vframe->each<sim::Actor>()) {
    // The actor with the local player's id goes to the second label, any other to the first.
    platform::TextView* t = actor.id == me.id ? pointsplayer2.get() : pointsplayer1.get();
    if (t) ui::SetPlainText(*t, platform::concat(actor.ExpertPoints, " / ", Globals::EXPERT_POINT_GOAL));
  }
}

void GameUI::OpponentPressed() {
  const Vestra::Player& opponent = GameData::GetOpponentOf(localSeat());
  // The answer only chooses the log line; the friends screen opens either way, on top of the
  // loaded game.
  Debug::LogAPP(IsFriend(opponent.backendID) ? "Button pressed is friend." : "Button pressed is no friend.");
  shown = false;
  if (World* world = World::getInstance()) world->fromGameUI = true;
  runtime().loadScene(scenes::Friends, platform::LoadMode::Additive);
}

void GameUI::UpdatePips() {
  Board* board = Board::getInstance();
  // The pips are read only when the board's E.P is set, so this test has to stay ahead of getPip.
  if (!board || !GameLoader::ready || Prefs::gamePip != 1 || !board->E.P) return;
  const int white = board->E.getPip(0), black = board->E.getPip(1);
  if (white != pipWhite) {
    // The second argument tells the counter that this is the first value after 0: going from 0 to
    // 167 passes true, from 167 to 161 false. The old value must therefore be replaced only after
    // the call.
    if (PipCounter* c = board->pipCounterWhite.get()) c->set(white, pipWhite == 0);
    pipWhite = white;
  }
  if (black != pipBlack) {
    if (PipCounter* c = board->pipCounterBlack.get()) c->set(black, pipBlack == 0);
    pipBlack = black;
  }
}
