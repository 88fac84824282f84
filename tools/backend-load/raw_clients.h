#pragma once
// Many raw loopback connections held by one thread each for bg-backend-load:
// slow clients that dribble a header, and push long-polls that stay open.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend_load {

// Connections that send a header line every few seconds and never finish it;
// each one the server cuts off comes back at once.
class SlowClients {
 public:
  SlowClients(int port, int count, std::chrono::milliseconds lineEvery);
  ~SlowClients();
  void start();
  void stop();
  int held() const { return held_.load(); }       // open now
  long cut() const { return cut_.load(); }        // ended by the server
  long failed() const { return failed_.load(); }  // could not connect

 private:
  void run();
  int port_, count_;
  std::chrono::milliseconds lineEvery_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> held_{0};
  std::atomic<long> cut_{0}, failed_{0};
  std::thread thread_;
};

// Push long-polls, each on a connection of its own, for the given sessions in
// turn: answered polls are asked again at once with their messages acknowledged.
// A message whose text holds "#<n>" counts as delivered when its first poll
// answers; noteSent(n) marks when the load mix sent it.
class PollClients {
 public:
  PollClients(int port, std::vector<std::string> tokens, int count, int waitMs);
  ~PollClients();
  void start();
  void stop();
  void noteSent(long number);

  int open() const { return open_.load(); }
  long answered() const { return answered_.load(); }
  long errors() const { return errors_.load(); }
  // Milliseconds from each sent message to its first delivery.
  std::vector<double> deliveries();
  long sent();

 private:
  void run();
  int port_, count_, waitMs_;
  std::vector<std::string> tokens_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> open_{0};
  std::atomic<long> answered_{0}, errors_{0};
  std::mutex mutex_;
  std::unordered_map<long, std::chrono::steady_clock::time_point> sentAt_;
  std::vector<double> deliveries_;
  std::thread thread_;
};

// Raises this process's descriptor limit to its hard limit; the limit after.
long raiseDescriptorLimit();

}  // namespace backend_load
