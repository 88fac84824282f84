// The checkers on the table: one step with its hit, the start layouts and the
// flights from the trays, all keeping the table engine in step with the view.
#include "config/debug.h"
#include "config/globals.h"
#include "platform/base/format.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "table/board.h"

// Moves, places and clears the checker objects and keeps the table engine E in step with them. A
// step given by numbers finds its two ends through PointOf and ends in the MoveChip that takes
// points, which the clean-up and set-up flights call directly. There a speedDiff of exactly 0
// marks a game step and turns on hit handling, so the staggered flights pass other values.
// ChipsAreLanded then tells when the table is at rest.
Point* Board::PointOf(int nr, int color) const {
  if (color == 1 && nr == Engine::blackHome) return home[1].get();
  if (color == 0 && nr == Engine::whiteHome) return home[0].get();
  if (nr < 0 || nr > 25) return nullptr;
  return point[static_cast<size_t>(nr)].get();
}

void Board::MoveChip(int from, int to, int color) {
  Point* source = PointOf(from, color);
  Point* target = PointOf(to, color);
  // A step back out of a tray (a take-back of a bear-off) starts in the tray.
  if (color == 0 && from == Engine::whiteHome) source = home[0].get();
  if (color == 1 && from == Engine::blackHome) source = home[1].get();
  if (!source || !target) {
    Debug::LogError(platform::concat("Board: no point for the step ", from, " -> ", to));
    return;
  }
  MoveChip(*source, *target, color, 0, platform::Ease::Linear, 1, false);
}

// The hit checker leaves the target before the mover's landing place is asked for. The engine step
// comes before the test for a missing checker object, so E follows the game even when nothing can
// fly.
void Board::MoveChip(Point& from, Point& to, int color, float speedDiff, platform::Ease ease, int soundType,
                     bool forSetup) {
  Chip* chip = from.getChipAndRemoveFromPoint();
  if (speedDiff == 0 && !to.home) {
    const int countBefore = to.chipCount;
    if (Chip* hit = to.removeKilledChip(color)) {
      if (Point* bar = point[hit->color == 0 ? 0 : 25].get()) {
        const platform::Vec3 place = bar->getTopmostPosition(*hit);
        hit->Move(place, false, 0, platform::Ease::ElasticInOut, 1);
        // The take-back needs the hit as an entry of its own: a black step that hits on point 8
        // notes 8 -> 0 for white, whose bar is 0; a hit black checker goes to 25.
        if (undoPosition) undoPosition->AddUndoMove(UndoMove(to.nr, bar->nr, hit->color));
      }
    } else if (to.chipCount < countBefore && undoPosition) {
      // A hit checker without its object: nothing flies, but the take-back still returns it.
      const int hitColor = color == 0 ? 1 : 0;
      undoPosition->AddUndoMove(UndoMove(to.nr, hitColor == 0 ? 0 : 25, hitColor));
    }
  }
  // A set-up flight must not step the engine, because moveTheChips writes E's points and trays as
  // a whole afterwards.
  if (!forSetup) E.updatePosition({from.nr, from.home}, {to.nr, to.home}, color);
  if (!chip) {
    Debug::LogWarning(platform::concat("Board: no checker object on ", from.nr, " for the step to ", to.nr));
    return;
  }
  const platform::Vec3 place = to.getTopmostPosition(*chip);
  if (from.home) {
    chip->MoveFromHome(place, speedDiff, ease, soundType);
  } else if ((from.nr == 0 && !from.home && Engine::currentColor == 1 && color == 0) ||
             (from.nr == 25 && !from.home && Engine::currentColor == 0 && color == 1)) {
    // A checker leaving its own bar while the other colour is on turn is a hit being taken back,
    // so it flies with the same easing as the hit.
    chip->Move(place, false, 0, platform::Ease::ElasticInOut, 1);
  } else {
    chip->Move(place, to.home, speedDiff, ease, soundType);
  }
}

