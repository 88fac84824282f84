#pragma once
// The parameter blocks the hub fills for the popups, and their answers. Every
// opening takes its own copy of the block, so a popup shows and answers what
// was asked when it was opened, whatever is asked after it. The answers given
// to the hub's openers go with that copy only; a popup scene loaded directly
// reads the shared block, answers set with the setters included.
#include <functional>
#include <string>

// An answer: alert 1 (OK, yes) or 0 (cancel, no); input the typed text's
// length or -1 (cancel); info 1 when it closes.
using PopupAnswer = std::function<void(int)>;
// The third button of an alert.
using PopupIgnoreAnswer = std::function<void()>;

// The block of the alert and input popups.
struct PopupAlertData {
  static constexpr int NO_BUTTONS = 0;
  static constexpr int OK_BUTTON = 1;
  static constexpr int OK_CANCEL_BUTTON = 2;
  static constexpr int YES_NO_BUTTON = 3;
  static constexpr int THREE_BUTTONS = 4;

  std::string headline;
  std::string text;   // the input popup's hint while its field is empty
  std::string text2;  // not shown
  std::string textsmall;
  int buttons = OK_BUTTON;
  int counter = 0;  // alert: above 0 selects the game-over variant
  bool blur = false;
  int maxchars = 0;  // input: the field's character limit (0: none)
  int minchars = 0;  // input: kept only; callers check the length themselves
  std::string inputtext;
  bool masked = false;  // input: a password, drawn as dots
  PopupAnswer ok;
  PopupAnswer okInput;
  PopupIgnoreAnswer ignore;

  // The shared block; it keeps its last values between popups.
  static PopupAlertData& Block();
  static void SetOkPressed(PopupAnswer answer) { Block().ok = std::move(answer); }
  static void SetOkInputPressed(PopupAnswer answer) { Block().okInput = std::move(answer); }
  static void SetIgnorePressed(PopupIgnoreAnswer answer) { Block().ignore = std::move(answer); }
};

// The block of the timed info popup.
struct PopupInfoData {
  std::string text;
  int counter = 0;  // seconds until it closes itself; 0 or less: it stays
  bool blur = false;
  PopupAnswer ok;

  static PopupInfoData& Block();
  static void SetOkPressed(PopupAnswer answer) { Block().ok = std::move(answer); }
};
