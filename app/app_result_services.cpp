// The app's side of what the result screens need: the hub, the match start,
// and the backend and table operations.
#include "app/app_result_services.h"

#include "config/debug.h"
#include "shell/hub/table_link.h"
#include "shell/hub/world.h"
#include "shell/match_start/game_loader.h"
#include "shell/results/backend_calls.h"

namespace {

class AppResultServices final : public ResultServices {
 public:
  bool LoggedIn() const override { return BackendManagerCalls::IsLoggedIn(); }
  bool HasInternet() const override { return BackendManagerCalls::HasInternet(); }
  // Both callbacks are moved on, so the answer reaches the caller through one of them and not
  // through a return value.
  void GetStatistics(StatisticsAnswer ok, StatisticsFailure error) override {
    BackendManagerCalls::GetStatistics(std::move(ok), std::move(error));
  }
  std::string PendingInvitationRoom() const override { return BackendManagerCalls::SollJoinen(); }
  void ForgetInvitation() override { BackendManagerCalls::ForgetSollJoinen(); }

  // The link is fetched on every call, so RegisterAppLinks must have registered it first. The
  // registered link ignores the call while there is no board.
  void ShowTableControls() override { TableLink::Get().ShowGui(); }
  void ResetTableCube() override { TableLink::Get().resetUIElements(); }
  // Without a board this is false, the same answer as for a board with nothing pending.
  bool TablePending() const override { return TableLink::Get().pending(); }
  void ShutDownSimulation() override { TableLink::Get().ShutDownSimulation(); }
  void RequestReturnToMainMenu() override {
    // Without a hub the request is dropped, and the caller gets no sign of it.
    if (World* world = World::getInstance()) world->RequestBackToMainmenu();
  }

  void StartMatch(bool multiplayer, bool continueGame, int inGame, bool reset) override {
    GameLoader* loader = GameLoader::Instance();
    // The method returns nothing, so the warning in the log is the only trace of a match that did
    // not start.
    if (!loader) {
      Debug::LogWarning("No match loader: the next game cannot start");
      return;
    }
    loader->Load(multiplayer, continueGame, inGame, reset);
  }
};

}  // namespace

std::shared_ptr<ResultServices> MakeAppResultServices() { return std::make_shared<AppResultServices>(); }
