#pragma once
// The popups of one runtime: the alert (with its game-over variant), the timed
// info and the text input, each a small scene loaded on top of whatever is
// shown. Callers open them through the hub (World::makeAlert and its
// siblings), which forwards here; the answer comes back through the delegate
// given when opening, exactly once, to that popup's own delegate.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime.h"
#include "shell/popups/popup_data.h"
#include "shell/popups/popup_hub.h"
#include "shell/popups/popup_requests.h"

class PopupAlert;
class PopupInfo;
class PopupInput;

class Popups {
 public:
  // Registers "UI_PopupAlert", "UI_PopupGameover", "UI_PopupInfo" and
  // "UI_PopupInput" with the runtime and makes the popups reachable through
  // Popups::Of. Returns them.
  static std::shared_ptr<Popups> RegisterScenes(platform::Runtime& runtime, std::shared_ptr<PopupHub> hub);
  // The popups registered with this runtime, or none.
  static Popups* Of(const platform::Runtime& runtime);

  Popups(platform::Runtime& runtime, std::shared_ptr<PopupHub> hub);
  Popups(const Popups&) = delete;
  Popups& operator=(const Popups&) = delete;

  // ---- Opening (the hub's operations of the same names)
  // With isKey the headline and text (and small text) are keys and are localised.
  void makeAlert(int counter, std::string_view headline, std::string_view text, bool isKey, int buttons,
                 PopupAnswer answer);
  void makeAlert(int counter, std::string_view headline, std::string_view text, std::string_view textsmall, bool isKey,
                 int buttons, PopupAnswer answer);
  // Closes the open alerts and input popups without answering them, hides the
  // table's controls and shows an alert (the game-over variant for counter > 0),
  // whose scene starts in a later frame.
  void makeAlert2(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                  int buttons, PopupAnswer answer);
  // The invitation alert: cancels the open alerts (they answer 0), then shows
  // the texts as they are, with OK, cancel and ignore.
  void makePushAlert(std::string_view headline, std::string_view text, PopupAnswer ok, PopupIgnoreAnswer ignore);
  // A timed info beside whatever is open: it closes itself after counter
  // seconds (counter > 0) and answers 1.
  void makeInfo(int counter, std::string_view text, bool blur, PopupAnswer answer);
  // Closes the open alerts and input popups without answering, then asks for a
  // text of at most maxchars characters; answers its length or -1.
  void makeInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                 std::string_view initialText, PopupAnswer answer, bool masked = false);

  // ---- Closing without the user
  // Closes the open alerts (both variants), the manual (by its way back) and
  // the open input popups without answering them. Popups asked for and not yet on screen stay.
  void DeleteAlerts();
  // Cancels the open alerts (answer 0) and input popups (answer -1).
  void DeletePopups();

  // ---- For the popups themselves
  PopupHub& hub() { return *hub_; }
  platform::Runtime& runtime() { return runtime_; }
  // The block asked for with the load of this scene, taken out; the shared
  // block for a scene that was loaded directly.
  PopupAlertData takeAlertBlock(const platform::Scene& scene) {
    return alertRequests_.takeOr(scene, PopupAlertData::Block());
  }
  PopupAlertData takeInputBlock(const platform::Scene& scene) {
    return inputRequests_.takeOr(scene, PopupAlertData::Block());
  }
  PopupInfoData takeInfoBlock(const platform::Scene& scene) {
    return infoRequests_.takeOr(scene, PopupInfoData::Block());
  }
  // The blur behind the popups: shown while any popup holds it. Every hold
  // shows it (something else may have hidden it); the last release hides it.
  void holdBlur();
  void releaseBlur();
  // An alert closed: fast rendering stays on while another alert is open or on its way.
  void alertClosed();

  std::vector<PopupAlert*> openAlerts() const;
  std::vector<PopupInput*> openInputs() const;
  std::vector<PopupInfo*> openInfos() const;

 private:
  // The open manual leaves by its own way back (to the menu, hub or settings it came from).
  void CloseManual();
  void showAlert(PopupAlertData request);

  platform::Runtime& runtime_;
  std::shared_ptr<PopupHub> hub_;
  PopupRequests<PopupAlertData> alertRequests_;
  PopupRequests<PopupAlertData> inputRequests_;
  PopupRequests<PopupInfoData> infoRequests_;
  int blurHolders_ = 0;
};

// The popups wired to the hub (World), the table and the backend, registered
// with the app's runtime; the hub calls this once.
std::shared_ptr<Popups> RegisterPopupScenes(platform::Runtime& runtime);
