#pragma once
// The relay's rooms, apart from the network: clients by id, the rooms they
// are in, and every operation a client's message asks for. The service sends
// its answers through an outbox; the server decodes, limits and passes on.
//
// Rules it keeps: a room name exists once; a client is in one room at a time;
// actor numbers count up from 1 per room; the master is the active player
// with the lowest actor number when the master goes; a dropped player stays
// inactive for the room's player time to live and may rejoin by name under
// the same account; a room without active players lives for its empty-room
// time to live, and counts as present in the match meanwhile; an account is
// in a room once; only the master may send the master-only events (110 to
// 113) and change the service's own keys; nobody writes another player's
// properties.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/relay/messages.h"
#include "servers/relay/lockstep_session.h"
#include "servers/relay/match_result_report.h"

namespace relay_server {

using ClientId = uint64_t;

class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual void send(ClientId client, uint8_t channel, const std::vector<uint8_t>& bytes) = 0;
};

struct RoomServiceSettings {
  std::string simulationPlugin = "bg-lockstep";  // rooms naming it carry a lockstep session
  MatchObserverFactory makeObserver = nullptr;
  int ticksPerSecond = LockstepSession::kDefaultTicksPerSecond;  // of the sessions, in server time
  MatchReporter* reporter = nullptr;  // takes each finished game's report; none: the log does
  uint8_t masterOnlyEventFirst = 110, masterOnlyEventLast = 113;
  size_t maxRooms = 20000;        // a full server drops its longest-empty room for a new one
  size_t maxRoomsPerAccount = 3;  // rooms one account has made that are still there
  size_t maxPropertiesPerRoom = 64;
  // Encoded sizes: a join answer carries the room's and eight players'
  // properties and must stay below the packet limit (64 KiB).
  size_t maxRoomPropertyBytes = 16 * 1024;
  size_t maxPlayerPropertyBytes = 4 * 1024;
  uint32_t maxTtlMs = 5 * 60 * 1000;   // a player's time to live a client may ask for
  uint32_t maxEmptyTtlMs = 60 * 1000;  // an empty room's time to live a client may ask for
};

struct RoomServiceCounts {
  uint64_t refused = 0;  // well-formed messages the rules refuse
  uint64_t desyncs = 0;
  uint64_t matchesFinished = 0;  // games finished, each reported (expert mode plays several in one match)
};

class RoomService {
 public:
  RoomService(RoomServiceSettings settings, Outbox& outbox, uint64_t seed = 1);
  ~RoomService();

  // A client that has shown its ticket.
  void addClient(ClientId client, std::string userId, std::string nickname);
  // The connection is gone: its player turns inactive (or leaves when the
  // room keeps no inactive players).
  void dropClient(ClientId client, uint32_t now);
  bool hasClient(ClientId client) const;
  // How many of the client's messages the rules refused.
  int refusedBy(ClientId client) const;

  // One decoded message of a client, by kind.
  void handle(ClientId client, const platform::relay::CreateRoom& message, uint32_t now);
  void handle(ClientId client, const platform::relay::JoinRoom& message, uint32_t now);
  void handle(ClientId client, const platform::relay::JoinRandom& message, uint32_t now);
  void handle(ClientId client, const platform::relay::LeaveRoom& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SetRoomProperties& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SetPlayerProperties& message, uint32_t now);
  void handle(ClientId client, const platform::relay::RaiseEvent& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SimStart& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SimCommand& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SimPlayerData& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SimChecksum& message, uint32_t now);
  void handle(ClientId client, const platform::relay::SimResume& message, uint32_t now);

  // Runs the sessions' due ticks and ends the times to live that ran out.
  void update(uint32_t now);
  // Milliseconds until the next session tick is due (capped at `cap`).
  uint32_t msUntilNextWork(uint32_t now, uint32_t cap) const;

  size_t roomCount() const { return rooms_.size(); }
  size_t clientCount() const { return clients_.size(); }
  const RoomServiceCounts& counts() const { return counts_; }

 private:
  struct Player {
    int32_t actor = 0;
    int seat = 0;                    // player number in the room's match
    std::optional<ClientId> client;  // none while inactive
    std::string userId, nickname;
    platform::relay::Properties properties;
    uint32_t inactiveSince = 0;
  };
  struct Room {
    std::string name;
    std::string creator;  // account that made the room
    platform::relay::RoomOptions options;
    platform::relay::Properties properties;
    std::vector<Player> players;  // by actor number
    int32_t nextActor = 1;
    int32_t master = 0;
    uint32_t emptySince = 0;
    std::unique_ptr<LockstepSession> session;
    std::string matchKey;  // random, drawn when the match starts: the reports' ids never repeat
  };
  struct Client {
    std::string userId, nickname;
    Room* room = nullptr;
    uint32_t lastResumeAt = 0;  // a resume sends the whole history: one a second at most
    bool resumed = false;
    int refused = 0;
  };

  Client* client(ClientId id);
  Player* playerOf(Room& room, ClientId id);
  // Counts a refused message of the client; logs the first few of each client.
  void refuse(ClientId client, const std::string& why);
  void fail(ClientId client, platform::relay::Operation operation, int32_t code, std::string message);
  std::optional<std::string> checkOptions(const platform::relay::RoomOptions& options) const;
  void createRoom(ClientId id, std::string name, const platform::relay::RoomOptions& options, uint32_t now,
                  platform::relay::Operation operation);
  void enter(ClientId id, Room& room, bool created, uint32_t now);
  void removePlayer(Room& room, int32_t actor, bool inactive, uint32_t now);
  void pickMaster(Room& room);
  void closeRoom(const std::string& name);
  // Closes the room that has had no active player for longest; false when every room has one.
  bool dropOldestEmptyRoom();
  void sendJoined(ClientId id, Room& room, int32_t actor, bool created);
  void broadcast(Room& room, uint8_t channel, const std::vector<uint8_t>& bytes);
  template <class M>
  void broadcast(Room& room, const M& message) {
    broadcast(room, platform::relay::kRoomChannel, platform::relay::encode(message));
  }
  template <class M>
  void sendTo(ClientId id, const M& message, uint8_t channel = platform::relay::kRoomChannel) {
    outbox_.send(id, channel, platform::relay::encode(message));
  }
  bool hasPlugin(const Room& room) const;
  uint8_t presentMask(const Room& room) const;
  bool roomIsFull(const Room& room) const;
  static bool holdsAccount(const Room& room, const std::string& userId);
  void reportFinishedGames(Room& room);

  RoomServiceSettings settings_;
  Outbox& outbox_;
  std::mt19937_64 random_;
  std::map<ClientId, Client> clients_;
  std::map<std::string, std::unique_ptr<Room>> rooms_;
  std::map<std::string, size_t> roomsByCreator_;
  uint64_t roomsNamed_ = 0;
  RoomServiceCounts counts_;
};

}  // namespace relay_server
