#pragma once
// A callback slot several subscribers can add themselves to and leave again.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a subscriber; the number removes it again.
  int add(Handler handler) {
    handlers_.emplace_back(++next_, std::move(handler));
    return next_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  // Calls every subscriber in the order added (a copy: subscribers may leave while called).
  void operator()(Args... args) const {
    const auto now = handlers_;
    for (const auto& [id, handler] : now) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 0;
};
