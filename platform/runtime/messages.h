#pragma once
// Messages to scene objects by name, the way a native plugin calls back into
// the game: send() may be called from anywhere on the main thread (also from
// inside a delivery); the messages are delivered in the order sent, in the
// next frame's hook phase (platform::App wires it), to every MessageReceiver component of the first
// object of that name (inactive objects included). A message to a name no
// object carries is dropped with a log line.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Runtime;

// A component that takes messages sent to its object's name.
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // One message with its text argument ("" when it has none).
  virtual void onMessage(std::string_view message, const std::string& argument) = 0;
};

class Messages {
 public:
  Messages() = default;
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  // Queues a message for the object named objectName.
  void send(std::string objectName, std::string message, std::string argument = {});
  // Delivers everything queued so far to the runtime's objects (the app's
  // frame hook calls it).
  void deliver(Runtime& runtime);
  std::size_t pending() const { return queue_.size(); }

 private:
  struct Message {
    std::string object, name, argument;
  };
  std::vector<Message> queue_;
};

}  // namespace platform
