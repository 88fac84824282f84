// The start-record half of the relay manager: the match start record of a
// local or a networked match, the turn clock, and the players' start records.
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "engine/engine.h"
#include "online/relay_manager.h"
#include "online/table_position.h"
#include "platform/base/format.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "simulation/editor_assets.h"
#include "simulation/online_start_check.h"
#include "simulation/system_setup.h"

namespace {

// A fresh table position (the start or the debug position) in the record.
void copyFreshPosition(sim::RuntimeConfig& config) {
  // The board counts go into a Position, a local Engine turns that into a StartPosition, and its
  // arrays become the vectors of the record. The table's own engine is not needed for this, so the
  // online start can use it without a table.
  Position fresh;
  const Globals::Board& counts = Globals::DEBUG_POSITION ? Globals::debug_pos : Globals::start_pos;
  std::copy(counts.begin(), counts.end(), fresh.point.begin());
  StartPosition record;
  Engine engine;
  engine.CopyPositionTo(record, &fresh);
  config.point = std::vector<int32_t>(record.point.begin(), record.point.end());
  config.home = std::vector<int32_t>(record.home.begin(), record.home.end());
  config.dice = std::vector<int32_t>(record.dice.begin(), record.dice.end());
  config.diceUsed = std::vector<uint8_t>(record.diceUsed.begin(), record.diceUsed.end());
  config.pasch = record.pasch;
  config.currentColor = record.currentColor;
}

// The table engine's mirror position (a continued save game) in the record.
void copyTablePosition(sim::RuntimeConfig& config, Engine& engine) {
  StartPosition record;
  // With nullptr in place of a position, the engine passed in supplies its own one. It must
  // therefore be the table's engine and not a new one as in copyFreshPosition.
  engine.CopyPositionTo(record, nullptr);
  config.point = std::vector<int32_t>(record.point.begin(), record.point.end());
  config.home = std::vector<int32_t>(record.home.begin(), record.home.end());
  config.dice = std::vector<int32_t>(record.dice.begin(), record.dice.end());
  config.diceUsed = std::vector<uint8_t>(record.diceUsed.begin(), record.diceUsed.end());
  config.pasch = record.pasch;
  config.currentColor = record.currentColor;
}

// Writes the play-turn clock: seconds a turn (or a whole game above 300), -1 for none.
bool writeTurnClock(platform::lockstep::AssetStore& assets, sim::RuntimeConfig& config, int seconds) {
  sim::TurnConfig* turn = assets.edit<sim::TurnConfig>(sim::EditorAssets::PlayTurnConfig);
  if (!turn) {
    Debug::LogError("RelayManager: the turn configuration \"DB/Configs/PlayTurnConfigAssets\" is missing");
    return false;
  }
  // A negative value turns the timer off, and both durations become -1. Zero is not negative, so
  // it would switch the timer on with a duration of 0 ticks.
  if (seconds < 0) {
    turn->UsesTimer = false;
    turn->TurnDurationInTicks = -1;
    config.TimePerGame = false;
    config.MaxTime = -1;
  } else {
    turn->UsesTimer = true;
    // The setting is in seconds, the simulation counts ticks. At a rate of 60, for example, 30
    // seconds would become 1800 ticks. MaxTime takes the same number so that the record and the
    // turn configuration agree.
    turn->TurnDurationInTicks = seconds * Globals::SIMULATION_RATE;
    config.MaxTime = turn->TurnDurationInTicks;
    // The limit itself still counts as a turn: 300 gives a clock per turn, 301 one for the whole
    // game.
    config.TimePerGame = seconds > 300;
  }
  return true;
}

}  // namespace

