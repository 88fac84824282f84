/*
 * Runs the account screen as a small state machine: awake finds the scene's parts, start
 * subscribes to BackendLink and World events, and UpdateScreen resets the form from the account
 * logged in. Button handlers change stateRegister, inIconPanel and inGuestPanel, and ShowPanel
 * turns these into shown groups, rows and buttons. Typed text comes from World's input popups
 * through W->userinput and is checked for length before a request goes out. Block marks a running
 * request and stops touches until its answer arrives. Callbacks hold a platform::Ref and leave the
 * screen alone once it is gone, so a late answer does no harm to a closed screen.
 */
#include "shell/player_profile/player_profil.h"

#include <cstdio>
#include <utility>

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/view/utf8.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/player_profile/player_profile_layout.h"
#include "shell/popups/popup_data.h"
#include "shell/popups/popup_input.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized.h"
#include "shell/ui/screen_pictures.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_parts.h"

namespace {

using Link = BackendLink;

// The longest backend message an alert shows (the alert's one line shrinks to fit it).
constexpr std::size_t kLongestMessage = 120;

platform::SceneObject* PartOf(platform::SceneObject& root, std::string_view path) { return ui::PartByPath(root, path); }
template <class T>
platform::Ref<T> Found(platform::SceneObject& root, std::string_view path) {
  return ui::FoundByPath<T>(root, path);
}

// Lengths are compared in characters, not bytes, so a letter that takes two bytes in UTF-8 still
// counts once against the minimum lengths and gives one dot in the password field.
std::size_t Characters(const std::string& text) { return platform::utf8::length(text); }

// A part with a ViewGroup is switched through the group and its active flag is not touched here; a
// part without one is switched by that flag. A part that was not found is skipped.
void Show(const platform::Ref<platform::SceneObject>& part, bool shown) {
  platform::SceneObject* object = part.get();
  if (!object) return;
  if (auto* group = object->getComponent<platform::ViewGroup>()) group->setShown(shown);
  else object->setActive(shown);
}

void SetField(const platform::Ref<platform::TextView>& field, std::string text) {
  if (platform::TextView* view = field.get()) ui::SetPlainText(*view, std::move(text));
}

// "07.png": the avatar as the backend keeps it.
std::string AvatarText(int number) {
  // Sixteen bytes hold the longest 32-bit value: 11 characters for -2147483648, 4 for ".png" and
  // the closing zero. Numbers below ten get a leading zero, so 7 gives "07.png".
  char text[16];
  std::snprintf(text, sizeof text, "%02d.png", number);
  return text;
}

// Puts the minimum into the localized sentence: with 6, "at least {0} letters" becomes "at least 6
// letters". Only the first "{0}" is replaced, and a text without one is returned unchanged. The
// result is finished text, so callers pass it to makeAlert with isKey false.
std::string TooShortText(int minimum) {
  std::string text = Localized("Input_TooShort");
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(minimum));
  return text;
}

}  // namespace

// Only collects references, so the other methods can work on the parts by name. The input fields
// are buttons whose text sits in a child called "Label"; that label is what Entered reads and
// SetField writes.
void PlayerProfil::awake() {
  using namespace player_profile_layout;
  platform::SceneObject& rt = object();
  playername = Found<platform::TextView>(rt, kPlayerName);
  playernameinput = Found<platform::TextView>(rt, std::string(kNameField) + "/Label");
  usernameinput = Found<platform::TextView>(rt, std::string(kUsernameField) + "/Label");
  emailinput = Found<platform::TextView>(rt, std::string(kMailField) + "/Label");
  passwordinput = Found<platform::TextView>(rt, std::string(kPasswordField) + "/Label");
  usermailname = Found<platform::TextView>(rt, kUsermailName);
  registerText = Found<platform::TextView>(rt, kRegisterText);
  Register = PartOf(rt, kRegister);
  Login = PartOf(rt, kLogin);
  Abbrechen = PartOf(rt, kAbbrechen);
  DeleteAcc = PartOf(rt, kDeleteAcc);
  guestgroup = PartOf(rt, kGuestGroup);
  accountgroup = PartOf(rt, kAccountGroup);
  icongroup = PartOf(rt, kIconGroup);
  playergroup = PartOf(rt, kPlayerGroup);
  panelUsername = PartOf(rt, kUsernameRow);
  panelMail = PartOf(rt, kMailRow);
  panelPasswort = PartOf(rt, kPasswordRow);
  panelUI = PartOf(rt, kPanel);
  playerImg = Found<platform::ImageView>(rt, kPlayerImg);
  for (int i = 0; i < 8; ++i) icons[i] = Found<platform::Toggle>(rt, IconPath(i));
}

