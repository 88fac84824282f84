#pragma once
#include <string>

namespace platform::device {

// The system clipboard. The window layer brings the desktop's; until then
// the program keeps its own.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;
  virtual void setText(std::string text) = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void setText(std::string text) override { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace platform::device