// Fills the record in layers: the position first, then the settings common to both cases, then the
// values that differ between a continued and a new match. The clock comes last, and without its
// configuration the runner is not started.
void RelayManager::StartSimulationOffline(Vestra::RuntimeConfigContainer& container, int LocalPlayer, int Bots,
                                          int /*currentColor*/, bool continueGame) {
  TablePosition* table = TablePosition::Registered();
  Engine* tableEngine = table ? table->TableEngine() : nullptr;
  if (!tableEngine) {
    Debug::LogError("RelayManager: no table to start a match on");
    return;
  }
  runner_->stop();  // the turn configuration is written while no match runs
  sim::RuntimeConfig& c = container.Config;
  // The wish to continue counts only while a save game is running; otherwise a new match is set
  // up.
  const bool continued = continueGame && Prefs::saveGameRunning();
  // These resets must come before copyFreshPosition, which reads DEBUG_POSITION to choose the
  // board, and before the forced colour and dice are read further down.
  if (!continued && Globals::SELF_PLAY_AI_TEST) {
    Globals::DEBUG_POSITION = false;
    Globals::FORCE_DICE0 = Globals::FORCE_DICE1 = 0;
    Globals::FORCE_COLOR = -1;
  }
  if (continued) copyTablePosition(c, *tableEngine);
  else copyFreshPosition(c);

  c.OnlineGame = false;
  c.SelfPlay = Globals::SELF_PLAY_AI_TEST;
  c.KILevelWhite = c.KILevelBlack = Prefs::kiLevel;
  c.KIAggroWhite = c.KIAggroBlack = Prefs::GetKIAggro(false);
  // Overrides the levels and aggression just taken from the preferences, so that the two sides of
  // a self-play test differ.
  if (Globals::SELF_PLAY_AI_TEST) {
    c.KILevelWhite = 3, c.KILevelBlack = -1;
    c.KIAggroWhite = 1.0f, c.KIAggroBlack = 0.5f;
  }
  c.FillRoomWithBots = Bots > 0;
  c.FillRoomCooldown = sim::FP{};
  c.Seed = Globals::random2(1, 999999);
  c.MaxSample = Globals::MAX_SAMPLE;
  if (continued) {
    c.startColor = Prefs::getPlayerColorFromSaveGame();
    // The engine's shared colour is set along with the record, so both name the same side to move.
    Engine::currentColor = c.startColor;
    c.firstroll = false;
    // The saved dice have to be fetched before the next two lines, which pass the engine's
    // nextDice0 and nextDice1 on as the forced dice.
    Prefs::getDicesFromSaveGame();
    c.Forced0 = Engine::nextDice0;
    c.Forced1 = Engine::nextDice1;
    c.StartOfGame = false;
  } else {
    // A draw above 50 gives colour 1, any other gives 0. FORCE_COLOR can replace the draw on the
    // next line, where -1 means that nothing is forced.
    c.startColor = Globals::random2(1, 100) > 50 ? 1 : 0;
    if (Globals::IS_VOSK && Globals::FORCE_COLOR != -1) c.startColor = Globals::FORCE_COLOR;
    c.firstroll = Globals::IS_VOSK ? !Globals::DEBUG_POSITION : true;
    c.Forced0 = Globals::FORCE_DICE0;
    c.Forced1 = Globals::FORCE_DICE1;
    c.StartOfGame = !Globals::DEBUG_POSITION;
  }
  // Replaces the currentColor that the position copy put in the record, so the side to move is the
  // start colour in both cases.
  c.currentColor = c.startColor;
  // Decided from the match being started, not from the seats of the last one.
  c.Doubling = Prefs::OfflineDoublingCubeEnabled();
  c.CubeMultiplier = Prefs::cubeMultiplier;
  c.CubeColor = Prefs::cubeColor;
  c.Crawford = Prefs::crawford;
  c.ExpertMode = WorldMatchFlags::expertMode;
  c.IsLoadedGame = false;
  Debug::LogVOSK(platform::concat("StartColor : ", c.startColor));
  if (!writeTurnClock(runner_->assets(), c, Prefs::GetTimerValue())) return;
  // The second argument is the number of all seats, bots included, the third that of the local
  // players: one player against one bot gives 2 and 1.
  StartRunner(c, LocalPlayer + Bots, LocalPlayer);
}