// Checks everything before it changes anything: one checker still in flight returns false and
// leaves all chains in place.
bool Board::ChipsAreLanded() {
  for (auto& p : point)
    if (Point* view = p.get(); view && !view->chipsAreLanded()) return false;
  for (auto& h : home)
    if (Point* tray = h.get(); tray && !tray->chipsAreLanded()) return false;
  auto release = [](Point& view) {
    for (auto& ref : view.chips)
      if (Chip* chip = ref.get()) {
        // On a point every landed object lies flat; in a tray they stand on their edge.
        if (chip->chainMove && !view.home) chip->object().transform().setLocalRotation(platform::Quat::identity());
        chip->chainMove.reset();
      }
  };
  for (auto& p : point)
    if (Point* view = p.get()) release(*view);
  for (auto& h : home)
    if (Point* tray = h.get()) release(*tray);
  return true;
}

void Board::initPoints() {
  for (int i = 0; i < 26; ++i)
    if (Point* view = point[static_cast<size_t>(i)].get()) view->init(i, false);
  if (Point* tray = home[0].get()) tray->init(Engine::whiteHome, true);
  if (Point* tray = home[1].get()) tray->init(Engine::blackHome, true);
}

void Board::removeAllChips() {
  for (auto& p : point)
    if (Point* view = p.get()) view->removeAllChips();
  for (auto& h : home)
    if (Point* tray = h.get()) tray->removeAllChips();
}

// Adds to what already stands there, so the table must be cleared first. Positive counts are white
// and negative ones black: a -5 puts five black checkers on its point. White stops at 24 and black
// starts at 1, because 25 is black's bar and 0 is white's.
void Board::beamTheChips(const std::array<int, 26>& pos) {
  platform::SceneObject* table = board.get();
  if (!table) return;
  for (int i = 0; i <= 24; ++i)
    if (pos[static_cast<size_t>(i)] > 0)
      if (Point* view = point[static_cast<size_t>(i)].get()) view->addChip(E, *table, 0, pos[static_cast<size_t>(i)]);
  for (int i = 1; i <= 25; ++i)
    if (pos[static_cast<size_t>(i)] < 0)
      if (Point* view = point[static_cast<size_t>(i)].get()) view->addChip(E, *table, 1, -pos[static_cast<size_t>(i)]);
}

void Board::createStartaufstellung(bool animate, bool forMainmenu) {
  Debug::Log("CreateStartaufstellung");
  if (World* world = World::getInstance()) world->endReason = sim::EndReason::Normal;
  if (animate) {
    // Clean-up: every checker flies back to its colour's tray.
    if (World* world = World::getInstance(); world && Prefs::chipAnimation != Prefs::ANIMATION_INSTANT)
      world->playSound(Sounds::CleanUp);
    hidePoints();
    float speedDiff = 0.01f;
    // Each pass takes the top checker of each occupied point, so the stacks shrink together; if
    // the tallest holds five, a sixth pass finds nothing and ends the loop.
    for (bool any = true; any;) {
      any = false;
      for (int i = 0; i < 26; ++i) {
        Point* view = point[static_cast<size_t>(i)].get();
        Chip* top = view ? view->topChip() : nullptr;
        if (!top) continue;
        any = true;
        top->Stop();
        Point* tray = home[top->color == 0 ? 0 : 1].get();
        if (tray) MoveChip(*view, *tray, top->color, speedDiff, platform::Ease::Linear, 0, false);
        speedDiff += 0.01f;
      }
    }
  } else {
    removeAllChips();
    E.clearBoard();
    initPoints();
    platform::SceneObject* table = board.get();
    // A multiplayer match does not take up the offline save, but the main menu may show it even
    // after a multiplayer match.
    const bool placeSave =
        Prefs::kiAktiv == 1 && Prefs::saveGameRunning() && (!WorldMatchFlags::multiplayer || forMainmenu);
    auto saved = placeSave ? Prefs::getPositionFromSaveGame(true) : std::nullopt;
    if (saved && table) {
      beamTheChips(*saved);
      const std::array<int, 2> borne = Prefs::getHomeFromSaveGame();
      if (Point* tray = home[0].get()) tray->addChip(E, *table, 0, borne[0]);
      if (Point* tray = home[1].get()) tray->addChip(E, *table, 1, borne[1]);
      // A saved game is past its opening roll; the fresh layout below still has it to come.
      BlackWhite = false;
    } else if (table) {
      if (Point* tray = home[0].get()) tray->addChip(E, *table, 0, bg::kCheckersPerSide);
      if (Point* tray = home[1].get()) tray->addChip(E, *table, 1, bg::kCheckersPerSide);
      BlackWhite = true;
    }
  }
  // DoSetupBoard reads this to avoid building an offline layout a second time.
  startAufstellung = true;
}