// The avatar pictures must be loaded before UpdateScreen, because PrintPlayer takes the player's
// picture from icontex. Both subscriptions keep a token that onDestroy hands back.
void PlayerProfil::start() {
  W = World::getInstance();
  if (W) W->SetBlur(true);
  readyToken_ =
      Link::Get().SubscribeReady([target = platform::Ref<PlayerProfil>(this)](int code, const Link::Error* e) {
        if (PlayerProfil* screen = target.get()) screen->OnBackendReady(code, e);
      });
  for (int i = 0; i < 8; ++i) {
    // Array places run from 0 to 7 while avatar numbers run from 1 to 8, so icontex[0] holds
    // avatar 1. The same shift by one appears in PrintPlayer and IconPressed.
    icontex[i] = screen_pictures::Avatar(runtime(), World::GetAvatarTexture("", i + 1));
    if (platform::Toggle* icon = icons[i].get())
      if (platform::SceneObject* picture = icon->object().child("Image"))
        if (auto* view = picture->getComponent<platform::ImageView>()) view->setImage(icontex[i]);
  }
  isInvited = false;
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<PlayerProfil>(this)] {
    if (PlayerProfil* screen = target.get()) screen->onInvited();
  });
  UpdateScreen();
}

// A login still waiting dies with the screen and is never sent, so its wait sign has to be taken
// down here; update, which normally does that, will not run again.
void PlayerProfil::onDestroy() {
  Link::Get().UnsubscribeReady(readyToken_);
  World::UnsubscribeInvited(invitedToken_);
  if (waitingLogin_ && W) W->SetWaiting(false);
}

// Sends the login that SendLogin parked in waitingLogin_, as soon as BackendLink reports no login
// running. With nothing parked it returns at once.
void PlayerProfil::update() {
  // A login of this screen waits until the app's other login has ended.
  if (!waitingLogin_ || Link::Get().LoginRunning()) return;
  // The login is moved out and the slot emptied before the request starts, so one press sends one
  // login even if the answer comes back within the call.
  PendingLogin login = std::move(*waitingLogin_);
  waitingLogin_.reset();
  if (W) W->SetWaiting(false);
  Link::Get().LoginWithBackendAccount(login.username, login.password,
                                      [target = platform::Ref<PlayerProfil>(this)](const Link::Error* error) {
                                        if (PlayerProfil* screen = target.get()) screen->OwnLoginAnswered(error);
                                      });
}

// ---- Layout

void PlayerProfil::UpdateScreen() {
  // fromStart is true during the whole rebuild, which makes IconPressed ignore toggle changes that
  // the code causes rather than the player.
  fromStart = true;
  stateRegister = 0;
  iconnr = Prefs::backendAvatar;
  PrintPlayer();
  inIconPanel = false;
  inGuestPanel = !Link::Get().IsRegistered();
  // Remembers which account and which registration state the layout belongs to. OnBackendReady
  // compares against both to decide whether a foreign login calls for a new layout.
  shownAccount_ = Link::Get().BackendId();
  shownRegistered_ = !inGuestPanel;
  ShowPanel();
  fromStart = false;
}

