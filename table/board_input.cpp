// Move input on the table: the movable checkers, the targets of a start
// point, the taps, the building of a tap-to-target move and its take-back.
#include <algorithm>

#include "config/debug.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "platform/base/format.h"
#include "platform/files/resources.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "table/board.h"
#include "table/dice_creator.h"
#include "table/move_path.h"

namespace {

std::string boolText(bool value) { return value ? "True" : "False"; }

template <class F>
void eachView(Board& b, F f) {
  for (auto& p : b.point)
    if (Point* view = p.get()) f(*view);
  for (auto& h : b.home)
    if (Point* view = h.get()) f(*view);
}

}  // namespace

// Marks the points that have moves as starts and appends their top checkers to validChips, which
// the caller must have emptied. Returns a point only if exactly one qualifies; singlePointActive
// then stays true and onPointClicked refuses to deselect it. With two movable points the result is
// null and the flag false.
Point* Board::GetValidChips() {
  singlePointActive = true;
  if (!E.P) return nullptr;
  E.ruleCheck = E.getValidMoves(*E.P);
  E.CheckRules(E.ruleCheck);
  Point* single = nullptr;
  int added = 0;
  for (int i = 0; i < 26; ++i) {
    Point* view = point[static_cast<size_t>(i)].get();
    if (!view) continue;
    view->clickable = view->validStart = view->selected = view->illegal = false;
    if (E.P->GetMoveCount(i) == 0) continue;
    view->clickable = view->validStart = true;
    Chip* top = view->topChip();
    if (!top) {
      if (World* world = World::getInstance())
        world->AddEvent("Error_AddChip",
                        {{"as_Pos", E.P->ToString()},
                         {"as_dices", E.P->GetDiceString()},
                         {"as_Multiplayer", boolText(WorldMatchFlags::multiplayer)},
                         {"as_Continue", boolText(WorldMatchFlags::continueGame)}},
                        true);
      continue;
    }
    validChips.emplace_back(top);
    single = view;
    ++added;
  }
  if (added == 1) return single;
  singlePointActive = false;
  return nullptr;
}

// Hiding stops the blinking but keeps validChips, so a later show merely resumes it; moves are
// searched again only once the list is empty, as after ClearValidChips. With checkSinglePoint a
// lone start is selected at once, so the next tap can already name the target.
void Board::ShowValidChips(bool show, bool checkSinglePoint) {
  if (!show) {
    for (auto& ref : validChips)
      if (Chip* chip = ref.get()) chip->Stop();
    return;
  }
  if (validChips.empty()) {
    Point* single = GetValidChips();
    if (single && checkSinglePoint && E.P) {
      single->selected = true;
      GetValidPoints(*E.P, single->nr, Engine::currentColor, true);
      showValidPoints();
      single->Blink();
      currentStart = single;
    }
  }
  for (auto& ref : validChips)
    if (Chip* chip = ref.get(); chip && !chip->selectedMarker) chip->Blink(false);
}

// Without setValidEnds only the validPoints list is replaced. With it the flags of the points are
// reset too, starts staying clickable; the trays are not reset here, so hidePoints has to run
// before another start is selected.
void Board::GetValidPoints(Position& P, int fromPoint, int currentColor, bool setValidEnds) {
  if (setValidEnds)
    for (auto& p : point)
      if (Point* view = p.get()) {
        view->validEnd = false;
        if (!view->validStart) view->clickable = false;
      }
  validPoints.clear();
  for (const ::Move& m : P.GetMoves(fromPoint)) {
    Point* target = nullptr;
    // Home numbers are matched before the range test, so bearing off leads to the tray even if
    // that number also lies within 0..25.
    if (currentColor == 1 && m.to == Engine::blackHome) target = home[1].get();
    else if (currentColor == 0 && m.to == Engine::whiteHome) target = home[0].get();
    else if (m.to >= 0 && m.to <= 25) target = point[static_cast<size_t>(m.to)].get();
    if (!target) continue;
    validPoints.emplace_back(target);
    if (setValidEnds) {
      target->validEnd = target->clickable = true;
      target->illegal = E.CheckIllegal(fromPoint, m.to);
    }
  }
}

void Board::showValidPoints() {
  if (Prefs::gameShowMoves != 1 || !board.get()) return;
  for (auto& ref : validPoints)
    if (Point* target = ref.get(); target && target->validEnd) target->addChip(E, *board.get(), Chip::kMarker, 1);
}

// Ends a selection but leaves validStart and validChips alone, so the starts can be tapped again
// without a new search.
void Board::hidePoints() {
  for (auto& p : point)
    if (Point* view = p.get()) {
      view->selected = view->validEnd = false;
      view->Hide();
    }
  // A tray marked as the target of an earlier selection must not take a tap for another one.
  for (auto& h : home)
    if (Point* tray = h.get()) {
      tray->Hide();
      tray->validEnd = tray->clickable = tray->illegal = false;
    }
}

