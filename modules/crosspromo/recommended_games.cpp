/*
 * Maps a version type to a fixed string; UNDEFINED_REC_GAMES also covers any number outside the
 * enum.
 */
#include "modules/crosspromo/recommended_games.h"

namespace RidAzuroModule::Logic {

const char* RecommendedGames::TypeName(versionTypeRidAzuro type) {
  switch (type) {
    case versionTypeRidAzuro::DEFAULT_REC_GAMES: return "DEFAULT_REC_GAMES";
    case versionTypeRidAzuro::REMOTE_REC_GAMES: return "REMOTE_REC_GAMES";
    default: return "UNDEFINED_REC_GAMES";
  }
}

}  // namespace RidAzuroModule::Logic