void PlayerProfil::PrintPlayer() {
  SetField(playername, Prefs::backendName);
  SetField(playernameinput, Prefs::backendName);
  // A stored avatar number outside 1 to 8 falls back to avatar 1, which keeps the index into
  // icontex and icons within 0 to 7: 0 or 9 shows icontex[0], 8 shows icontex[7].
  const int avatar = Prefs::backendAvatar >= 1 && Prefs::backendAvatar <= 8 ? Prefs::backendAvatar : 1;
  if (platform::ImageView* image = playerImg.get()) image->setImage(icontex[avatar - 1]);
  // Setting the toggle must not count as a choice by the player, so fromStart is raised around it.
  // The earlier value is put back instead of false, because UpdateScreen calls this with the flag
  // already set and still needs it afterwards.
  const bool quiet = std::exchange(fromStart, true);
  if (platform::Toggle* icon = icons[avatar - 1].get()) icon->setIsOn(true);
  fromStart = quiet;
}

// Rebuilds the visible state in layers: first the optional rows are hidden, then the form state
// shows its own, then the icon panel or the account groups are chosen, and a registered account
// finally overrides the form with the switch view. Rows are stacked and buttons arranged last,
// since both depend on what ended up visible.
void PlayerProfil::ShowPanel() {
  Show(panelUsername, false);
  Show(panelMail, false);
  Show(panelPasswort, false);
  Show(Abbrechen, false);
  Show(DeleteAcc, false);
  if (platform::TextView* label = registerText.get()) label->setText(Localized("Profile_Create"));
  switch (stateRegister) {
    case 0:
      Show(DeleteAcc, true);
      Show(Register, true);
      Show(Login, true);
      break;
    case REGISTER:
      Show(panelUsername, true);
      Show(panelMail, true);
      Show(panelPasswort, true);
      Show(Register, true);
      Show(Abbrechen, true);
      Show(Login, false);
      break;
    // Covers the value 2, which LOGIN and SWITCH share. For a guest this is the finished login
    // form; for a registered account the block further down exchanges the Login button for
    // Register with the switch label.
    default:
      Show(panelUsername, true);
      Show(panelPasswort, true);
      Show(Login, true);
      Show(Abbrechen, true);
      Show(Register, false);
      break;
  }
  if (inIconPanel) {
    Show(icongroup, true);
    Show(accountgroup, false);
    Show(playergroup, false);
  } else {
    Show(icongroup, false);
    Show(accountgroup, true);
    Show(playergroup, true);
    if (!inGuestPanel) {
      // A registered account has no resting state 0 while the account groups are shown: whatever
      // state came in, it becomes SWITCH here. Each such pass also refills the username from the
      // stored one and drops a typed password.
      stateRegister = SWITCH;
      // The stored password is never shown: its mask stands for it until another is typed.
      const std::string stored = Link::Get().StoredUsername();
      SetField(usernameinput, stored);
      password_.clear();
      passwordTyped_ = false;
      Show(panelUsername, true);
      Show(panelPasswort, true);
      Show(panelMail, false);
      if (platform::TextView* label = registerText.get()) label->setText(Localized("Profile_Switch"));
      Show(Register, true);
      Show(Login, false);
      Show(Abbrechen, false);
    }
    ShowPassword();
  }
  Show(guestgroup, false);
  // Show may only switch the group's ViewGroup, so the object itself is deactivated as well.
  if (platform::SceneObject* guests = guestgroup.get()) guests->setActive(false);
  StackFormRows();
  ui::ArrangeButtons(object(),
                     {"Panel/accountgroup/Register", "Panel/accountgroup/Login", "Panel/accountgroup/Abbrechen",
                      "Panel/accountgroup/DeleteAcc"},
                     player_profile_layout::kFormButtonWidth);
}

// Moves each active row to the next free slot and keeps its height. With the mail row hidden, as
// in the login form, name, username and password start at 0, 1 and 2 times kRowStep; with it
// shown, the password starts at 3 times kRowStep. Hidden rows are told by their own active flag.
void PlayerProfil::StackFormRows() {
  // The shown rows stand one below the other, without the gap of a hidden one.
  float y = 0;
  for (const char* path : {player_profile_layout::kNameRow, player_profile_layout::kUsernameRow,
                           player_profile_layout::kMailRow, player_profile_layout::kPasswordRow}) {
    platform::SceneObject* row = PartOf(object(), path);
    auto* rect = row ? row->getComponent<platform::UiRect>() : nullptr;
    if (!rect || !row->activeSelf()) continue;
    const float height = rect->offsetMax.y - rect->offsetMin.y;
    rect->offsetMin.y = y;
    rect->offsetMax.y = y + height;
    y += player_profile_layout::kRowStep;
  }
}

