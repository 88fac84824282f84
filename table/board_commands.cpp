// The table's command builders and the handlers of the command events.
#include <utility>

#include "config/debug.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "platform/base/format.h"
#include "shell/fair_dice/dice_counts.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/match/game_data.h"
#include "shell/popups/popups.h"
#include "shell/settings/prefs.h"
#include "table/board.h"
#include "table/dice_creator.h"
#include "table/game_ui.h"

namespace {

// Frames without any open alert after which an unanswered cube offer is shown again.
constexpr int kOfferReopenFrames = 30;

// Gives nullptr unless the relay's simulation is running, so callers need one test for both a
// stopped match and a missing frame.
const sim::Frame* verified() {
  RelayManager* relay = RelayManager::Instance();
  return relay && relay->SimulationRunning() ? relay->Runner().verifiedFrame() : nullptr;
}

}  // namespace

// Prefers the frame already read by the table and asks the relay only when there is none; without
// either it names no player.
platform::lockstep::PlayerRef Board::MoverRef() const {
  const sim::Frame* frame = vframe ? vframe : verified();
  return frame ? frame->global().CurrentTurn.Player : platform::lockstep::PlayerRef::none();
}

void Board::RollDices(bool firstRoll) {
  if (Globals::DICE_CREATOR) {
    // Recording mode: a physical throw instead of a roll of the match.
    if (DiceCreator* creator = object().getComponent<DiceCreator>())
      creator->RollDicesForCreator(Globals::DICE_CREATOR_COLOR);
    return;
  }
  // A press while another command is under way is dropped, not queued.
  if (pending) return;
  const sim::Frame* frame = verified();
  Debug::Log(platform::concat("!!! RollDices frame: ", frame ? frame->tick() : -1));
  // The sample number travels with the command. OnPlayCommandReceived replays the sample it finds
  // in the verified roll and does not draw one of its own.
  PC.Data.sample = Globals::random2(1, Globals::MAX_SAMPLE);
  PC.Data.dice = {Globals::FORCE_DICE0, Globals::FORCE_DICE1};
  Send(MoverRef(), PC, true);
  if (!firstRoll) ShowDirection();
}

void Board::OnPlayCommandReceived(const sim::EventPlayCommandReceived&) {
  awaitingEvent_ = false;
  const sim::Frame* frame = verified();
  if (!frame) return;
  currentStart = nullptr;
  currentEnd = nullptr;
  const sim::Roll& roll = frame->global().CurrentTurn.Roll;
  StartWorking("OnPlayCommandReceivced");
  noMoves = false;
  E.SetPosition(frame->global().Position);
  // Saved after SetPosition, so the save holds the verified position; during the opening nothing
  // is saved.
  if (!BlackWhite && !frame->global().FirstRoll) Prefs::SaveGame(E);
  if (Globals::SELF_PLAY_AI_TEST) return;
  // The opening roll throws one die of each colour. The simulation has already ended
  // the opening when its roll arrives (FirstRoll is false after a non-doublet), so the
  // table's own opening flag decides.
  const bool opening = BlackWhite || frame->global().FirstRoll;
  // Every roll shown is counted for the fair-dice screen, except the saved roll a
  // continued game throws again.
  const bool replayed = std::exchange(savedRollPending, false) && roll.dice[0] == Engine::nextDice0 &&
                        roll.dice[1] == Engine::nextDice1 && roll.dice[0] != 0;
  // The flag is used up by the first roll, whatever it shows. If 3-5 was saved, a first roll of
  // 3-5 goes uncounted, while a later 3-5 counts, and so does a first 5-3, because the order of
  // the dice is compared.
  if (!replayed) DiceCounts::AddRoll(Prefs::Store(), roll.dice[0], roll.dice[1]);
  for (int i = 0; i < 2; ++i)
    if (Dice* d = dice[static_cast<size_t>(i)].get())
      d->Replay(roll.dice[static_cast<size_t>(i)], roll.sample, opening ? i : Engine::currentColor,
                opening ? 0 : Engine::currentColor);
}

void Board::Commit() {
  if (!verified()) {
    RelayManager* relay = RelayManager::Instance();
    if (World* world = World::getInstance())
      world->AddEvent("qd_null", {{"default", "null"}, {"readyforac", relay ? relay->ReadyForAction() : ""}}, true);
    return;
  }
  // Tells the receiving tables that the turn passed without a legal step; OnCommitCommandReceived
  // decides from it whether to show the notice.
  CC.Data.NoMoves = noMoves;
  Send(MoverRef(), CC, true);
}

