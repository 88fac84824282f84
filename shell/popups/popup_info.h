#pragma once
// The timed info ("UI_PopupInfo"): a text that closes itself after its
// seconds (or stays while they are 0 or less) and answers 1 when it closes.
// Several infos can stand at once; each answers its own delegate.
#include <memory>

#include "shell/popups/popup_data.h"
#include "shell/popups/popup_life.h"

class Popups;

class PopupInfo : public platform::Behaviour {
 public:
  using OnPressed = PopupAnswer;

  explicit PopupInfo(std::shared_ptr<Popups> popups) : popups_(std::move(popups)) {}

  // Closes the info and answers 1 (its button and its timer).
  void end();

  bool isOpen() const { return life_.isOpen(); }
  int counter() const { return data_.counter; }

  void start() override;
  void onDestroy() override { life_.abandon(); }

 private:
  platform::Routine closeAfter(double seconds);

  std::shared_ptr<Popups> popups_;
  PopupLife life_;
  PopupInfoData data_;
};
