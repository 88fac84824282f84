/*
 * Builds the values of the match's assets, stores them under their fixed ids and points a start
 * record at those ids. AddTo fills the store and Reference fills the record, and the two meet only
 * through the ids. A match therefore needs both: the record carries no content, only references.
 */
#include "simulation/editor_assets.h"

namespace sim {
namespace {

// Both seats come from this one builder, so they differ in three fields only: a bot is marked as
// one, starts as not working and gets a first wait, while a human starts as working with a wait of
// zero.
EntityPrototype seat(bool bot) {
  Actor actor;
  actor.EndState = EndState::None;
  actor.Active = true;
  actor.IsBot = bot;
  actor.Working = !bot;
  actor.BotWait = bot ? EditorAssets::kBotFirstWait : FP{};
  RollFields fields;
  fields.spec = EditorAssets::PlayerSpec;
  fields.Turn.Type = TurnType::Play;
  fields.Turn.Status = TurnStatus::Inactive;
  fields.Turn.ConfigRef = EditorAssets::PlayTurnConfig;
  EntityPrototype prototype;
  prototype.with(actor).with(fields);
  return prototype;
}

}  // namespace

TurnConfig EditorAssets::StartCountdownTurnConfig() {
  return TurnConfig{
      .UsesTimer = true, .TurnDurationInTicks = kStartCountdownTicks, .IsSkippable = false, .PlayCounter = false};
}

TurnConfig EditorAssets::PlayTurnTurnConfig() {
  // With UsesTimer false the duration is only a placeholder; -1 matches the "no limit" of the
  // clock fields.
  return TurnConfig{.UsesTimer = false, .TurnDurationInTicks = -1, .IsSkippable = false, .PlayCounter = true};
}

EntityPrototype EditorAssets::HumanSeat() { return seat(false); }

EntityPrototype EditorAssets::BotSeat() { return seat(true); }

bool EditorAssets::AddTo(platform::lockstep::AssetStore& store) {
  // The sim:: prefix is needed here and below: inside this struct the plain name means the asset
  // id, which hides the type of the same name.
  sim::ConfigAssets root{.GameConfig = GameConfig,
                         .StartCountdownConfig = StartCountdownConfig,
                         .PlayTurnConfig = PlayTurnConfig,
                         .CountdownTurnConfig = CountdownTurnConfig};
  // The chain stops at the first put that fails, and what was stored before it stays stored.
  return store.put(ConfigAssets, root) && store.put(GameConfig, sim::GameConfig{}) &&
         store.put(StartCountdownConfig, StartCountdownTurnConfig()) &&
         store.put(PlayTurnConfig, PlayTurnTurnConfig()) &&
         store.put(CountdownTurnConfig, StartCountdownTurnConfig()) && store.put(HumanPrototype, HumanSeat()) &&
         store.put(BotPrototype, BotSeat()) && store.put(PlayerSpec, sim::PlayerSpec{}) &&
         store.put(SimulationConfig, platform::lockstep::SimulationSettings{});
}

// Writes the asset references and leaves the record's other fields as they are.
void EditorAssets::Reference(RuntimeConfig& config) {
  config.Map = Map;
  config.SimulationConfig = SimulationConfig;
  config.ConfigAssets = ConfigAssets;
  config.GOAPBot = GOAPBot;
  config.BotPrototypeRef = BotPrototype;
}

}  // namespace sim
