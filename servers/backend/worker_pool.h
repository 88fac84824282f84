#pragma once
// A fixed set of threads taking jobs from one bounded queue: where the
// backend's operations run, apart from the thread that holds the connections.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

class WorkerPool {
 public:
  // threads run the jobs; at most maxQueued wait for one.
  WorkerPool(int threads, std::size_t maxQueued);
  // Finishes the running jobs, drops the waiting ones and joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; false (and the job dropped) when the queue is full or the pool is ending.
  bool post(std::function<void()> job);

 private:
  void work();

  const std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace backend