// A typed password gives one dot per character. An untouched one on a registered device gives the
// fixed mask, whose eight dots say nothing about the real length. Otherwise the field is empty.
// The text in this field is therefore never a password, and the checks read password_ instead.
void PlayerProfil::ShowPassword() {
  std::string shown;
  if (passwordTyped_) {
    for (std::size_t i = Characters(password_); i > 0; --i) shown += "\u2022";
  } else if (!inGuestPanel && !Link::Get().StoredUsername().empty()) {
    shown = kStoredPasswordMask;
  }
  SetField(passwordinput, shown);
}

void PlayerProfil::ShowPanelUI(bool shown) {
  if (platform::SceneObject* panel = panelUI.get()) panel->setActive(shown);
}

bool PlayerProfil::PanelUIShown() const {
  const platform::SceneObject* panel = panelUI.get();
  return panel && panel->activeSelf();
}

// Each Block(true) needs a Block(false) on every way the answer can come back, on success and on
// error, or the screen stays untouchable. Back lifts the block itself when the screen leaves
// during a request.
void PlayerProfil::Block(bool on) {
  requestRunning_ = on;
  if (W) W->SetTouchBlock(on);
}

std::string PlayerProfil::Entered(const platform::Ref<platform::TextView>& field) const {
  const platform::TextView* view = field.get();
  return view ? view->text() : std::string();
}

// The panel is hidden while the alert stands, and the answer brings it back through panelOn. isKey
// tells whether text is a localization key or already the words to show.
void PlayerProfil::Alert(const std::string& text, bool isKey) {
  ShowPanelUI(false);
  if (W)
    W->makeAlert(0, "", text, isKey, PopupAlertData::OK_BUTTON,
                 [target = platform::Ref<PlayerProfil>(this)](int answer) {
                   if (PlayerProfil* screen = target.get()) screen->panelOn(answer);
                 });
}

void PlayerProfil::panelOn(int) { ShowPanelUI(true); }

// ---- The form's buttons

void PlayerProfil::RegisterPressed() {
  // LOGIN has the same value as SWITCH, so this test relies on ShowPanel hiding the Register
  // button in the login form. The button has three roles: switch accounts in state SWITCH, send
  // the registration in state REGISTER, and open the empty registration form otherwise.
  if (stateRegister == SWITCH) {
    SwitchAccount();
    return;
  }
  if (stateRegister == REGISTER) {
    const std::string username = Entered(usernameinput), email = Entered(emailinput);
    if (Characters(email) < std::size_t(Link::MIN_EMAILLEN) || Characters(password_) < std::size_t(Link::MIN_PWLEN) ||
        Characters(username) < std::size_t(Link::MIN_NAMELEN)) {
      Alert("Profile_WrongInput", true);
      return;
    }
    Block(true);
    const platform::Ref<PlayerProfil> target(this);
    Link::Get().RegisterUser(
        username, email, password_,
        [target](const platform::backend::Json&) {
          PlayerProfil* screen = target.get();
          if (!screen) return;
          screen->Block(false);
          // The alert hides the whole panel. ShowPanel below only rearranges what is inside it, so
          // the new layout appears once the player presses OK.
          screen->Alert("PLAYFAB_REGISTER_OK", true);
          // The manager has stored the credentials; the mask stands for them now.
          screen->password_.clear();
          screen->passwordTyped_ = false;
          // With inGuestPanel false, ShowPanel turns state 0 into SWITCH and shows the switch
          // view. shownRegistered_ is set along with it, so that a later LOGIN_READY does not take
          // the new registration for a change of account.
          screen->inGuestPanel = false;
          screen->stateRegister = 0;
          screen->shownRegistered_ = true;
          screen->ShowPanel();
        },
        [target](const Link::Error& error) {
          PlayerProfil* screen = target.get();
          if (!screen) return;
          screen->Block(false);
          screen->PrintBackendError(error);
        });
    return;
  }
  stateRegister = REGISTER;
  SetField(usernameinput, "");
  SetField(emailinput, "");
  password_.clear();
  passwordTyped_ = false;
  ShowPanel();
}

