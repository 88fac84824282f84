#pragma once
// A fixed set of database connections handed out one caller at a time.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace backend {

template <typename Connection>
class ConnectionPool {
 public:
  void add(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(connection.get());
    all_.push_back(std::move(connection));
  }
  bool empty() const { return all_.empty(); }

  // Borrows a connection until the lease ends; waits while all are in use.
  class Lease {
   public:
    Lease(ConnectionPool& pool, Connection* connection) : pool_(pool), connection_(connection) {}
    ~Lease() { pool_.giveBack(connection_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_; }

   private:
    ConnectionPool& pool_;
    Connection* connection_;
  };

  Lease borrow() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    Connection* connection = idle_.back();
    idle_.pop_back();
    return Lease(*this, connection);
  }

 private:
  void giveBack(Connection* connection) {
    {
      std::lock_guard lock(mutex_);
      idle_.push_back(connection);
    }
    available_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> all_;
  std::vector<Connection*> idle_;
};

}  // namespace backend
