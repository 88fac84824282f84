#pragma once
// The account screen ("UI_PlayerProfile", over the hidden main menu, opened
// from the profile hub while the network is there): the display name and the
// avatar, and the forms that register the device's guest account, log in to
// another account, switch a registered device to another account and delete
// the account. Every backend request goes through BackendLink; the password
// is typed only into the masked input popup and shown as dots.
#include <array>
#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"
#include "platform/view/image.h"
#include "shell/hub/backend_link.h"

class World;

class PlayerProfil : public platform::Behaviour {
 public:
  static constexpr int REGISTER = 1, LOGIN = 2, SWITCH = 2;
  // What the password field shows while the stored password stands behind it.
  static constexpr const char* kStoredPasswordMask = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

  // Buttons and fields.
  void RegisterPressed();
  void LoginPressed();
  void AbbrechenPressed();
  void DeleteAccPressed();
  void NewIconPressed();
  void IconPressed(int i);
  void IconOkPressed();
  void NameInputPressed();
  void UsernameInputPressed();
  void EmailInputPressed();
  void PasswordInputPressed();
  // Leaves for the profile hub (the main menu after an accepted invitation).
  void Back();

  // Handlers.
  void OnBackendReady(int code, const BackendLink::Error* error);
  void onInvited();
  // An alert's answer: the screen's panel is shown again.
  void panelOn(int answer);
  // An answer that closes the screen.
  void onPressed(int) { Back(); }

  // Lays the screen out anew from the account logged in.
  void UpdateScreen();
  // The display name and the avatar.
  void PrintPlayer();
  // Shows the groups, rows and buttons of the current state.
  void ShowPanel();
  // The password typed into the form (empty when none); never shown.
  bool PasswordTyped() const { return passwordTyped_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  World* W = nullptr;
  int stateRegister = 0;
  bool inIconPanel = false;
  bool inGuestPanel = true;
  bool fromStart = false;
  int iconnr = 1;
  bool isInvited = false;
  platform::Ref<platform::TextView> playername, playernameinput, usernameinput, emailinput, passwordinput, usermailname,
      registerText;
  platform::Ref<platform::SceneObject> Register, Login, Abbrechen, DeleteAcc;
  platform::Ref<platform::SceneObject> guestgroup, accountgroup, icongroup, playergroup;
  platform::Ref<platform::SceneObject> panelUsername, panelMail, panelPasswort, panelUI;
  std::array<platform::Ref<platform::Toggle>, 8> icons;
  platform::Ref<platform::ImageView> playerImg;
  std::array<platform::Image, 8> icontex;

 private:
  struct PendingLogin {
    std::string username, password;
  };
  void SwitchAccount();
  // Sends the login now, or once no other login of the app runs (the wait sign until then).
  void SendLogin(std::string username, std::string password);
  void OwnLoginAnswered(const BackendLink::Error* error);
  void PrintBackendError(const BackendLink::Error& error);
  void NameOK(int length);
  void NameTooShort(int answer);
  void UpdateUserData();
  // One field input: the popup, its answer, the too-short alert and the retry.
  enum class Field { Username, Email, Password };
  void FieldInput(Field field);
  void FieldAnswer(Field field, int length);
  void DeleteAccSure(int answer);
  // An alert with one OK whose answer shows the panel again (the panel hidden meanwhile).
  void Alert(const std::string& text, bool isKey);
  void ShowPanelUI(bool shown);
  bool PanelUIShown() const;
  void Block(bool on);
  void ShowPassword();
  void StackFormRows();
  std::string Entered(const platform::Ref<platform::TextView>& field) const;

  std::string password_;        // typed into the masked popup
  bool passwordTyped_ = false;  // false: the field stands for the stored password (when one is)
  bool requestRunning_ = false;
  std::optional<PendingLogin> waitingLogin_;
  std::string shownAccount_;  // the account id the screen was laid out for
  bool shownRegistered_ = false;
  int readyToken_ = 0;
  int invitedToken_ = 0;
  bool leaving_ = false;
};