void Board::moveTheChips(const std::array<int, 26>& pos) {
  if (World* world = World::getInstance(); world && Prefs::chipAnimation != Prefs::ANIMATION_INSTANT)
    world->playSound(Sounds::Flying);
  Point* whiteTray = home[0].get();
  Point* blackTray = home[1].get();
  if (!whiteTray || !blackTray) return;
  // The first checker would get 0, which MoveChip takes for a game step, so it gets 0.0001; the
  // next ones get 0.072, 0.144 and so on. Black starts again from 0 and so flies alongside white.
  float speedDiff = 0;
  for (int i = 0; i <= 24; ++i)
    for (int k = 0; k < pos[static_cast<size_t>(i)]; ++k, speedDiff += 0.072f)
      if (Point* view = point[static_cast<size_t>(i)].get())
        MoveChip(*whiteTray, *view, 0, speedDiff == 0 ? 0.0001f : speedDiff, platform::Ease::QuartIn, 0, true);
  speedDiff = 0;
  for (int i = 1; i <= 25; ++i)
    for (int k = 0; k < -pos[static_cast<size_t>(i)]; ++k, speedDiff += 0.072f)
      if (Point* view = point[static_cast<size_t>(i)].get())
        MoveChip(*blackTray, *view, 1, speedDiff == 0 ? 0.0001f : speedDiff, platform::Ease::QuartIn, 0, true);
  // The engine holds what the checkers land on.
  if (E.P) {
    std::copy(pos.begin(), pos.end(), E.P->point.begin());
    int onBoard[2] = {0, 0};
    // What is not on a point or bar is in the tray: 13 white checkers counted leave
    // kCheckersPerSide - 13 in the white one.
    for (int i = 0; i < 26; ++i)
      onBoard[0] += bg::checkersOf(pos[static_cast<size_t>(i)], 0),
          onBoard[1] += bg::checkersOf(pos[static_cast<size_t>(i)], 1);
    E.P->home = {bg::kCheckersPerSide - onBoard[0], bg::kCheckersPerSide - onBoard[1]};
  }
}

void Board::DoJumpingChips() {
  const Vestra::Player* me = GameData::GetMe();
  if (!me) return;
  // The hop goes by the position the game starts from, not by the engine: a debug position wins
  // over a saved one, and that over the normal start.
  const std::array<int, 26> pos = Globals::DEBUG_POSITION ? Globals::debug_pos
                                  : Globals::save_pos     ? *Globals::save_pos
                                                          : Globals::start_pos;
  if (me->color != currentBoardColor) {
    currentBoardColor = me->color;
    RotateBoard(currentBoardColor);
  }
  for (int i = 1; i <= 24; ++i) {
    const int count = pos[static_cast<size_t>(i)];
    if (!(me->color == 1 ? count < 0 : count >= 1)) continue;
    Point* view = point[static_cast<size_t>(i)].get();
    if (!view) continue;
    float s = 0.1f;
    for (auto& ref : view->chips)
      if (Chip* chip = ref.get()) {
        chip->Jump(s);
        s += 0.1f;
      }
  }
}
