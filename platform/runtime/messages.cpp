#include "platform/runtime/messages.h"

#include "platform/base/log.h"
#include "platform/runtime/runtime.h"

namespace platform {

void Messages::send(std::string objectName, std::string message, std::string argument) {
  queue_.push_back({std::move(objectName), std::move(message), std::move(argument)});
}

void Messages::deliver(Runtime& runtime) {
  // Messages sent while delivering wait for the next frame.
  std::vector<Message> now;
  now.swap(queue_);
  for (const Message& message : now) {
    SceneObject* target = runtime.find(message.object, FindScope::IncludeInactive);
    std::vector<MessageReceiver*> receivers;
    if (target) receivers = target->getComponents<MessageReceiver>();
    if (receivers.empty()) {
      log::write(log::Level::Warning, "message " + log::printable(message.name) + " to " +
                                          log::printable(message.object) + " dropped: nobody takes it");
      continue;
    }
    for (MessageReceiver* receiver : receivers) receiver->onMessage(message.name, message.argument);
  }
}

}  // namespace platform
