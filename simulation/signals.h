#pragma once
// The signals the match's systems hand work to each other with. Raising one
// (frame.signal(&ISignalOnDiceRolled::OnDiceRolled, seat, data)) calls every
// enabled system that implements it, synchronously and in run order.
//
// The command signals come from the command dispatch and from the computer
// player alike and are handled by the play system; the game signals come from
// the play system, the turn clock and the handshake and are handled by the
// turn system. A turn record passed to a signal is a copy taken when raising.
#include "simulation/commands.h"
#include "simulation/enums.h"
#include "simulation/turn_data.h"
#include "simulation/types.h"

namespace sim {

class ISignalOnDiceRolled {
 public:
  virtual void OnDiceRolled(Frame& frame, EntityRef seat, const PlayCommandData& data) = 0;

 protected:
  ~ISignalOnDiceRolled() = default;
};

class ISignalOnCommit {
 public:
  virtual void OnCommit(Frame& frame, EntityRef seat, const CommitCommandData& data) = 0;

 protected:
  ~ISignalOnCommit() = default;
};

class ISignalOnMove {
 public:
  virtual void OnMove(Frame& frame, EntityRef seat, const MoveCommandData& data) = 0;

 protected:
  ~ISignalOnMove() = default;
};

// `asked`: the seat asked to answer the offer.
class ISignalOnCubeRequest {
 public:
  virtual void OnCubeRequest(Frame& frame, EntityRef asked, const CubeCommandData& data) = 0;

 protected:
  ~ISignalOnCubeRequest() = default;
};

class ISignalOnTurnEnded {
 public:
  virtual void OnTurnEnded(Frame& frame, TurnData turn, TurnEndReason reason) = 0;

 protected:
  ~ISignalOnTurnEnded() = default;
};

class ISignalOnPlayerDisconnected {
 public:
  virtual void OnPlayerDisconnected(Frame& frame, TurnData turn, PlayerRef player, TurnEndReason reason) = 0;

 protected:
  ~ISignalOnPlayerDisconnected() = default;
};

class ISignalOnPlayCommandReceived {
 public:
  virtual void OnPlayCommandReceived(Frame& frame, PlayerRef player, const PlayCommandData& data) = 0;

 protected:
  ~ISignalOnPlayCommandReceived() = default;
};

class ISignalOnCommitCommandReceived {
 public:
  virtual void OnCommitCommandReceived(Frame& frame, PlayerRef player, const CommitCommandData& data) = 0;

 protected:
  ~ISignalOnCommitCommandReceived() = default;
};

class ISignalOnMoveCommandReceived {
 public:
  virtual void OnMoveCommandReceived(Frame& frame, PlayerRef player, const MoveCommandData& data) = 0;

 protected:
  ~ISignalOnMoveCommandReceived() = default;
};

class ISignalOnCubeCommandReceived {
 public:
  virtual void OnCubeCommandReceived(Frame& frame, PlayerRef player, const CubeCommandData& data) = 0;

 protected:
  ~ISignalOnCubeCommandReceived() = default;
};

}  // namespace sim
