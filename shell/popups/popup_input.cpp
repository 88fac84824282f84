/*
 * Runs the text input popup: start() loads the block into the field, InputEnd() keeps the typed
 * text, and OK or cancel closes the popup before answering. The hub receives the text before the
 * answer is given, so a callback can already read it there.
 */
#include "shell/popups/popup_input.h"

#include <algorithm>
#include <utility>

#include "config/debug.h"
#include "platform/view/controls.h"
#include "platform/view/utf8.h"
#include "shell/localization/text_language.h"
#include "shell/popups/popup_view.h"
#include "shell/popups/popups.h"
#include "shell/settings/prefs.h"

namespace {
LatestPopup<PopupInput> latest;
}  // namespace

PopupInput* PopupInput::instance() { return latest.get(); }

void PopupInput::start() {
  data_ = popups_->takeInputBlock(*object().scene());
  latest.opened(*this);
  life_.open(*popups_, data_.blur);
  // Cuts the initial text to the limit before the field receives it, so pressing OK without
  // editing also respects maxchars.
  InputEnd(data_.inputtext);

  platform::SceneObject& root = object();
  popupview::SetBlur(root, data_.blur);
  popupview::SetText(root, "Panel/headline", data_.headline);
  // The block's text becomes the field's placeholder below, so this line stays empty.
  popupview::SetText(root, "Panel/txt", {});
  if (platform::InputField* field = this->field()) {
    // A negative limit becomes 0, which means no limit.
    field->characterLimit = std::max(data_.maxchars, 0);
    field->setText(userinput_);
    field->placeholder = data_.text;
    field->masked = data_.masked;
    field->style.rightToLeft = TextLanguage::IsRightToLeft(Prefs::language);
  }
  const PopupButtons buttons = PopupButtons::For(data_.buttons);
  popupview::ShowOkCancel(root, buttons);
  popupview::ArrangeButtons(root);
}

platform::InputField* PopupInput::field() const {
  platform::SceneObject* input = object().child("Panel/input");
  return input ? input->getComponent<platform::InputField>() : nullptr;
}

void PopupInput::InputEnd(std::string_view text) {
  // The limit counts characters, not bytes. With maxchars 3, "äöüß" has 4 characters in 8 bytes
  // and is cut to "äöü".
  if (data_.maxchars > 0 && platform::utf8::length(text) > static_cast<std::size_t>(data_.maxchars)) {
    userinput_ = platform::utf8::prefix(text, static_cast<std::size_t>(data_.maxchars));
  } else {
    userinput_ = std::string(text);
  }
}

void PopupInput::OKPressed() {
  if (!isOpen()) return;
  // Pressing OK ends the editing first, as leaving the field does.
  if (platform::InputField* input = field(); input && input->isEditing()) input->endEdit();
  if (!close()) return;
  popups_->hub().SetUserInput(userinput_);
  answer(static_cast<int>(platform::utf8::length(userinput_)));
}

void PopupInput::CancelPressed() {
  if (!isOpen()) return;
  Debug::Log("Cancel Pressed in Alert");
  close();
  popups_->hub().SetUserInput({});
  answer(-1);
}

void PopupInput::CloseWithoutAnswer() {
  data_.okInput = nullptr;
  close();
}

bool PopupInput::close() {
  if (!life_.close(*this)) return false;
  latest.closed(*this, popups_->openInputs());
  return true;
}

void PopupInput::answer(int value) {
  if (OnPressed answered = std::exchange(data_.okInput, nullptr)) answered(value);
}
