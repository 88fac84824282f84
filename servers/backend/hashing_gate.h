#pragma once
// Lets password hashes (Argon2id, slow and memory-bound on purpose) run a few
// at a time: at most one in flight per key (a session, an address), a short
// queue behind the running ones, and a refusal at once beyond that.
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace backend {

class HashingGate {
 public:
  // running: hashes at once; queued: requests that may wait for one of them.
  HashingGate(int running, int queued) : running_(running), queued_(queued) {}

  // One hash's right to run; gives it back when it goes out of scope, an
  // exception included.
  class Permit {
   public:
    Permit(Permit&& other) noexcept : gate_(other.gate_), keys_(std::move(other.keys_)) { other.gate_ = nullptr; }
    Permit(const Permit&) = delete;
    Permit& operator=(const Permit&) = delete;
    Permit& operator=(Permit&&) = delete;
    ~Permit();

   private:
    friend class HashingGate;
    Permit(HashingGate* gate, std::vector<std::string> keys) : gate_(gate), keys_(std::move(keys)) {}
    HashingGate* gate_;
    std::vector<std::string> keys_;
  };

  // Waits for a turn and returns the permit; throws ApiError 1199 at once
  // when one of the keys (empty ones are not limited) has a hash in flight
  // or the queue is full. Call it right before hashing.
  Permit enter(std::vector<std::string> keys);

  // Hashes running now, and requests waiting for one (tests, the log).
  int running() const;
  int waiting() const;

 private:
  void leave(const std::vector<std::string>& keys);

  const int running_;
  const int queued_;
  mutable std::mutex mutex_;
  std::condition_variable turn_;
  std::set<std::string> inFlight_;
  int active_ = 0;
  int waiting_ = 0;
};

}  // namespace backend