void Board::ClearValidChips() {
  ShowValidChips(false, false);
  validChips.clear();
}

void Board::ClearValidPoints() {
  eachView(*this, [](Point& view) { view.clickable = view.validStart = view.validEnd = false; });
}

bool Board::isAPointSeleted() const {
  return std::any_of(point.begin(), point.end(), [](const platform::Ref<Point>& p) {
    const Point* view = p.get();
    return view && view->selected;
  });
}

// The order of the tests decides what a tap means. A point that is both a start and a target,
// while another start is selected, fails the first two tests and so counts as the target.
void Board::onPointClicked(Point& p) {
  if (!CheckAllowed("onPointClicked") || !p.clickable || !E.P) return;
  auto reselect = [this] {
    hidePoints();
    ShowValidChips(true, false);
  };
  if (p.validStart && p.selected) {
    if (singlePointActive) return;
    hidePoints();
    p.selected = false;
    for (auto& ref : validChips)
      if (Chip* chip = ref.get()) chip->Stop();
    ShowValidChips(true, false);
    return;
  }
  if (p.validStart && !p.validEnd) {
    // The point tapped is not selected itself, so the selection belongs to another start: this tap
    // only drops it, and a second tap selects the new one.
    if (isAPointSeleted()) {
      for (auto& ref : validChips)
        if (Chip* chip = ref.get()) chip->Stop();
      reselect();
      return;
    }
    hidePoints();
    GetValidPoints(*E.P, p.nr, Engine::currentColor, true);
    showValidPoints();
    p.selected = true;
    p.Blink();
    currentStart = &p;
    return;
  }
  // A former target keeps clickable after hidePoints and can arrive here without validEnd; the tap
  // then only sets the movable checkers blinking again.
  if (!p.validEnd) {
    reselect();
    return;
  }
  // An illegal target was made clickable too; the tap is answered with a sound, and the selection
  // stays for another try.
  if (p.illegal) {
    if (World* world = World::getInstance()) world->playSound(Sounds::No);
    return;
  }
  hidePoints();
  currentEnd = &p;
  if (!CreateMove()) Debug::LogVOSK(">> CreateMove failed");
}

// Passes the dice with their used flags to table::LegalPath and returns steps that each name the
// die they spend. The position is left unchanged; CreateMove marks the dice. A missing point or
// position gives nullopt without an event, a missing path gives it with one.
std::optional<std::vector<table::PathStep>> Board::CheckCreateMove() {
  Point* start = currentStart.get();
  Point* end = currentEnd.get();
  if (!start || !end || !E.P) return std::nullopt;
  table::TurnDice turnDice;
  for (size_t i = 0; i < 4; ++i) {
    turnDice.value[i] = E.P->dice[i];
    turnDice.used[i] = E.P->DiceUsed[i];
  }
  turnDice.pasch = E.P->pasch;
  const int color = Engine::currentColor;
  auto path = table::LegalPath(E.P->point, color, turnDice, start->nr, end->nr);
  if (!path) {
    if (World* world = World::getInstance())
      world->AddEvent("ccm_Failed",
                      {{"ccm_Multiplayer", boolText(WorldMatchFlags::multiplayer)},
                       {"ccm_Continue", boolText(WorldMatchFlags::continueGame)},
                       {"ccm_pos", E.P->ToString()},
                       {"ccm_dices", E.P->GetDiceString()},
                       {"ccm_used", E.P->GetDiceUsedString()},
                       {"ccm_color", std::to_string(color)}},
                      true);
  }
  return path;
}

bool Board::CreateMove() {
  Point* start = currentStart.get();
  Point* end = currentEnd.get();
  // The event prefix tells which point is missing: "ce" for the target alone, "cs" whenever the
  // start is gone, even if both are.
  if (!start || !end) {
    // A tapped point that is gone: reported, nothing is sent.
    const std::string prefix = start ? "ce" : "cs";
    if (World* world = World::getInstance())
      world->AddEvent(prefix + "_CreateMove",
                      {{prefix + "_start", start ? std::to_string(start->nr) : "null"},
                       {prefix + "_end", end ? std::to_string(end->nr) : "null"}},
                      true);
    return false;
  }
  auto path = CheckCreateMove();
  if (!path) return false;
  Debug::LogVOSK(platform::concat(start->nr, " - ", end->nr));
  const int color = Engine::currentColor;
  // Taken before the loop marks dice as used, because onUndoButtonPressed redraws the dice from
  // the entry's DiceUsed.
  if (GameData::IsHumanPlayer(color)) undoPosition = &E.CreateUndo(UndoMove(start->nr, end->nr, color));
  ShowValidChips(false, false);
  moves.clear();
  // One tap may spend several dice: 8 points with a 3 and a 5 take two steps, each marking its own
  // die index.
  for (size_t i = 0; i < path->size(); ++i) {
    const table::PathStep& step = (*path)[i];
    // A step landing where the table has no point view: reported; the move is legal and goes on
    // (the view shows nothing for that step).
    if (!PointOf(step.to, color))
      if (World* world = World::getInstance()) {
        const std::string prefix = i == 0 ? "cm1" : "cm2";
        world->AddEvent(prefix + "_CreateMove",
                        {{prefix + "_start", std::to_string(step.from)}, {prefix + "_end", std::to_string(step.to)}},
                        true);
      }
    E.P->DiceUsed[static_cast<size_t>(step.die)] = true;
    moves.emplace_back(step.from, step.to, color);
  }
  // Started keeps Undo shut, and Commit too unless noMoves is set, until the status is Off again.
  Status::Chip = ChipStatus::Started;
  CreateMoveCommand(moves, false);
  Send(MoverRef(), MC, true);
  return true;
}

