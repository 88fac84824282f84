#include "simulation/play_system.h"

#include "simulation/events.h"
#include "simulation/global_system.h"

namespace sim {
namespace {

// The first seat, in storage order, that `match` accepts.
template <class F, class Match>
auto findSeat(F& frame, Match match, EntityRef* entity) -> decltype(&frame.template each<Actor>()[0].value) {
  for (auto& slot : frame.template each<Actor>()) {
    if (!match(slot.value)) continue;
    if (entity) *entity = slot.entity;
    return &slot.value;
  }
  if (entity) *entity = EntityRef::none();
  return nullptr;
}

// Calls visit(entity, actor) for every seat in storage order. The seats are
// looked up afresh at each step, so a signal raised by `visit` may touch the
// components freely.
template <class Visit>
void forEachSeat(Frame& frame, Visit visit) {
  for (size_t i = 0; i < static_cast<size_t>(frame.count<Actor>()); ++i) {
    auto& slot = frame.each<Actor>()[i];
    visit(slot.entity, slot.value);
  }
}

bool offerUnanswered(const Cube& cube) { return cube.WaitingForColor != -1 && cube.Decision == -1; }

void markHumanSeatsWorking(Frame& frame) {
  for (auto& [entity, actor] : frame.each<Actor>())
    if (!actor.IsBot) actor.Working = true;
}

// A shown step returns the turn to its player: the seat turn of a Play turn
// and the current turn become Active. A Countdown turn activates no seat
// turn: only a Play turn does.
void returnToActive(Frame& frame) {
  TurnData& turn = frame.global().CurrentTurn;
  if (turn.Type == TurnType::Play)
    if (RollFields* fields = frame.get<RollFields>(turn.Entity)) fields->Turn.SetStatus(TurnStatus::Active, &frame);
  frame.global().CurrentTurn.SetStatus(TurnStatus::Active, &frame);
}

}  // namespace

// --- seats

Actor* PlaySystem::GetActorByColor(Frame& frame, int color, EntityRef* entity) {
  return findSeat(
      frame, [&](const Actor& a) { return a.Color == color; }, entity);
}

Actor* PlaySystem::GetActorByPlayerRef(Frame& frame, PlayerRef player, EntityRef* entity) {
  return findSeat(
      frame, [&](const Actor& a) { return a.Player == player; }, entity);
}

const Actor* PlaySystem::GetActorByPlayerRef(const Frame& frame, PlayerRef player, EntityRef* entity) {
  return findSeat(
      frame, [&](const Actor& a) { return a.Player == player; }, entity);
}

Actor* PlaySystem::GetOtherActorByPlayerRef(Frame& frame, PlayerRef player, EntityRef* entity) {
  return findSeat(
      frame, [&](const Actor& a) { return a.Player != player; }, entity);
}

const Actor* PlaySystem::GetOtherActorByPlayerRef(const Frame& frame, PlayerRef player, EntityRef* entity) {
  return findSeat(
      frame, [&](const Actor& a) { return a.Player != player; }, entity);
}

EntityRef PlaySystem::GetEntityByPlayerRef(const Frame& frame, PlayerRef player) {
  EntityRef entity;
  GetActorByPlayerRef(frame, player, &entity);
  return entity;
}

// --- command signals

void PlaySystem::OnPlayCommandReceived(Frame& frame, PlayerRef player, const PlayCommandData& data) {
  forEachSeat(frame, [&](EntityRef entity, Actor& actor) {
    if (actor.Player == player) RollDice(frame, entity, data);
    if (!actor.IsBot) frame.get<Actor>(entity)->Working = true;
  });
  frame.global().CurrentTurn.Working = true;
}

void PlaySystem::OnMoveCommandReceived(Frame& frame, PlayerRef player, const MoveCommandData& data) {
  frame.global().StartOfGame = false;
  forEachSeat(frame, [&](EntityRef entity, Actor& actor) {
    if (actor.Player == player) DoMove(frame, entity, data);
  });
  markHumanSeatsWorking(frame);
  frame.global().CurrentTurn.Working = true;
}

void PlaySystem::OnCommitCommandReceived(Frame& frame, PlayerRef player, const CommitCommandData& data) {
  forEachSeat(frame, [&](EntityRef entity, Actor& actor) {
    if (actor.Player == player) Commit(frame, entity, data);
  });
  markHumanSeatsWorking(frame);
  frame.global().CurrentTurn.Working = true;
}

void PlaySystem::OnCubeCommandReceived(Frame& frame, PlayerRef player, const CubeCommandData& data) {
  EntityRef asked;
  if (Actor* sender = GetActorByPlayerRef(frame, player); sender && !sender->IsBot) sender->Working = true;
  if (Actor* other = GetOtherActorByPlayerRef(frame, player, &asked); other && !other->IsBot) other->Working = true;
  _globals_& g = frame.global();
  g.CurrentTurn.Working = true;
  g.Cube.Decision = -1;
  if (data.Request) OnCubeRequest(frame, asked, data);
  else SetCubeDecision(frame, player, data.Decision);
}

void PlaySystem::RollDice(Frame& frame, EntityRef seat, const PlayCommandData& data) {
  frame.signal(&ISignalOnDiceRolled::OnDiceRolled, seat, data);
}

void PlaySystem::DoMove(Frame& frame, EntityRef seat, const MoveCommandData& data) {
  frame.signal(&ISignalOnMove::OnMove, seat, data);
}

void PlaySystem::Commit(Frame& frame, EntityRef seat, const CommitCommandData& data) {
  frame.signal(&ISignalOnCommit::OnCommit, seat, data);
}

void PlaySystem::OnCubeRequest(Frame& frame, EntityRef asked, const CubeCommandData& data) {
  frame.signal(&ISignalOnCubeRequest::OnCubeRequest, asked, data);
}

// --- the working handshake

bool PlaySystem::CheckWorking(Frame& frame) {
  int seats = 0;
  bool anyWorking = false;
  forEachSeat(frame, [&](EntityRef entity, Actor& actor) {
    ++seats;
    if (!actor.IsBot) {
      if (!frame.isPresent(actor.Player.number())) {
        TurnData turn = frame.global().CurrentTurn;
        frame.signal(&ISignalOnPlayerDisconnected::OnPlayerDisconnected, turn, actor.Player, TurnEndReason::Disconnect);
      } else {
        // Back again: a later absence ends a game again.
        frame.get<Actor>(entity)->Offline = false;
      }
      if (frame.runtimeConfig().SelfPlay) MakeSelfplayBot(frame, *frame.get<Actor>(entity), entity);
      CountWorkingTime(frame, *frame.get<Actor>(entity));
    }
    anyWorking |= frame.get<Actor>(entity)->Working;
  });
  return seats != 2 || anyWorking;
}

void PlaySystem::CountWorkingTime(Frame& frame, Actor& seat) {
  if (!seat.Working) {
    seat.WorkingTime = FP{};
    return;
  }
  seat.WorkingTime += frame.deltaTime();
  // A device that never reports would hold both clocks and the match for
  // ever: after this long its seat counts as done.
  if (seat.WorkingTime > FP::fromInt(kLongestWorkingSeconds)) {
    seat.Working = false;
    seat.WorkingTime = FP{};
  }
}

void PlaySystem::MakeSelfplayBot(Frame& frame, Actor& seat, EntityRef entity) {
  (void)entity;  // the seat's flags are all a self-play seat needs
  seat.Working = false;
  seat.IsBot = true;
  seat.BotWait = FP{};
  frame.raise(EventOnPlayerLeftGame{{}, seat.id});
}

void PlaySystem::Update(Frame& frame) {
  if (!frame.isVerified()) return;
  const bool working = CheckWorking(frame);
  _globals_& g = frame.global();
  switch (g.CurrentTurn.Status) {
    case TurnStatus::Active:
      // The first report after the seats are filled (once per game).
      if (!working && !g.SetupComplete && !g.ResetGame) {
        g.SetupComplete = true;
        frame.raise(EventOnWorkingDone{});
      }
      break;
    case TurnStatus::Rolling:
    case TurnStatus::Moving:
      if (!working) {
        frame.raise(EventOnWorkingDone{});
        returnToActive(frame);
      }
      break;
    case TurnStatus::Request:
      // An offer is shown once it has its answer: between two computer seats
      // nobody else holds the turn while the asked one thinks.
      if (!working && !offerUnanswered(g.Cube)) {
        frame.raise(EventOnWorkingDone{});
        if (g.ResetGame) Reset(frame);
        else returnToActive(frame);
      }
      break;
    case TurnStatus::Resolving:
      if (!working) {
        frame.raise(EventOnWorkingDone{});
        EndPlay(frame);
      }
      break;
    case TurnStatus::Resetting:
      if (!working) {
        frame.raise(EventOnWorkingDone{});
        g.ResetGame = false;
        // The shown reset is the new game's first report: the Active branch
        // must not raise a second one for it.
        g.SetupComplete = true;
        returnToActive(frame);
      }
      break;
    case TurnStatus::Inactive: break;
  }
  frame.global().CurrentTurn.Working = working;
}

// --- the turn machine's share

void PlaySystem::EndPlay(Frame& frame) const {
  // A game ended while the commit was shown (the clock, a player gone)
  // stays where it ended: its end has been raised once already.
  if (frame.global().GameOver) return;
  rules_.CheckGameOver(frame);
  TurnData turn = frame.global().CurrentTurn;
  frame.signal(&ISignalOnTurnEnded::OnTurnEnded, turn, TurnEndReason::Resolved);
}

void PlaySystem::RequestReset(Frame& frame) {
  if (frame.global().ExpertMode) frame.global().ResetGame = true;
}

void PlaySystem::Reset(Frame& frame) {
  if (!frame.global().ExpertMode) return;
  forEachSeat(frame, [&](EntityRef entity, Actor& actor) {
    actor.Active = true;
    actor.EndState = EndState::None;
    if (RollFields* fields = frame.get<RollFields>(entity)) {
      fields->Turn.Reset(entity, actor.Player);
      fields->Turn.SetStatus(TurnStatus::Inactive);
    }
    if (!actor.IsBot) actor.Working = true;
  });
  frame.global().CurrentTurn.Working = true;
  GlobalSystem::InitGlobals(frame, true);
  frame.global().CurrentTurn.SetStatus(TurnStatus::Resetting, &frame);
}

void PlaySystem::SetCubeDecision(Frame& frame, PlayerRef deciding, bool decision) {
  Cube& cube = frame.global().Cube;
  if (decision) {
    cube.Decision = 1;
    cube.Multiplier *= 2;
    cube.Color = cube.WaitingForColor;
    return;
  }
  cube.Decision = 0;
  cube.Looser = deciding;
  TurnData turn = frame.global().CurrentTurn;
  frame.signal(&ISignalOnTurnEnded::OnTurnEnded, turn, TurnEndReason::GivenUp);
}

}  // namespace sim
