#pragma once
// The text input ("UI_PopupInput", object "Popup"): a headline, a field with
// a character limit, an empty-field hint and an initial text, OK and cancel.
// OK leaves the typed text in the hub's last input and answers its length in
// characters; cancel leaves the last input empty and answers -1.
#include <memory>
#include <string>

#include "shell/hub/back_handler.h"
#include "shell/popups/popup_data.h"
#include "shell/popups/popup_life.h"

class Popups;
namespace platform {
class InputField;
}

class PopupInput : public BackHandler {
 public:
  using OnPressed = PopupAnswer;

  explicit PopupInput(std::shared_ptr<Popups> popups) : popups_(std::move(popups)) {}

  // The open input popup (the one opened last while more are open), or none.
  static PopupInput* instance();

  // The field's end of editing: its text becomes the typed text (cut to the limit).
  void InputEnd(std::string_view text);
  void OKPressed();
  void CancelPressed();
  void OnBack() override { CancelPressed(); }
  // Closes without answering (the hub's DeleteAlerts).
  void CloseWithoutAnswer();

  bool isOpen() const { return life_.isOpen(); }
  const std::string& userinput() const { return userinput_; }
  const PopupAlertData& data() const { return data_; }

  void start() override;
  void onDestroy() override { life_.abandon(); }

 private:
  bool close();
  void answer(int value);
  platform::InputField* field() const;

  std::shared_ptr<Popups> popups_;
  PopupLife life_;
  PopupAlertData data_;
  std::string userinput_;
};
