/*
 * Runs one phase of one app instance without a window: it starts the whole app on the given
 * folder, waits for the login, connects to the relay with a fresh ticket and, if asked, registers
 * the account. Nothing advances by itself, so each wait steps frames through waitFor until a
 * callback or a state change shows up. Log lines and the secrets seen on the way are appended to
 * files in the instance's folder, where they add up over its restarts.
 */
#include "tools/onlineplay/online_instance.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "app/app_scenes.h"
#include "online/backend_manager.h"
#include "online/backend_scene.h"
#include "platform/app/app.h"
#include "platform/base/log.h"
#include "platform/files/locations.h"
#include "platform/relay/relay_client.h"
#include "platform/runtime/headless_loop.h"
#include "shell/hub/world.h"

namespace onlineplay {

namespace {

// Steps frames in real time until done() or the seconds have passed.
bool waitFor(platform::HeadlessLoop& loop, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    loop.run(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last look, as the final frame may have met the condition just when the time ran out.
  return done();
}

}  // namespace

// Failures don't throw or stop the run early: they leave a flag false and a reason in the result,
// and the secrets gathered so far are still written.
InstanceResult runInstance(const InstanceOptions& options) {
  InstanceResult result;
  std::filesystem::create_directories(options.folder);
  std::ofstream log(options.folder / "app.log", std::ios::app);
  bool usernameLogin = false;
  // The sink holds references to local variables, so it must be taken out again before this
  // function returns.
  platform::log::setSink([&](platform::log::Level, std::string_view line) {
    log << line << '\n';
    // The app's log line is the only sign used here that the login went by user name; if its
    // wording changes, byUsername stays false.
    if (line.find("BackendManager: login as ") != std::string_view::npos) usernameLogin = true;
  });
  // Both variables are settled before the App is built, so values from the parent's environment
  // play no part.
  setenv("BG_BACKEND_URL", options.backendUrl.c_str(), 1);
  unsetenv("BG_TICKET_KEYS");
  std::vector<std::string> secrets;
  {
    platform::AppConfig config;
    config.dataFolder = options.folder / "data";
    config.assetsFolder = platform::files::findAssetsFolder();
    platform::App app(config);
    RegisterAppScenes(app.runtime(), [](platform::Scene& main) { AddBackendManager(main); });
    platform::HeadlessLoop loop(app.runtime());
    app.runtime().loadScene(0);
    // Asked for anew each time, since there may be no manager until the scene has loaded.
    auto manager = [] { return BackendManager::Instance(); };
    result.loggedIn = waitFor(
        loop,
        [&] {
          BackendManager* m = manager();
          // Being logged in isn't enough: the name must be accepted and no request may be pending,
          // so the steps below start from a quiet client.
          return m && m->IsLoggedIn() && m->NameAccepted() && m->Client().pendingCount() == 0;
        },
        30);
    if (!result.loggedIn) result.failure = "no login";
    if (BackendManager* m = manager()) {
      result.accountId = m->BackendId();
      secrets.push_back(m->deviceID);
      if (m->pushToken) secrets.push_back(*m->pushToken);
    }
    if (result.loggedIn) {
      std::string ticket;
      bool failed = false;
      manager()->GetRelayTicket([&](const std::string& t) { ticket = t; }, [&](const auto&) { failed = true; });
      waitFor(
          loop, [&] { return !ticket.empty() || failed; }, 20);
      if (!ticket.empty()) {
        secrets.push_back(ticket);
        platform::relay::RelayClient client;
        if (client.connect("127.0.0.1", static_cast<uint16_t>(options.relayPort), ticket)) {
          // The condition also does the work: service() runs once per turn inside it, and nothing
          // else here drives the relay client.
          result.relayIn = waitFor(
              loop,
              [&] {
                client.service();
                return client.state() == platform::relay::ClientState::ConnectedToMaster;
              },
              20);
          client.disconnect();
          // After the disconnect nobody services the client any more, so it gets a few turns here
          // before it is destroyed.
          for (int i = 0; i < 20; ++i) client.service();
        }
      }
      if (!result.relayIn) result.failure = "no relay connect";
    }
    if (result.loggedIn && options.registerAccount) {
      bool answered = false;
      manager()->RegisterUser(
          options.username, options.email, options.password, [&](const auto&) { result.registered = answered = true; },
          [&](const BackendManager::Error& error) {
            answered = true;
            result.failure = "registration failed: " + error.message;
          });
      waitFor(
          loop, [&] { return answered; }, 20);
      loop.run(5);  // the password reaches the secret store
      // Keeps an earlier reason, such as a failed relay connect, instead of replacing it.
      if (!result.registered && result.failure.empty()) result.failure = "no registration answer";
    }
    if (!options.password.empty()) secrets.push_back(options.password);
    result.byUsername = usernameLogin;
  }
  // Only now is the App gone, so what it logged while closing down is in the file and gets
  // searched as well.
  platform::log::setSink(nullptr);
  std::ofstream out(options.folder / "secrets.txt", std::ios::app);
  for (const auto& secret : secrets)
    if (!secret.empty()) out << secret << '\n';
  return result;
}

}  // namespace onlineplay