// MC is reused, so its old steps are cleared first. The dice flags are copied from E.P as they
// stand, so callers must update them beforehand: with only the first die used they are 1, 0, 0, 0,
// and without a position all 0.
void Board::CreateMoveCommand(const std::vector<::Move>& steps, bool Undo) {
  MC.Data.moves.clear();
  MC.Data.Undo = Undo;
  MC.Data.DiceUsed = std::vector<uint8_t>(4);
  for (int i = 0; i < 4; ++i)
    (*MC.Data.DiceUsed)[static_cast<size_t>(i)] = E.P && E.P->DiceUsed[static_cast<size_t>(i)] ? 1 : 0;
  for (const ::Move& m : steps) MC.Data.moves.push_back(sim::Move(m.from, m.to, m.color));
}

// The wait for the event ends even if no relay simulation runs and the command is dropped.
// Otherwise the command's dice flags overwrite those in the position, including the ones
// CreateMove set.
void Board::OnMoveCommandReceived(const sim::EventMoveCommandReceived& e) {
  awaitingEvent_ = false;
  RelayManager* relay = RelayManager::Instance();
  if (!relay || !relay->SimulationRunning()) return;
  StartWorking("OnMoveCommandReceived");
  moves.clear();
  if (E.P)
    for (int i = 0; i < 4; ++i) E.P->DiceUsed[static_cast<size_t>(i)] = e.Data.usesDie(i);
  for (const sim::Move& step : e.Data.moves) moves.emplace_back(step.from, step.to, step.color);
  Status::Chip = ChipStatus::Started;
}

void Board::onUndoButtonPressed() {
  if (Globals::DICE_CREATOR) {
    // Recording mode: the undo button saves the recorded throw into the assets folder.
    const auto* resources = runtime().service<platform::files::Resources>();
    if (DiceCreator* creator = object().getComponent<DiceCreator>(); creator && resources)
      if (auto path = creator->SaveData(resources->folder(), nullptr))
        Debug::Log("Dice recording saved: " + path->string());
    return;
  }
  undoActive = true;
  StopTurnTimer();
  ShowValidChips(false, false);
  hidePoints();
  std::unique_ptr<Position> snapshot = E.Undo();
  if (!snapshot) {
    undoActive = false;
    return;
  }
  // The colour has to be switched before CreateUndoMoves, which sorts its steps by
  // Engine::currentColor.
  if (snapshot->currentColor != Engine::currentColor) setCurrentColor(snapshot->currentColor);
  eachView(*this, [](Point& view) {
    view.clickable = view.validStart = view.validEnd = view.selected = view.illegal = false;
  });
  validChips.clear();
  CreateUndoMoves(*snapshot);
  // The entry taken from the engine is destroyed when this function returns, so undoPosition moves
  // on to the entry now on top.
  undoPosition = E.TopUndo();
  // The 2D dice as the taken-back position left them: faded where its dice stay used.
  BuildDiceDisplay(snapshot->DiceUsed);
  Debug::Log("SetDiceValues onUndoButtonPressed ");
}

// Turns the stored moves round: one from 8 to 5 becomes a step from 5 to 8. Steps of the current
// colour come first in stored order; those of the other colour follow, last move first.
void Board::CreateUndoMoves(const Position& snapshot) {
  std::vector<::Move> steps;
  const int color = Engine::currentColor;
  for (const UndoMove& m : snapshot.undoMoves) {
    if (m.color != color) continue;
    if (E.P) Debug::Log(platform::concat("## MoveCount now: ", E.P->move.size()));
    steps.emplace_back(m.toPin, m.fromPin, color);
  }
  for (auto it = snapshot.undoMoves.rbegin(); it != snapshot.undoMoves.rend(); ++it)
    if (it->color != color) steps.emplace_back(it->toPin, it->fromPin, it->color);
  CreateMoveCommand(steps, true);
  Send(MoverRef(), MC, true);
  ShowValidChips(false, false);
}
