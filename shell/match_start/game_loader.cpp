#include "shell/match_start/game_loader.h"

#include <string>

#include "config/debug.h"

GameLoader* GameLoader::Instance() {
  static GameLoader loader;
  return &loader;
}

void GameLoader::Load(bool Multiplayer, bool Continue, int InGame, bool reset) {
  Debug::Log("GameLoader.Load multiplayer " + std::to_string(Multiplayer) + " continue " + std::to_string(Continue) +
             " ingame " + std::to_string(InGame) + " reset " + std::to_string(reset) + ": no match start yet");
}

bool GameLoader::IsRunning() const { return false; }

void GameLoader::Stop() { Debug::Log("GameLoader.Stop"); }