// The first press, in state 0, empties the fields and opens the login form; the next one checks
// the lengths and sends. Too short input leaves the form as typed, so the player can correct it.
void PlayerProfil::LoginPressed() {
  if (stateRegister != 0) {
    const std::string username = Entered(usernameinput);
    if (Characters(username) < std::size_t(Link::MIN_NAMELEN) || Characters(password_) < std::size_t(Link::MIN_PWLEN)) {
      Alert("Profile_WrongInput", true);
      return;
    }
    SendLogin(username, password_);
    return;
  }
  SetField(usernameinput, "");
  SetField(emailinput, "");
  password_.clear();
  passwordTyped_ = false;
  stateRegister = LOGIN;
  ShowPanel();
}

// Compares the entry with the stored account before any login. The stored name with an untouched
// password reports that this account is already in use; another name with an untouched password is
// wrong input; a typed password that does not match the stored account leads to SendLogin.
void PlayerProfil::SwitchAccount() {
  const std::string username = Entered(usernameinput);
  Debug::Log("Switche nach: " + username);
  // The mask counts as a password only while nothing was typed and a stored username exists. The
  // length check on password_ is then skipped, since password_ is empty at that point.
  const bool storedPassword = !passwordTyped_ && !Link::Get().StoredUsername().empty();
  const bool longEnough = Characters(username) >= std::size_t(Link::MIN_NAMELEN) &&
                          (storedPassword || Characters(password_) >= std::size_t(Link::MIN_PWLEN));
  if (!longEnough) {
    Alert("Profile_WrongInput", true);
    return;
  }
  // An empty optional tells IsStoredAccount that no password was typed, which differs from passing
  // an empty string.
  std::optional<std::string> typed;
  if (!storedPassword) typed = password_;
  Link::Get().IsStoredAccount(username, typed,
                              [target = platform::Ref<PlayerProfil>(this), username, storedPassword](bool same) {
                                PlayerProfil* screen = target.get();
                                if (!screen) return;
                                if (same) {
                                  screen->Alert("PLAYFAB_IS_USER", true);
                                } else if (storedPassword) {
                                  // The mask stands for the stored password only in this comparison: another account
                                  // needs its own.
                                  screen->Alert("Profile_WrongInput", true);
                                } else {
                                  screen->SendLogin(username, screen->password_);
                                }
                              });
}

// Touches are blocked from here until OwnLoginAnswered, including the time spent waiting for
// another login. Calling update directly sends the login in this same step when nothing else is
// running; otherwise the wait sign stays up and later updates try again.
void PlayerProfil::SendLogin(std::string username, std::string password) {
  Block(true);
  waitingLogin_ = PendingLogin{std::move(username), std::move(password)};
  if (Link::Get().LoginRunning() && W) W->SetWaiting(true);
  update();
}

// Success and failure take the same path, because UpdateScreen reads the current account from
// BackendLink instead of the error. After a failure the form is therefore back in its starting
// state.
void PlayerProfil::OwnLoginAnswered(const Link::Error*) {
  // The alert of a failed login was asked for in the same step and stays.
  if (W) W->DeleteAlerts();
  Block(false);
  ShowPanelUI(true);
  UpdateScreen();
}

// Leaves the registration or login form without sending. Text already typed stays in the hidden
// fields until RegisterPressed or LoginPressed opens a form and clears it.
void PlayerProfil::AbbrechenPressed() {
  stateRegister = 0;
  ShowPanel();
}

// ---- Ready codes and errors

