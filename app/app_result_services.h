#pragma once
// The app's services of the result screens: the hub's match start, the
// table's controls (through TableLink) and the backend operations as far as
// they are built.
#include <memory>

#include "shell/results/result_services.h"

// The services RegisterAppScenes passes to the result screens.
std::shared_ptr<ResultServices> MakeAppResultServices();