void Board::OnCommitCommandReceived(const sim::EventCommitCommandReceived& e) {
  awaitingEvent_ = false;
  StartWorking("OnCommitCommandReceived");
  const sim::Frame* frame = verified();
  if (!Globals::SELF_PLAY_AI_TEST) {
    const int color = Engine::currentColor;
    const bool theirs = !GameData::GetPlayerWithColor(color).me;
    // The notice is for the device that watches. The mover's own table and hot-seat games skip it,
    // and so does a mover whose checkers are all in the tray, who has no step left because the
    // game is over.
    if (e.Data.NoMoves && theirs && !GameData::isHotseatGame() && E.P && E.P->home[color] != bg::kCheckersPerSide)
      if (World* world = World::getInstance())
        world->makeInfo(Globals::ALERT_WAIT, getInfoText("", "No_legal_Moves"), false, [](int) {});
    for (auto& die : dice)
      if (Dice* d = die.get()) d->HideDie();
    diceFaces.clear();
    Status::Reset(false);
    undoPosition = nullptr;  // the moves of the turn can no longer be taken back
    ClearValidChips();
    ClearValidPoints();
    ShowValidChips(false, false);
  }
  if (frame) E.SetPosition(frame->global().Position);
  // Nothing of a commit has to animate, so the step is reported at once.
  SendWorkingDone("Commit bekommen");
}

void Board::CubeRequest(int color) {
  sim::CubeCommand command;
  command.Data.SenderColor = color;
  command.Data.Request = true;
  Send(MoverRef(), command, true);
}

void Board::MyCubeAnswer(int erg) {
  // Closed first, so ReopenCubeOffer does not ask again while the answer is on its way.
  cubeOfferOpen_ = false;
  const Vestra::Player* me = GameData::GetMe();
  if (!me) return;
  // In a hot-seat game there is no cube; against the computer or online the local seat answers.
  sim::CubeCommand command;
  command.Data.SenderColor = me->color;
  command.Data.Request = false;
  command.Data.Decision = erg == 1;
  // Sent as the local seat and not through MoverRef, because the answer comes from the player who
  // was asked, not from the one on turn.
  Send(me->playerRef, command, true);
}

void Board::OnCubeCommandReceived(const sim::EventCubeCommandReceived& e) {
  awaitingEvent_ = false;
  StartWorking(e.Data.Request ? "OnCubeCommandReceived (Request)" : "OnCubeCommandReceived (Decision)");
  const sim::Frame* frame = verified();
  RelayManager* relay = RelayManager::Instance();
  if (!frame || !relay) return;
  const sim::Actor* sender = nullptr;
  const sim::Actor* receiver = nullptr;
  for (const auto& [entity, actor] : frame->each<sim::Actor>()) (actor.Player == e.Player ? sender : receiver) = &actor;
  Debug::Log(platform::concat("Sender   : ", e.Player.number()));
  Debug::Log(platform::concat("Receiver : ", receiver ? receiver->Player.number() : -1));
  // A bot does not count as local even if the runner lists its seat here, so an offer by the
  // computer opens the popup for the player.
  const bool senderLocal = sender && !sender->IsBot && relay->Runner().isLocalPlayer(sender->Player.number());
  World* world = World::getInstance();
  // A request is not reported as done here; the reports are sent in the decision branches below.
  if (e.Data.Request) {
    if (senderLocal) {
      if (world) {
        world->ForceFastRendering = true;
        world->SetWaiting(true);
      }
    } else {
      OpenCubeOffer();
    }
    return;
  }
  if (GameUI* ui = GUI.get()) ui->SetCubeDecision(*frame, false);
  if (senderLocal) {
    SendWorkingDone("Meine Antwort");
  } else {
    // Takes back the forced rendering and the waiting sign that this device set when its own offer
    // went out.
    if (world) world->ForceFastRendering = false;
    SendWorkingDone("Gegner Antwort");
    if (world) world->SetWaiting(false);
  }
}

void Board::OpenCubeOffer() {
  World* world = World::getInstance();
  const sim::Frame* frame = verified();
  if (!world || !frame) return;
  cubeOfferOpen_ = true;
  cubeOfferClosedFrames_ = 0;
  LocalizationManager* texts = LocalizationManager::Instance();
  const std::string headline = texts ? texts->GetLocalizedValue("Popup_cube_headline") : "Popup_cube_headline";
  const std::string pattern = texts ? texts->GetLocalizedValue("Popup_cube_ki") : "Popup_cube_ki {0}";
  // The offer names the value after a take: a cube at 2 is offered as 4.
  const std::string text = platform::format(pattern, frame->global().Cube.Multiplier * 2);
  world->makeAlert(0, headline, text, false, 3, [this](int answer) { MyCubeAnswer(answer); });
}

void Board::ReopenCubeOffer() {
  if (!cubeOfferOpen_) return;
  const sim::_globals_& g = vframe->global();
  // The offer is over (answered elsewhere, or the game ended): nothing to show again.
  if (g.GameOver || g.CurrentTurn.Status != sim::TurnStatus::Request) {
    cubeOfferOpen_ = false;
    return;
  }
  Popups* popups = Popups::Of(runtime());
  if (!popups || !popups->openAlerts().empty()) {
    cubeOfferClosedFrames_ = 0;
    return;
  }
  // Only an unbroken run counts, as an open alert sets the count back to 0. The first 29 calls
  // return and the 30th opens the offer again, with OpenCubeOffer restarting the count.
  if (++cubeOfferClosedFrames_ < kOfferReopenFrames) return;
  Debug::Log("Board: the cube offer was closed without an answer; asking again");
  OpenCubeOffer();
}
