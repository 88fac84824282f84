/*
 * Sets the Globals switches in two steps, first by marker resource and then by the live settings,
 * which overwrite what the first step chose. Switches that neither step touches keep their
 * defaults. What the hub itself has to change goes back in the outcome.
 */
#include "config/flavour.h"

#include "config/debug.h"
#include "config/globals.h"

FlavourOutcome ApplyBuildFlavour(const std::function<bool(std::string_view)>& resourceExists) {
  FlavourOutcome outcome;
  // "app" is asked first, so it wins when both markers exist.
  if (resourceExists("app")) {
    outcome.hideFps = true;
    Globals::IS_VOSK = false;
    Globals::IS_APP = true;
    Globals::LOG_FREMDSDKS = true;
    Globals::LOG_KI = false;
    Globals::LOG_SIMULATION = false;
    Globals::LOG_STANDARD = true;
    Globals::LOG_VOSK = false;
    Globals::LOG_APP = true;
    Globals::DEBUG_POSITION = true;
    Globals::SAVE_BATTERY = false;
    Globals::debug_pos = Globals::app_debug_pos;
    Globals::TIME_MULTIPLAYER = 5;
    Globals::ORVEX_AN = true;
    Globals::SELF_PLAY = false;
  } else if (resourceExists("vosk")) {
    Globals::IS_VOSK = true;
    Globals::IS_APP = false;
    Globals::LOG_VOSK = true;
    Globals::LOG_APP = false;
    Globals::LOG_FREMDSDKS = false;
    Globals::LOG_KI = false;
    Globals::LOG_SIMULATION = false;
    Globals::LOG_STANDARD = false;
    Globals::SELF_PLAY = false;
    Globals::SELF_PLAY_AI_TEST = false;
    Globals::TIME_MULTIPLAYER = 999;
    // Leaving the live version here makes the live block below skip this flavour.
    Globals::IS_LIVE_VERSION = false;
    Globals::FORCE_EXPERT_MODE = false;
    outcome.clearExpertMode = true;
    Globals::MIT_TIMER_OFFLINE = false;
    Globals::SAVE_BATTERY = false;
    Globals::TRY_RECONNECT = false;
  }
  // Has to come after the markers. The app branch leaves IS_LIVE_VERSION alone, so if it is still
  // true, TIME_MULTIPLAYER goes from 5 back to 40 and IS_APP to false, while debug_pos keeps the
  // app board.
  if (Globals::IS_LIVE_VERSION) {
    outcome.hideFps = true;
    Globals::LOG_SIMULATION = false;
    Globals::LOG_STANDARD = true;
    Globals::LOG_VOSK = false;
    Globals::LOG_APP = true;
    Globals::ORVEX_AN = true;
    Globals::TIME_MULTIPLAYER = Globals::MULTIPLAYER_TIME;
    Globals::IS_VOSK = false;
    Globals::IS_APP = false;
    Globals::LOG_FREMDSDKS = false;
    Globals::LOG_KI = false;
    Globals::SELF_PLAY = false;
    Globals::SELF_PLAY_AI_TEST = false;
    Globals::SAVE_BATTERY = false;
    Globals::DEBUG_POSITION = false;
    Globals::FORCE_DICE0 = 0;
    Globals::FORCE_DICE1 = 0;
    Globals::FORCE_COLOR = -1;
  }
  // Comes last, once the log switches have their final values.
  Debug::OpenOutsideServiceChannels();
  return outcome;
}
