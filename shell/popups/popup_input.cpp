#include "shell/popups/popup_input.h"

#include <utility>

#include "shell/config/debug.h"
#include "shell/popups/popup_buttons.h"
#include "shell/popups/popups.h"
#include "shell/texts/localized.h"

namespace {
// TODO(view): platform::utf8 once the view is in.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char byte : text)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}
std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0, seen = 0;
  for (; end < text.size(); ++end)
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
  return std::string(text.substr(0, end));
}
}  // namespace

namespace {
// The popup opened last that is still open.
platform::Ref<PopupInput> instance_;
}  // namespace

PopupInput* PopupInput::instance() {
  PopupInput* input = instance_.get();
  return input && input->isOpen() ? input : nullptr;
}

void PopupInput::start() {
  if (std::optional<PopupAlertData> request = popups_->takeInputRequest(*object().scene())) {
    data_ = std::move(*request);
  } else {
    data_ = PopupAlertData::Block();
  }
  instance_ = this;
  life_.open(*popups_, data_.blur);
  userinput_.clear();
  InputEnd(data_.inputtext);
  present();
}

void PopupInput::InputEnd(std::string_view text) {
  if (data_.maxchars > 0 && CharacterCount(text) > static_cast<std::size_t>(data_.maxchars)) {
    userinput_ = FirstCharacters(text, static_cast<std::size_t>(data_.maxchars));
  } else {
    userinput_ = std::string(text);
  }
}

void PopupInput::OKPressed() {
  if (!close()) return;
  popups_->hub().SetUserInput(userinput_);
  answer(static_cast<int>(CharacterCount(userinput_)));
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
  if (instance_.get() == this) {
    const std::vector<PopupInput*> open = popups_->openInputs();
    instance_ = open.empty() ? nullptr : open.back();
  }
  return true;
}

void PopupInput::answer(int value) {
  if (OnPressed answered = std::exchange(data_.okInput, nullptr)) answered(value);
}

void PopupInput::present() {}