void PlayerProfil::OnBackendReady(int code, const Link::Error*) {
  switch (code) {
    case Link::LOGIN_ERROR: {
      const PopupInput* input = PopupInput::instance();
      // The panel is kept hidden while an input popup is open and returns with that popup's
      // answer, so it must not reappear underneath it now.
      if (!(input && input->isOpen())) ShowPanelUI(true);
      break;
    }
    case Link::LOGIN_READY:
      // Someone else's login (the one at start, a retry of it): the form and the popups stay;
      // the view follows a changed account only while the screen is idle.
      if (requestRunning_ || waitingLogin_ || !PanelUIShown()) break;
      // UpdateScreen resets the form, so it runs only when the account id or the registration
      // state differs from what was laid out. Otherwise just the name and avatar are refreshed,
      // and a half-filled form survives.
      if (Link::Get().BackendId() != shownAccount_ || Link::Get().IsRegistered() != shownRegistered_) UpdateScreen();
      else PrintPlayer();
      break;
    case Link::NO_INTERNET:
      if (requestRunning_) Block(false);
      if (W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
      break;
    default: break;
  }
}

// Known causes get their own localized alert. Rejected parameters are checked for Username, then
// Email, then Password, and the first match wins; with none of them the backend's message is
// shown.
void PlayerProfil::PrintBackendError(const Link::Error& error) {
  Debug::Log("Error: " + std::to_string(error.code) + " " + error.message);
  if (error.code == platform::backend::kInvalidParams) {
    if (error.hasDetail("Username")) return Alert("PLAYFAB_NAME_NOT_AVAILABLE", true);
    if (error.hasDetail("Email")) return Alert("PLAYFAB_EMAIL_NOT_AVAILABLE", true);
    if (error.hasDetail("Password")) return Alert("PLAYFAB_INVALID_PASSWORD", true);
  } else if (error.code == platform::backend::kAccountAlreadyRegistered) {
    return Alert("PLAYFAB_ISREGISTERED", true);
  }
  // The backend's own words, as plain text cut to what the alert's line holds.
  std::string message = error.message;
  // One character is reserved for the ellipsis: a message of 150 characters becomes 119 plus "…",
  // which makes exactly 120. A message of 120 stays whole.
  if (Characters(message) > kLongestMessage) message = platform::utf8::prefix(message, kLongestMessage - 1) + "\u2026";
  if (message.empty()) message = Localized("PLAYFAB_ERROR");
  Alert(message, false);
}

// ---- Display name

void PlayerProfil::NameInputPressed() {
  ShowPanelUI(false);
  if (W)
    W->makeInput(Link::MAX_NAMELEN, Link::MIN_NAMELEN, Localized("Input_EnterName"), Localized("Input_EnterName"),
                 Entered(playernameinput), [target = platform::Ref<PlayerProfil>(this)](int length) {
                   if (PlayerProfil* screen = target.get()) screen->NameOK(length);
                 });
}

void PlayerProfil::NameOK(int length) {
  ShowPanelUI(true);
  // The typed name is taken out of World and its buffer emptied before any early return, so a
  // cancelled or rejected entry is not left behind for the next popup.
  const std::string name = W ? std::exchange(W->userinput, std::string()) : std::string();
  // A negative length ends the input without a change; the panel is already back by then.
  if (length < 0) return;
  if (Link::Get().BackendId().empty()) {
    if (W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
    return;
  }
  if (length < Link::MIN_NAMELEN) {
    ShowPanelUI(false);
    if (W)
      W->makeAlert(0, "", TooShortText(Link::MIN_NAMELEN), false, PopupAlertData::OK_BUTTON,
                   [target = platform::Ref<PlayerProfil>(this)](int answer) {
                     if (PlayerProfil* screen = target.get()) screen->NameTooShort(answer);
                   });
    return;
  }
  Block(true);
  const platform::Ref<PlayerProfil> target(this);
  Link::Get().SetNewDisplayName(
      name,
      [target, name](const platform::backend::Json& answer) {
        PlayerProfil* screen = target.get();
        if (screen) screen->Block(false);
        // If the answer has no displayName, or one that is not a string, the name that was sent
        // counts as accepted. This part runs even when the screen has closed, so the app still
        // learns the new name.
        const auto found = answer.find("displayName");
        const std::string accepted = found != answer.end() && found->is_string() ? found->get<std::string>() : name;
        Link::Get().SetDisplayName(accepted);
        if (!screen) return;
        SetField(screen->playernameinput, name);
        screen->PrintPlayer();
        screen->UpdateUserData();
      },
      [target](const Link::Error& error) {
        PlayerProfil* screen = target.get();
        if (!screen) return;
        screen->Block(false);
        const bool taken =
            error.code == platform::backend::kNameNotAvailable || error.code == platform::backend::kInvalidDisplayName;
        screen->Alert(taken ? "PLAYFAB_NAME_NOT_AVAILABLE" : "PLAYFAB_NAME_UNDEFINED", true);
      });
}

// Goes straight back to the name popup after the alert, so the player can try again.
// NameInputPressed hides the panel once more.
void PlayerProfil::NameTooShort(int) {
  ShowPanelUI(true);
  NameInputPressed();
}

void PlayerProfil::UpdateUserData() {
  Link::Get().UpdateUserData({{"displayname", Prefs::backendName}}, nullptr, nullptr);
}

// ---- The form's fields

namespace {

struct FieldSpec {
  int maxchars, minchars;
  const char* key;
};

// Takes the Field value as a number: Username is 0, Email is 1 and Password falls to the default.
// Reordering that enum would hand a field the wrong limits and prompt.
FieldSpec SpecOf(int field) {
  switch (field) {
    case 0: return {BackendLink::MAX_NAMELEN, BackendLink::MIN_NAMELEN, "Input_EnterName"};
    case 1: return {BackendLink::MAX_EMAILLEN, BackendLink::MIN_EMAILLEN, "Input_EnterMail"};
    default: return {BackendLink::MAX_PWLEN, BackendLink::MIN_PWLEN, "Input_EnterPassword"};
  }
}

}  // namespace

void PlayerProfil::UsernameInputPressed() { FieldInput(Field::Username); }
void PlayerProfil::EmailInputPressed() { FieldInput(Field::Email); }
void PlayerProfil::PasswordInputPressed() { FieldInput(Field::Password); }

void PlayerProfil::FieldInput(Field field) {
  if (!W) return;
  ShowPanelUI(false);
  const FieldSpec spec = SpecOf(static_cast<int>(field));
  auto answer = [target = platform::Ref<PlayerProfil>(this), field](int length) {
    if (PlayerProfil* screen = target.get()) screen->FieldAnswer(field, length);
  };
  const std::string text = Localized(spec.key);
  if (field == Field::Password) {
    // The password is typed only here: the popup opens empty and draws dots.
    W->makePasswordInput(spec.maxchars, spec.minchars, text, text, std::move(answer));
  } else {
    W->makeInput(spec.maxchars, spec.minchars, text, text,
                 Entered(field == Field::Username ? usernameinput : emailinput), std::move(answer));
  }
}

// Takes the text out of World first, which also keeps a typed password from lingering there. A
// negative length keeps the field's old value. One below the minimum drops the entry, shows the
// alert and reopens the same popup; a valid one goes into the label or, for the password, into
// password_ with only dots shown.
void PlayerProfil::FieldAnswer(Field field, int length) {
  ShowPanelUI(true);
  std::string typed = W ? std::exchange(W->userinput, std::string()) : std::string();
  if (length < 0) return;
  const FieldSpec spec = SpecOf(static_cast<int>(field));
  if (length < spec.minchars) {
    ShowPanelUI(false);
    if (W)
      W->makeAlert(0, "", TooShortText(spec.minchars), false, PopupAlertData::OK_BUTTON,
                   [target = platform::Ref<PlayerProfil>(this), field](int) {
                     PlayerProfil* screen = target.get();
                     if (!screen) return;
                     screen->ShowPanelUI(true);
                     screen->FieldInput(field);
                   });
    return;
  }
  switch (field) {
    case Field::Username: SetField(usernameinput, std::move(typed)); break;
    case Field::Email: SetField(emailinput, std::move(typed)); break;
    case Field::Password:
      password_ = std::move(typed);
      passwordTyped_ = true;
      ShowPassword();
      break;
  }
}

// ---- Avatar

void PlayerProfil::NewIconPressed() {
  inIconPanel = true;
  ShowPanel();
}

void PlayerProfil::IconPressed(int i) {
  // Changes made by PrintPlayer and indexes outside the eight icons are ignored. The isOn test
  // below drops the call for a toggle that was just switched off, leaving the newly chosen one to
  // count.
  if (fromStart || i < 0 || i > 7) return;
  platform::Toggle* icon = icons[i].get();
  if (!icon || !icon->isOn()) return;
  if (platform::ImageView* image = playerImg.get()) image->setImage(icontex[i]);
  // The choice is only a preview until IconOkPressed: Prefs::backendAvatar still holds the old
  // number, which is what a failed save goes back to.
  iconnr = i + 1;
}

void PlayerProfil::IconOkPressed() {
  // Without a backend account nothing can be saved, so the preview is undone, the icon panel
  // closes and no request is sent.
  if (Link::Get().BackendId().empty()) {
    if (W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
    inIconPanel = false;
    iconnr = Prefs::backendAvatar;
    PrintPlayer();
    ShowPanel();
    return;
  }
  Block(true);
  // The chosen number is sent as a file name: the third icon has i = 2, which makes iconnr 3 and
  // the text "03.png".
  const std::string avatar = AvatarText(iconnr);
  const platform::Ref<PlayerProfil> target(this);
  Link::Get().UpdateUserData(
      {{"avatar", avatar}},
      [target, avatar, chosen = iconnr](const platform::backend::Json&) {
        Prefs::backendAvatar = chosen;
        PlayerProfil* screen = target.get();
        if (screen) {
          screen->Block(false);
          if (auto* store = screen->runtime().service<platform::store::SettingsStore>()) {
            store->setInt("prevs_playfabAvatar", chosen);
            store->save();
          }
          screen->inIconPanel = false;
          screen->ShowPanel();
        }
        Link::Get().SetAvatar(avatar);
      },
      [target](const Link::Error&) {
        PlayerProfil* screen = target.get();
        if (!screen) return;
        screen->Block(false);
        // Nothing was stored: the stored avatar is shown again.
        screen->inIconPanel = false;
        screen->iconnr = Prefs::backendAvatar;
        screen->PrintPlayer();
        screen->ShowPanel();
        if (screen->W) screen->W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
      });
}

// ---- Deletion

void PlayerProfil::DeleteAccPressed() {
  ShowPanelUI(false);
  if (W)
    W->makeAlert(0, "", "Profile_DeleteAccountSure", true, PopupAlertData::OK_CANCEL_BUTTON,
                 [target = platform::Ref<PlayerProfil>(this)](int answer) {
                   if (PlayerProfil* screen = target.get()) screen->DeleteAccSure(answer);
                 });
}

void PlayerProfil::DeleteAccSure(int answer) {
  ShowPanelUI(true);
  // Only answer 1 goes on to the deletion; any other leaves the account untouched with the panel
  // shown again.
  if (answer != 1) return;
  Block(true);
  Link::Get().DeleteTitleAccount([target = platform::Ref<PlayerProfil>(this)](bool deleted) {
    PlayerProfil* screen = target.get();
    if (!screen) return;
    screen->Block(false);
    if (deleted) {
      // No account id now: the guest view.
      screen->UpdateScreen();
    } else if (screen->W) {
      screen->W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
    }
  });
}

// ---- Closing

void PlayerProfil::onInvited() {
  // isInvited must be set before Back, which reads it to choose the main menu over the profile
  // hub.
  isInvited = true;
  if (W) W->DeletePopups();
  Back();
}

void PlayerProfil::Back() {
  // A second call, such as an invitation arriving while the screen is already closing, would
  // otherwise unload and load the scenes twice.
  if (leaving_) return;
  leaving_ = true;
  // The running request's answer may find no screen left to call Block(false), so the touch block
  // is lifted here; otherwise the next screen could not be touched.
  if (requestRunning_ && W) W->SetTouchBlock(false);
  runtime().unloadScene(scenes::PlayerProfile);
  if (isInvited) {
    if (W) W->ShowHauptmenu();
  } else {
    runtime().loadScene(scenes::Profil, platform::LoadMode::Additive);
  }
}