// The old match is stopped first, so a false result leaves no earlier match running. The record is
// filled completely before the room is looked at, and the container keeps those values even when
// the start fails.
bool RelayManager::StartSimulationOnline(Vestra::RuntimeConfigContainer& container) {
  runner_->stop();
  sim::RuntimeConfig& c = container.Config;
  c.firstroll = true;
  copyFreshPosition(c);
  c.SelfPlay = false;
  c.OnlineGame = true;
  c.KILevelWhite = c.KILevelBlack = 3;
  c.KIAggroWhite = Prefs::GetKIAggro(true);
  c.KIAggroBlack = Prefs::GetKIAggro(true);
  c.FillRoomWithBots = true;
  c.FillRoomCooldown = sim::FP::fromInt(Globals::FILL_ROOM_COUNTDOWN);
  c.Seed = Globals::random2(1, 999999);
  c.MaxSample = Globals::MAX_SAMPLE;
  c.startColor = Globals::random2(1, 100) > 50 ? 1 : 0;
  c.currentColor = c.startColor;
  // One draw settles both colours: color0 of 1 makes color1 0 and the other way round, so the two
  // can't be equal.
  c.color0 = Globals::random2(1, 100) > 50 ? 1 : 0;
  c.color1 = 1 - c.color0;
  c.Doubling = WorldMatchFlags::expertMode;
  c.CubeMultiplier = 1;
  c.CubeColor = -1;
  c.Forced0 = c.Forced1 = 0;
  c.Crawford = 0;  // an online match starts outside the Crawford game
  c.ExpertMode = WorldMatchFlags::expertMode;
  Debug::LogVOSK(platform::concat("StartColor : ", c.startColor));
  World* world = World::getInstance();
  // Without a World, or with its avatar still at -1, a bot face and name are made up here.
  // Otherwise the ones already held by the World are used.
  if (!world || world->botavatar == -1) {
    c.botavatar = Globals::random2(1, 8);
    c.botname = World::CreateBotName();
  } else {
    c.botavatar = world->botavatar;
    c.botname = world->botname;
  }
  // Every online turn has the same clock, whatever this device's own setting (the relay
  // refuses any other, and each run takes it from the record the relay confirmed).
  if (!writeTurnClock(runner_->assets(), c, Globals::TIME_MULTIPLAYER)) return false;
  c.IsLoadedGame = false;
  platform::relay::RelayClient* client = Client();
  if (!InRoom() || !client || !client->inRoom()) return false;
  std::string error;
  // The record is checked on this device before the runner is changed, so a refused one ends here
  // with a reason in the log.
  if (!sim::CheckOnlineStartRecord(c, &error)) {
    Debug::LogError("RelayManager: the online start record is not one the relay takes: " + error);
    return false;
  }
  sim::NetworkRunner& runner = UseRunner<sim::NetworkRunner>();
  // The runner gets a reference to this link when it starts, so the manager owns the link and must
  // keep it while the match runs.
  tickLink_ = std::make_unique<platform::relay::RelayTickLink>(*client);
  // Forgets the record of the previous match. ResumeSimulationOnline needs a confirmed one and so
  // refuses until this match has its own.
  confirmedStart_.reset();
  localPlayerCount_ = 1;
  if (!runner.start(c, sim::SystemSetup::CreateSystems(), *tickLink_, &error)) {
    Debug::LogError("RelayManager: the online match did not start: " + error);
    tickLink_.reset();
    return false;
  }
  Debug::Log("RelayManager: the online match waits for the relay's start, as " + GetSimulationClientID());
  // Sent only after the runner has started, since OnGameStart hands the player's record to the
  // running match.
  OnGameStart();
  return true;
}

// Goes on with a match from a snapshot. It builds the record from the bytes the relay confirmed,
// not from the current settings, which may have changed since the start.
bool RelayManager::ResumeSimulationOnline(std::span<const uint8_t> frame) {
  platform::relay::RelayClient* client = Client();
  if (!confirmedStart_ || !client || !client->inRoom()) {
    Debug::LogError("RelayManager: no confirmed online match to go on with");
    return false;
  }
  std::string error;
  std::optional<sim::RuntimeConfig> record = sim::RuntimeConfig::FromByteArray(*confirmedStart_, &error);
  // The confirmed record is decoded only to set this flag and is then encoded again. A failure in
  // either step leaves bytes empty and the reason in error.
  if (record) record->IsLoadedGame = true;
  auto bytes = record ? sim::RuntimeConfig::ToByteArray(*record, &error) : std::nullopt;
  if (!bytes) {
    Debug::LogError("RelayManager: the confirmed start record does not read: " + error);
    return false;
  }
  sim::NetworkRunner& runner = UseRunner<sim::NetworkRunner>();
  tickLink_ = std::make_unique<platform::relay::RelayTickLink>(*client);
  localPlayerCount_ = 1;
  if (!runner.resume(*bytes, sim::SystemSetup::CreateSystems(), frame, confirmedLocalPlayer_, 2, *tickLink_, &error)) {
    Debug::LogError("RelayManager: the online match does not go on from the snapshot: " + error);
    // Only the link is dropped. The confirmed record stays, so the same match can be tried again
    // with another snapshot.
    tickLink_.reset();
    return false;
  }
  Debug::Log(platform::concat("RelayManager: the online match goes on after tick ",
                              runner.verifiedFrame() ? runner.verifiedFrame()->tick() : -1));
  return true;
}

// Sends one start record per local player. Online the count is 1; there the id and colour are not
// filled in here, while a local match takes them from the seat number and GameData.
void RelayManager::OnGameStart() {
  for (int i = 0; i < localPlayerCount_; ++i) {
    sim::RuntimePlayer player;
    player.PrototypeRef = World::playerEntity;
    player.BackendID = World::backendId();
    player.BackendAvatar = Prefs::backendAvatar;
    player.DisplayName = World::displayName();
    if (!WorldMatchFlags::multiplayer) {
      // Seat 1 of a local match is the opponent, so the name of the device's own player is
      // replaced.
      if (i == 1) player.DisplayName = Prefs::opponentName;
      player.id = static_cast<int32_t>(i);
      player.Color = GameData::player[static_cast<size_t>(i)].color;
    }
    std::string error;
    // A failed send is logged and the loop goes on, so one player's error does not hold back the
    // next.
    if (!runner_->sendPlayerData(i, player, &error))
      Debug::LogError("RelayManager: the start record of player " + std::to_string(i) + " was not sent: " + error);
  }
}
