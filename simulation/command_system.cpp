/*
 * Takes each player's command for the tick from the frame, decodes it, has CommandCheck admit it
 * and only then lets it act. Game commands act through Raise, which sends a signal and then an
 * event; status commands write the seat's flag directly. The turn's status and type give a first
 * coarse filter, and CommandCheck tests the player and the details again against the state at that
 * moment. A refused command leaves the match as it was.
 */
#include "simulation/command_system.h"

#include "config/debug.h"
#include "simulation/command_check.h"
#include "simulation/components.h"
#include "simulation/events.h"
#include "simulation/play_system.h"
#include "simulation/signals.h"

namespace sim {
namespace {

using platform::lockstep::RawCommand;

bool isType(const RawCommand& command, CommandType type) { return command.type == static_cast<int32_t>(type); }

// Reads and admits the command; a dropped one is logged with its reason.
template <class Data>
void dispatch(Frame& frame, PlayerRef player, const RawCommand& command) {
  // Filled by whichever stage refuses, decoding or admission, so the log line below serves both.
  std::string reason;
  std::optional<Data> data = ReadCommand<Data>(command, &reason);
  if (data && CommandCheck::Admit(frame, player, *data, &reason)) {
    CommandSystem::Raise(frame, player, *data);
    return;
  }
  Debug::LogFormat("Command {0} of {1} in tick {2} dropped: {3}", command.type, player, frame.tick(), reason);
}

// The signal, then the event, which therefore sees the signal's effects.
template <class Event, class Signal, class Data>
void raise(Frame& frame, void (Signal::*handler)(Frame&, PlayerRef, const Data&), PlayerRef player, const Data& data) {
  // The handlers change the frame here, before the event is put together. The event itself is
  // built only if wants reports a use for it.
  frame.signal(handler, player, data);
  if (frame.wants<Event>()) frame.raise(Event{{player}, data});
}

}  // namespace

void CommandSystem::Raise(Frame& frame, PlayerRef player, const PlayCommandData& data) {
  raise<EventPlayCommandReceived>(frame, &ISignalOnPlayCommandReceived::OnPlayCommandReceived, player, data);
}

void CommandSystem::Raise(Frame& frame, PlayerRef player, const MoveCommandData& data) {
  raise<EventMoveCommandReceived>(frame, &ISignalOnMoveCommandReceived::OnMoveCommandReceived, player, data);
}

void CommandSystem::Raise(Frame& frame, PlayerRef player, const CommitCommandData& data) {
  raise<EventCommitCommandReceived>(frame, &ISignalOnCommitCommandReceived::OnCommitCommandReceived, player, data);
}

void CommandSystem::Raise(Frame& frame, PlayerRef player, const CubeCommandData& data) {
  raise<EventCubeCommandReceived>(frame, &ISignalOnCubeCommandReceived::OnCubeCommandReceived, player, data);
}

void CommandSystem::Update(Frame& frame) {
  // Taken before the other player's answer is dispatched, while the status further down is read
  // after it. The current player's command is therefore judged by what the answer left behind.
  const PlayerRef current = frame.global().CurrentTurn.Player;

  // The player not on turn: only a cube command (an answer) counts.
  if (const Actor* other = PlaySystem::GetOtherActorByPlayerRef(frame, current)) {
    const PlayerRef player = other->Player;
    if (const RawCommand* command = frame.command(player.number()); command && isType(*command, CommandType::Cube))
      dispatch<CubeCommandData>(frame, player, *command);
  }

  const TurnStatus status = frame.global().CurrentTurn.Status;
  // Request and Resetting get through for the sake of cube commands. A roll, step or commit sent
  // in those states also reaches dispatch, but moverOf refuses it there because it wants Active.
  if (status != TurnStatus::Active && status != TurnStatus::Request && status != TurnStatus::Resetting) return;
  const RawCommand* command = frame.command(current.number());
  if (!command) return;
  // Outside a Play turn, rolls, steps and commits are passed over without a log line, as they
  // never reach dispatch.
  const bool play = frame.global().CurrentTurn.Type == TurnType::Play;
  switch (static_cast<CommandType>(command->type)) {
    case CommandType::Play:
      if (play) dispatch<PlayCommandData>(frame, current, *command);
      break;
    case CommandType::Move:
      if (play) dispatch<MoveCommandData>(frame, current, *command);
      break;
    case CommandType::Commit:
      if (play) dispatch<CommitCommandData>(frame, current, *command);
      break;
    case CommandType::Cube: dispatch<CubeCommandData>(frame, current, *command); break;
    case CommandType::Status: break;  // the user command system's
  }
}

void UserCommandSystem::Update(Frame& frame) {
  // Goes by player number and ignores the turn, so a seat can report its working flag in any turn
  // status.
  for (int number = 0; number < frame.playerCount(); ++number) {
    const RawCommand* command = frame.command(number);
    if (!command || !isType(*command, CommandType::Status)) continue;
    const PlayerRef player = PlayerRef::player(number);
    std::string reason;
    std::optional<StatusCommandData> data = ReadCommand<StatusCommandData>(*command, &reason);
    // The short circuit keeps Admit from seeing an empty record; Execute relies on Admit having
    // matched the seat to this player.
    if (data && CommandCheck::Admit(frame, player, *data, &reason)) StatusCommand{*data}.Execute(frame);
    else Debug::LogFormat("Status command of {0} in tick {1} dropped: {2}", player, frame.tick(), reason);
  }
}

}  // namespace sim
