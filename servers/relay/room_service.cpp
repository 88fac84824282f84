/*
 * Holds the rooms and answers each client message by changing a room and sending through the
 * outbox. A client points at its room and the room's player entry names the client; joining,
 * leaving and closing must keep both ends in step. fail() answers a request that cannot be met,
 * while refuse() counts a message against its sender. A client must be added before its messages
 * have any effect, and update() must be called regularly, because it expires players and rooms,
 * runs the matches and polls the reporter.
 */
#include "servers/relay/room_service.h"

#include <sodium.h>

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/tickets/ticket.h"

namespace relay_server {

namespace relay = platform::relay;
using platform::concat;

namespace {

constexpr int kMaxSeats = 8;  // the presence mask has eight bits
constexpr size_t kMaxRoomNameBytes = 64;

// Room names end up in logs and lists: short, and without control characters.
bool usableRoomName(const std::string& name) {
  if (name.size() > kMaxRoomNameBytes) return false;
  // The unsigned type matters: as a signed char, the bytes of UTF-8 letters would be negative and
  // count as control characters. An empty name passes, and createRoom() then makes one up.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// A flag that is missing or not a bool reads as false, so such a room is neither open nor visible.
bool flag(const relay::Properties& properties, const relay::PropertyKey& key) {
  const bool* value = relay::find<bool>(properties, key);
  return value && *value;
}

// Without a value the limit is 0, which makes roomIsFull() true for any number of players.
uint8_t maxPlayersOf(const relay::Properties& properties) {
  const uint8_t* value = relay::find<uint8_t>(properties, relay::kMaxPlayersKey);
  return value ? *value : 0;
}

}  // namespace

RoomService::RoomService(RoomServiceSettings settings, Outbox& outbox, uint64_t seed)
    : settings_(std::move(settings)), outbox_(outbox), random_(seed) {}

RoomService::~RoomService() = default;

void RoomService::addClient(ClientId id, std::string userId, std::string nickname) {
  clients_[id] = Client{std::move(userId), std::move(nickname), nullptr};
}

bool RoomService::hasClient(ClientId id) const { return clients_.count(id) != 0; }

RoomService::Client* RoomService::client(ClientId id) {
  auto it = clients_.find(id);
  return it == clients_.end() ? nullptr : &it->second;
}

RoomService::Player* RoomService::playerOf(Room& room, ClientId id) {
  for (auto& player : room.players)
    if (player.client == id) return &player;
  return nullptr;
}

void RoomService::refuse(ClientId id, const std::string& why) {
  ++counts_.refused;
  Client* c = client(id);
  // An unknown client has no count of its own, so its refusals are all logged; a known one goes
  // quiet from the sixth on, though the counting continues.
  const int count = c ? ++c->refused : 1;
  // The first few are logged; a client that keeps at it is cut off by the server.
  if (count <= 5) platform::log::write(platform::log::Level::Warning, concat("Refused from client ", id, ": ", why));
}

int RoomService::refusedBy(ClientId id) const {
  auto it = clients_.find(id);
  return it == clients_.end() ? 0 : it->second.refused;
}

// Unlike refuse(), this adds nothing to the client's refusal count.
void RoomService::fail(ClientId id, relay::Operation operation, int32_t code, std::string message) {
  sendTo(id, relay::OperationFailed{operation, code, std::move(message)});
}

void RoomService::dropClient(ClientId id, uint32_t now) {
  Client* c = client(id);
  if (!c) return;
  if (Room* room = c->room) {
    if (Player* player = playerOf(*room, id)) {
      // With a playerTtlMs of 60000 the place, its seat and its properties are held for a minute
      // after the connection is lost; with 0 the player leaves at once.
      const bool keep = room->options.playerTtlMs > 0;
      removePlayer(*room, player->actor, keep, now);
    }
  }
  // Erased last, because removePlayer() still looks this client up to clear its room.
  clients_.erase(id);
}

std::optional<std::string> RoomService::checkOptions(const relay::RoomOptions& options) const {
  if (options.maxPlayers < 1 || options.maxPlayers > kMaxSeats)
    return concat("a room holds 1 to ", kMaxSeats, " players");
  // Negative times are ruled out before the casts, which would turn -1 into 4294967295.
  if (options.playerTtlMs < 0 || options.emptyRoomTtlMs < 0 ||
      static_cast<uint32_t>(options.playerTtlMs) > settings_.maxTtlMs ||
      static_cast<uint32_t>(options.emptyRoomTtlMs) > settings_.maxEmptyTtlMs)
    return std::string("a time to live is out of range");
  if (options.plugins.size() > 4) return std::string("too many plugins");
  return std::nullopt;
}

void RoomService::handle(ClientId id, const relay::CreateRoom& message, uint32_t now) {
  createRoom(id, message.name, message.options, now, relay::Operation::Create);
}

void RoomService::createRoom(ClientId id, std::string name, const relay::RoomOptions& options, uint32_t now,
                             relay::Operation operation) {
  Client* c = client(id);
  if (!c) return;
  if (c->room) return fail(id, operation, relay::ErrorCode::InvalidOperation, "already in a room");
  if (auto problem = checkOptions(options)) return fail(id, operation, relay::ErrorCode::InvalidOperation, *problem);
  if (roomsByCreator_[c->userId] >= settings_.maxRoomsPerAccount)
    return fail(id, operation, relay::ErrorCode::InvalidOperation, "too many rooms of yours are open");
  // A full server makes space by closing the room that has been empty longest, and turns the
  // request down only when there is none.
  if (rooms_.size() >= settings_.maxRooms && !dropOldestEmptyRoom())
    return fail(id, operation, relay::ErrorCode::InvalidOperation, "the server is full");
  if (!usableRoomName(name)) return fail(id, operation, relay::ErrorCode::InvalidOperation, "not a usable room name");
  if (name.empty()) {
    // Clients may have picked such names themselves: if "room-7" is taken, the loop moves on to
    // "room-8".
    do name = concat("room-", ++roomsNamed_);
    while (rooms_.count(name));
  } else if (rooms_.count(name)) {
    return fail(id, operation, relay::ErrorCode::GameIdAlreadyExists, "a room of that name exists");
  }
  auto room = std::make_unique<Room>();
  room->name = name;
  room->creator = c->userId;
  // Taken back by closeRoom() through room->creator, so the count stays right after the creator
  // has left.
  ++roomsByCreator_[c->userId];
  room->options = options;
  // From here on these properties, not the options, hold the current limit and flags;
  // sendJoined(), roomIsFull() and the join checks read them.
  room->properties[relay::kMaxPlayersKey] = relay::PropertyValue(options.maxPlayers);
  room->properties[relay::kOpenKey] = relay::PropertyValue(options.open);
  room->properties[relay::kVisibleKey] = relay::PropertyValue(options.visible);
  // The map owns the room through a pointer, so the move does not relocate it, and this reference
  // and each client's room pointer hold until closeRoom().
  Room& made = *room;
  rooms_.emplace(name, std::move(room));
  if (hasPlugin(made))
    made.session = std::make_unique<LockstepSession>(
        options.maxPlayers, settings_.makeObserver ? settings_.makeObserver() : nullptr, settings_.ticksPerSecond);
  enter(id, made, true, now);
}

void RoomService::handle(ClientId id, const relay::JoinRoom& message, uint32_t now) {
  Client* c = client(id);
  if (!c) return;
  if (c->room) return fail(id, relay::Operation::Join, relay::ErrorCode::InvalidOperation, "already in a room");
  auto it = rooms_.find(message.name);
  if (it == rooms_.end())
    return fail(id, relay::Operation::Join, relay::ErrorCode::GameDoesNotExist, "no room of that name");
  Room& room = *it->second;
  // A returning player takes its inactive place again, even in a closed room.
  for (auto& player : room.players)
    if (!player.client && player.userId == c->userId) {
      // The old entry is taken up again with its actor number, seat and properties. This comes
      // before the closed and full checks, as the place was counted all along.
      player.client = id;
      c->room = &room;
      room.emptySince = 0;
      sendJoined(id, room, player.actor, false);
      relay::PlayerEntered entered;
      entered.player = {player.actor, player.nickname, player.userId, false, player.properties};
      for (auto& other : room.players)
        if (other.client && other.actor != player.actor) sendTo(*other.client, entered);
      // Master 0 means that nobody was active. The Joined message above still carried 0, so the
      // returning player learns of its new role from MasterSwitched.
      if (room.master == 0) pickMaster(room);
      return;
    }
  // An inactive place of this account was handled above, so a match here is a place that another
  // connection is using.
  if (holdsAccount(room, c->userId)) {
    refuse(id, concat("a second place in room ", room.name, " for one account"));
    return fail(id, relay::Operation::Join, relay::ErrorCode::InvalidOperation, "this account is in the room already");
  }
  if (!flag(room.properties, relay::kOpenKey))
    return fail(id, relay::Operation::Join, relay::ErrorCode::GameClosed, "the room is closed");
  if (roomIsFull(room)) return fail(id, relay::Operation::Join, relay::ErrorCode::GameFull, "the room is full");
  enter(id, room, false, now);
}

void RoomService::handle(ClientId id, const relay::JoinRandom& message, uint32_t now) {
  Client* c = client(id);
  if (!c) return;
  if (c->room) return fail(id, relay::Operation::JoinRandom, relay::ErrorCode::InvalidOperation, "already in a room");
  std::vector<Room*> candidates;
  for (auto& [name, room] : rooms_) {
    if (!flag(room->properties, relay::kOpenKey) || !flag(room->properties, relay::kVisibleKey) || roomIsFull(*room))
      continue;
    // An expected maximum of 0 accepts rooms of any size.
    if (message.expectedMaxPlayers != 0 && maxPlayersOf(room->properties) != message.expectedMaxPlayers) continue;
    // A random join does not lead back to a held place; for that the client must join the room by
    // name.
    if (holdsAccount(*room, c->userId)) continue;
    // A room with only inactive players is passed over, so that nobody is matched into a room
    // where no one is connected.
    bool anyActive = false;
    for (const auto& player : room->players) anyActive |= player.client.has_value();
    if (anyActive) candidates.push_back(room.get());
  }
  if (!candidates.empty()) {
    // Both bounds are inclusive, hence the minus one; with an empty list it would wrap around,
    // which the test above prevents.
    Room* room = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
    return enter(id, *room, false, now);
  }
  if (!message.createIfNone)
    return fail(id, relay::Operation::JoinRandom, relay::ErrorCode::NoRandomMatchFound, "no open room");
  // The empty name asks for a generated one, and passing JoinRandom makes a failure answer the
  // request the client really sent.
  createRoom(id, "", message.options, now, relay::Operation::JoinRandom);
}

// The callers must have checked that the client exists, is in no room and that a place is free;
// none of this is checked again here.
void RoomService::enter(ClientId id, Room& room, bool created, uint32_t now) {
  Client& c = *client(id);
  Player player;
  player.actor = room.nextActor++;
  player.client = id;
  player.userId = c.userId;
  player.nickname = c.nickname;
  // The lowest seat no player holds.
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    bool taken = false;
    for (const auto& other : room.players) taken |= other.seat == seat;
    if (!taken) {
      player.seat = seat;
      break;
    }
  }
  room.players.push_back(player);
  room.emptySince = 0;
  c.room = &room;
  // Set directly and without a MasterSwitched: no one else is active when the master is 0, and the
  // newcomer reads its role in Joined.
  if (room.master == 0) room.master = player.actor;
  (void)now;
  sendJoined(id, room, player.actor, created);
  relay::PlayerEntered entered;
  entered.player = {player.actor, player.nickname, player.userId, false, {}};
  for (auto& other : room.players)
    if (other.client && other.actor != player.actor) sendTo(*other.client, entered);
}

void RoomService::sendJoined(ClientId id, Room& room, int32_t actor, bool created) {
  relay::Joined joined;
  joined.name = room.name;
  joined.created = created;
  joined.localActor = actor;
  joined.masterActor = room.master;
  joined.options = room.options;
  // The limit and flags may have changed since the room was made, so the current properties
  // replace the original options.
  joined.options.maxPlayers = maxPlayersOf(room.properties);
  joined.options.open = flag(room.properties, relay::kOpenKey);
  joined.options.visible = flag(room.properties, relay::kVisibleKey);
  joined.properties = room.properties;
  for (const auto& player : room.players)
    joined.players.push_back({player.actor, player.nickname, player.userId, !player.client, player.properties});
  sendTo(id, joined);
  // Whoever enters while a match runs gets its start record and own seat right away; the batches
  // missed so far are sent on a SimResume.
  if (room.session && room.session->started()) {
    const Player* player = nullptr;
    for (const auto& p : room.players)
      if (p.actor == actor) player = &p;
    sendTo(id,
           relay::SimStarted{room.session->startRecord(), static_cast<uint8_t>(room.session->playerCount()),
                             static_cast<uint8_t>(player ? player->seat : 0)},
           relay::kLockstepChannel);
  }
}

void RoomService::handle(ClientId id, const relay::LeaveRoom&, uint32_t now) {
  Client* c = client(id);
  if (!c || !c->room) return refuse(id, "leave outside a room");
  Room& room = *c->room;
  // Passing false gives the place up for good, whatever the room's playerTtlMs. The call may also
  // close and destroy the room, so room must not be used after it.
  if (Player* player = playerOf(room, id)) removePlayer(room, player->actor, false, now);
  sendTo(id, relay::LeftRoom{});
}

void RoomService::removePlayer(Room& room, int32_t actor, bool inactive, uint32_t now) {
  auto it = std::find_if(room.players.begin(), room.players.end(), [&](const Player& p) { return p.actor == actor; });
  if (it == room.players.end()) return;
  // The client is unlinked before the broadcast, so PlayerLeft goes only to those who remain.
  if (it->client)
    if (Client* c = client(*it->client)) c->room = nullptr;
  if (inactive) {
    it->client.reset();
    it->inactiveSince = now;
  } else {
    room.players.erase(it);
  }
  broadcast(room, relay::PlayerLeft{actor, inactive});
  if (room.master == actor) pickMaster(room);
  // closeRoom() destroys the room, so the return is needed: the lines below would read freed
  // memory.
  if (room.players.empty() && room.options.emptyRoomTtlMs == 0) return closeRoom(room.name);
  bool anyActive = false;
  for (const auto& player : room.players) anyActive |= player.client.has_value();
  // Zero means "not empty", so a room that empties at clock 0 is stamped 1. Empty here means that
  // no player is connected; inactive ones may remain.
  if (!anyActive && room.emptySince == 0) room.emptySince = now == 0 ? 1 : now;
}

// The active player with the lowest actor number takes over: of 2 (inactive), 3 and 5 it is 3.
// With nobody active the master becomes 0 and no message is sent.
void RoomService::pickMaster(Room& room) {
  int32_t next = 0;
  for (const auto& player : room.players)
    if (player.client && (next == 0 || player.actor < next)) next = player.actor;
  room.master = next;
  if (next != 0) broadcast(room, relay::MasterSwitched{next});
}

void RoomService::closeRoom(const std::string& name) {
  auto it = rooms_.find(name);
  if (it == rooms_.end()) return;
  // A game the last player left is lost for the players gone, and reported.
  if (it->second->session && it->second->session->started()) {
    // The match must end and be reported before the erase below, which destroys the session and
    // the match key that the report needs.
    it->second->session->closeWithNobodyPresent();
    reportFinishedGames(*it->second);
  }
  for (auto& player : it->second->players)
    if (player.client)
      if (Client* c = client(*player.client)) c->room = nullptr;
  if (auto made = roomsByCreator_.find(it->second->creator); made != roomsByCreator_.end() && --made->second == 0)
    roomsByCreator_.erase(made);
  // The name passed in may be the room's own string, which dies here, so it must not be read after
  // this.
  rooms_.erase(it);
}

bool RoomService::dropOldestEmptyRoom() {
  const Room* oldest = nullptr;
  for (const auto& [name, room] : rooms_) {
    bool anyActive = false;
    for (const auto& player : room->players) anyActive |= player.client.has_value();
    // A room whose players are all inactive counts too, and their held places are lost with it.
    if (!anyActive && room->emptySince != 0 && (!oldest || room->emptySince < oldest->emptySince)) oldest = room.get();
  }
  if (!oldest) return false;
  closeRoom(std::string(oldest->name));
  return true;
}

void RoomService::handle(ClientId id, const relay::SetRoomProperties& message, uint32_t) {
  Client* c = client(id);
  if (!c || !c->room) return refuse(id, "room properties outside a room");
  Room& room = *c->room;
  Player* self = playerOf(room, id);
  // The whole change is checked before any of it is applied, so a refused message leaves the room
  // as it was. Ordinary keys are open to every player in the room, service keys to the master
  // alone.
  for (const auto& [key, value] : message.changes) {
    if (!key.isServiceKey()) continue;
    if (!self || self->actor != room.master) return refuse(id, "a service key from a player who is not the master");
    if (key == relay::kMaxPlayersKey) {
      const uint8_t* count = std::get_if<uint8_t>(&value.value);
      // With three players in the room 2 is refused, and 9 exceeds the seats. A lockstep session
      // is made for a fixed number of players, so there only that same number passes.
      if (!count || *count < 1 || *count > kMaxSeats || *count < room.players.size() ||
          (room.session && *count != room.session->playerCount()))
        return refuse(id, "a max players value out of range");
    } else if (key == relay::kOpenKey || key == relay::kVisibleKey) {
      if (!std::holds_alternative<bool>(value.value)) return refuse(id, "an open or visible flag that is not a bool");
    } else {
      return refuse(id, "an unknown service key");
    }
  }
  // The limits are measured on a merged copy, not on the change, since many small changes could
  // add up past them. Only the change itself is broadcast.
  relay::Properties merged = room.properties;
  relay::merge(merged, message.changes);
  if (merged.size() > settings_.maxPropertiesPerRoom) return refuse(id, "too many room properties");
  if (relay::encode(relay::RoomPropertiesChanged{merged}).size() > settings_.maxRoomPropertyBytes)
    return refuse(id, "room properties too large");
  room.properties = std::move(merged);
  broadcast(room, relay::RoomPropertiesChanged{message.changes});
}

void RoomService::handle(ClientId id, const relay::SetPlayerProperties& message, uint32_t) {
  Client* c = client(id);
  if (!c || !c->room) return refuse(id, "player properties outside a room");
  Room& room = *c->room;
  Player* self = playerOf(room, id);
  // Players may change only their own properties, so the actor named in the message must be the
  // sender's.
  if (!self || self->actor != message.actor) return refuse(id, "properties of another player");
  for (const auto& [key, value] : message.changes)
    if (key.isServiceKey()) return refuse(id, "a service key on a player");
  relay::Properties merged = self->properties;
  relay::merge(merged, message.changes);
  if (merged.size() > settings_.maxPropertiesPerRoom) return refuse(id, "too many player properties");
  if (relay::encode(relay::PlayerPropertiesChanged{message.actor, merged}).size() > settings_.maxPlayerPropertyBytes)
    return refuse(id, "player properties too large");
  self->properties = std::move(merged);
  broadcast(room, relay::PlayerPropertiesChanged{message.actor, message.changes});
}

void RoomService::handle(ClientId id, const relay::RaiseEvent& message, uint32_t) {
  Client* c = client(id);
  if (!c || !c->room) return refuse(id, "an event outside a room");
  Room& room = *c->room;
  Player* self = playerOf(room, id);
  if (!self) return refuse(id, "an event from outside the room");
  if (message.code >= settings_.masterOnlyEventFirst && message.code <= settings_.masterOnlyEventLast &&
      self->actor != room.master)
    return refuse(id, "a master-only event from a guest");
  // Encoded once for all receivers; the sender's actor number comes from the room's own entry.
  const auto bytes = relay::encode(relay::Event{message.code, self->actor, message.payload});
  for (const auto& player : room.players) {
    if (!player.client) continue;
    // An empty target list means everyone active, the sender included; targets that are absent or
    // inactive are passed over.
    const bool wanted = message.targets.empty() || std::find(message.targets.begin(), message.targets.end(),
                                                             player.actor) != message.targets.end();
    if (wanted) outbox_.send(*player.client, relay::kRoomChannel, bytes);
  }
}

void RoomService::handle(ClientId id, const relay::SimStart& message, uint32_t now) {
  Client* c = client(id);
  if (!c || !c->room || !c->room->session) return refuse(id, "a start record outside a lockstep room");
  Room& room = *c->room;
  Player* self = playerOf(room, id);
  if (!self) return;
  if (room.session->started()) {
    // Every peer runs the first record; a later one is answered with it.
    return sendTo(id,
                  relay::SimStarted{room.session->startRecord(), static_cast<uint8_t>(room.session->playerCount()),
                                    static_cast<uint8_t>(self->seat)},
                  relay::kLockstepChannel);
  }
  std::string reason;
  if (!room.session->start(message.startRecord, now, &reason))
    return refuse(id, concat("a start record in room ", room.name, ": ", reason));
  // Each started match gets a fresh random key, from which reportFinishedGames() builds the match
  // ids.
  const platform::tickets::Nonce key = platform::tickets::newNonce();
  // Two hex digits for each byte and the terminating zero that sodium_bin2hex() writes.
  char hex[2 * platform::tickets::kNonceBytes + 1];
  sodium_bin2hex(hex, sizeof hex, key.data(), key.size());
  room.matchKey = hex;
  platform::log::write(platform::log::Level::Info, concat("Match ", room.matchKey, " started in room ", room.name));
  // Sent one by one and not broadcast, because each player is told its own seat.
  for (const auto& player : room.players)
    if (player.client)
      sendTo(*player.client,
             relay::SimStarted{room.session->startRecord(), static_cast<uint8_t>(room.session->playerCount()),
                               static_cast<uint8_t>(player.seat)},
             relay::kLockstepChannel);
}

void RoomService::handle(ClientId id, const relay::SimCommand& message, uint32_t) {
  Client* c = client(id);
  if (!c || !c->room || !c->room->session) return refuse(id, "a command outside a lockstep room");
  Player* self = playerOf(*c->room, id);
  // The seat comes from the server's entry for this client, so a player can give commands only for
  // its own seat.
  if (!self || !c->room->session->command(self->seat, message.type, message.data, message.sentAt))
    refuse(id, "a command the match cannot take");
}

void RoomService::handle(ClientId id, const relay::SimPlayerData& message, uint32_t) {
  Client* c = client(id);
  if (!c || !c->room || !c->room->session) return refuse(id, "a player record outside a lockstep room");
  Player* self = playerOf(*c->room, id);
  if (!self) return;
  std::string reason;
  // The account and nickname also come from the server's client record, not from the message.
  if (!c->room->session->playerData(self->seat, message.record, Sender{c->userId, c->nickname}, &reason))
    refuse(id, concat("a player record in room ", c->room->name, ": ", reason));
}

void RoomService::handle(ClientId id, const relay::SimChecksum& message, uint32_t) {
  Client* c = client(id);
  // Unlike a command, a checksum outside a lockstep room is ignored and not counted as refused.
  if (!c || !c->room || !c->room->session) return;
  Player* self = playerOf(*c->room, id);
  if (!self) return;
  if (!c->room->session->reportChecksum(self->seat, message.tick, message.checksum)) {
    ++counts_.desyncs;
    // Counted and logged as a refused message: a client sending wrong
    // checksums on purpose is cut off like any other.
    refuse(id, concat("a checksum that differs from the server's in room ", c->room->name, ": player ", self->seat,
                      " at tick ", message.tick));
  }
}

void RoomService::handle(ClientId id, const relay::SimResume& message, uint32_t now) {
  Client* c = client(id);
  if (!c || !c->room || !c->room->session || !c->room->session->started())
    return refuse(id, "a resume without a match");
  // The flag lets the first resume through even in the clock's first second. After one at 5000,
  // another at 5999 is refused and one at 6000 is answered.
  if (c->resumed && now - c->lastResumeAt < 1000) return refuse(id, "a second resume within a second");
  c->resumed = true;
  c->lastResumeAt = now;
  for (const auto* batch : c->room->session->batchesAfter(message.afterTick))
    outbox_.send(id, relay::kLockstepChannel, *batch);
}

bool RoomService::hasPlugin(const Room& room) const {
  return std::find(room.options.plugins.begin(), room.options.plugins.end(), settings_.simulationPlugin) !=
         room.options.plugins.end();
}

// An inactive player is still within its time to live (update() removes it
// when that runs out) and may come back to the running match: present.
uint8_t RoomService::presentMask(const Room& room) const {
  uint8_t mask = 0;
  // Each held seat sets its bit: seats 0 and 2 give binary 101, which is 5.
  for (const auto& player : room.players) mask |= static_cast<uint8_t>(1u << player.seat);
  return mask;
}

// Inactive players count as well, so an account with a held place is found here.
bool RoomService::holdsAccount(const Room& room, const std::string& userId) {
  for (const auto& player : room.players)
    if (player.userId == userId) return true;
  return false;
}

void RoomService::reportFinishedGames(Room& room) {
  for (GameResult& game : room.session->takeFinishedGames()) {
    ++counts_.matchesFinished;
    // One match can finish several games, so the game number is added to its key: game 2 gets the
    // id "<key>-2".
    MatchReport report{concat(room.matchKey, "-", game.game), room.name, std::move(game)};
    if (report.game.humans.empty()) continue;  // nobody to book it for
    if (settings_.reporter) settings_.reporter->report(report);
    else
      platform::log::write(platform::log::Level::Info, concat("Match result ", report.matchId, " of room ", room.name,
                                                              ": ", report.game.summary, " (no backend to report to)"));
  }
}

// Inactive players still take up places, which keeps a seat free for their return.
bool RoomService::roomIsFull(const Room& room) const { return room.players.size() >= maxPlayersOf(room.properties); }

void RoomService::broadcast(Room& room, uint8_t channel, const std::vector<uint8_t>& bytes) {
  for (const auto& player : room.players)
    if (player.client) outbox_.send(*player.client, channel, bytes);
}

void RoomService::update(uint32_t now) {
  // Names are gathered and the rooms closed after the loop, because closeRoom() erases from the
  // map being walked.
  std::vector<std::string> expired;
  for (auto& [name, roomPtr] : rooms_) {
    Room& room = *roomPtr;
    // Inactive players whose time to live ran out leave for good.
    std::vector<int32_t> gone;
    // The unsigned difference stays right when the clock wraps: inactive since 4294967000 and now
    // at 200 gives 496 ms.
    for (const auto& player : room.players)
      if (!player.client &&
          static_cast<uint32_t>(now - player.inactiveSince) >= static_cast<uint32_t>(room.options.playerTtlMs))
        gone.push_back(player.actor);
    for (int32_t actor : gone) {
      // Erased here and not by removePlayer(), which could close the room and so break the loop
      // over rooms_.
      room.players.erase(
          std::find_if(room.players.begin(), room.players.end(), [&](const Player& p) { return p.actor == actor; }));
      broadcast(room, relay::PlayerLeft{actor, false});
    }
    if (room.session && room.session->started()) {
      // This follows the removals above, so the mask no longer shows players whose time has just
      // run out.
      room.session->update(now, presentMask(room),
                           [&](const std::vector<uint8_t>& bytes) { broadcast(room, relay::kLockstepChannel, bytes); });
      reportFinishedGames(room);
    }
    bool anyActive = false;
    for (const auto& player : room.players) anyActive |= player.client.has_value();
    if (anyActive) continue;
    if (room.emptySince == 0) room.emptySince = now == 0 ? 1 : now;
    // With an empty time of 0 the room still waits for its inactive players and closes once the
    // last is removed. With 30000 it closes after 30 s without anyone connected, even if a
    // player's own 60 s are not over.
    const bool emptyTtlOver =
        static_cast<uint32_t>(now - room.emptySince) >= static_cast<uint32_t>(room.options.emptyRoomTtlMs);
    if (emptyTtlOver && room.players.empty()) expired.push_back(name);
    else if (emptyTtlOver && room.options.emptyRoomTtlMs > 0) expired.push_back(name);
  }
  for (const auto& name : expired) closeRoom(name);
  // Polled last, so that reports made in this pass, also by closing rooms, are already with the
  // reporter.
  if (settings_.reporter) settings_.reporter->poll();
}

// Only running matches shorten the wait: a next tick in 7 ms turns a cap of 20 into 7. Expiring
// places and rooms and the reporter are not considered, so the cap limits how late they are
// served.
uint32_t RoomService::msUntilNextWork(uint32_t now, uint32_t cap) const {
  uint32_t wait = cap;
  for (const auto& [name, room] : rooms_)
    if (room->session && room->session->started()) wait = std::min(wait, room->session->msUntilNextTick(now));
  return wait;
}

}  // namespace relay_server
