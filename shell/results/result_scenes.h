#pragma once
// The result, match-score and statistics scenes ("UI_Game_Result",
// "UI_Tournament", "UI_Statistic"), registered with the runtime; their
// screens reach the backend, the table and the match start through services.
#include <memory>

#include "platform/runtime/runtime.h"
#include "shell/results/result_services.h"

void RegisterResultScenes(platform::Runtime& runtime, std::shared_ptr<ResultServices> services);
