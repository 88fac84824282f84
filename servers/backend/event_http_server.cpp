/*
 * Serves HTTP/1.0 and 1.1 from one epoll loop, which owns the connections, the timers and the
 * queue of delayed calls. A connection goes from Header to Body, Working and Writing, then back to
 * Header or to its close; each state but Working has a deadline. Received bytes become a request
 * for the handler, and its answer returns through the Mailbox, whose eventfd wakes the loop to
 * write it. Other threads reach the loop only through the Mailbox, under its mutex, and the atomic
 * fields. bind() registers the listening socket that run() then serves.
 */
#include "servers/backend/event_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// Tags and connection ids share epoll's 64-bit user data, so ids start at 2 and cannot be taken
// for the listening or the wake descriptor.
constexpr std::uint64_t kListenTag = 0;
constexpr std::uint64_t kWakeTag = 1;
constexpr std::uint64_t kFirstConnection = 2;

const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

std::string responseText(int status, const std::string& body, bool close) {
  // Content-Length tells the client where the body ends, which a connection that stays open needs.
  std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
                     "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  if (close) text += "Connection: close\r\n";
  text += "\r\n";
  text += body;
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower on a negative char is undefined.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The port is left out, so all connections from one host share one count in perAddress. Another
// address family gives an empty text.
std::string addressOf(const sockaddr_storage& peer) {
  char text[INET6_ADDRSTRLEN] = {};
  if (peer.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
  else if (peer.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
  return text;
}

}  // namespace

// What the workers' replies and other threads' calls reach the loop through;
// shared with every reply, so a late reply after the server ends is dropped.
struct Mailbox {
  // Guards all the fields below. Do not run callbacks while holding it: a handler may reply at
  // once, and the reply takes this mutex.
  std::mutex mutex;
  int wakeFd = -1;  // -1 once the server has ended
  std::vector<std::pair<std::uint64_t, HttpAnswer>> answers;
  std::vector<std::pair<Clock::time_point, std::function<void()>>> calls;

  // Call with the mutex held, so that the destructor cannot retire wakeFd between the check and
  // the write.
  void wake() {
    if (wakeFd < 0) return;
    const std::uint64_t one = 1;
    // The eventfd adds the writes up, so several wakes before the loop looks cost it one read. The
    // result can be ignored: a full counter already keeps the descriptor readable.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
  }
};

struct EventHttpServer::Impl {
  // Header waits for the blank line, Body for bodyLength bytes, Working for the handler's reply,
  // Writing for the socket to take the response.
  enum class State { Header, Body, Working, Writing };

  struct Connection {
    int fd = -1;
    std::uint64_t id = 0;
    std::string address;
    State state = State::Header;
    // Received bytes not used up yet; may also hold the start of the next request.
    std::string in;
    std::size_t scanned = 0;  // bytes of `in` searched for the header's end
    std::size_t headerEnd = 0;
    std::size_t bodyLength = 0;
    bool requestStarted = false;  // a byte of the current request has come
    bool closeAfter = false;
    HttpRequest request;
    std::string out;
    std::size_t written = 0;
    // Number of the newest deadline; a timer with another number is out of date.
    std::uint64_t deadlineSerial = 0;
  };

  // Timers are not removed from the queue when a deadline changes. They run out there and expire()
  // ignores those whose serial no longer matches.
  struct Timer {
    Clock::time_point at;
    std::uint64_t id;
    std::uint64_t serial;
    // With std::greater the priority queue has the earliest time on top.
    bool operator>(const Timer& other) const { return at > other.at; }
  };

  struct Call {
    Clock::time_point at;
    std::uint64_t order;
    std::function<void()> fn;
    // Calls due at the same instant run in the order the loop took them.
    bool operator>(const Call& other) const { return at != other.at ? at > other.at : order > other.order; }
  };

  HttpLimits limits;
  HttpHandler handler;
  HttpRefusal refusal;
  int epollFd = -1;
  int listenFd = -1;
  int wakeFd = -1;
  bool accepting = true;
  // Atomic, like open, because stop() and connections() reach them without the mailbox's mutex.
  std::atomic<bool> stopping{false};
  std::atomic<int> open{0};
  std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
  std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections;
  std::unordered_map<std::string, int> perAddress;
  // Ids only count up and are not reused, so a late event, timer or reply for a closed connection
  // finds nothing instead of a newer connection.
  std::uint64_t nextId = kFirstConnection;
  std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers;
  std::priority_queue<Call, std::vector<Call>, std::greater<>> calls;
  std::uint64_t nextCallOrder = 0;

  void watch(Connection& c, std::uint32_t events, int op = EPOLL_CTL_MOD) {
    epoll_event event{};
    // Replaces the whole event mask. The hang-up event is added each time, and epoll reports
    // errors and full hang-ups even for a mask of 0.
    event.events = events | EPOLLRDHUP;
    event.data.u64 = c.id;
    epoll_ctl(epollFd, op, c.fd, &event);
  }

  void setDeadline(Connection& c, std::chrono::milliseconds after) {
    // Raising the serial makes the earlier deadline stale. If serial 4 was pending and 5 is
    // pushed, the timer with 4 later fires without effect.
    timers.push({Clock::now() + after, c.id, ++c.deadlineSerial});
  }
  void clearDeadline(Connection& c) { ++c.deadlineSerial; }

  // Destroys the connection. Functions that may end up here (send, refuse, readable, parse,
  // writeSome) leave their caller with a reference it must not use again.
  void close(Connection& c) {
    epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
    ::close(c.fd);
    // The entry goes with its last connection, so the map holds only addresses that are connected
    // now.
    if (auto found = perAddress.find(c.address); found != perAddress.end() && --found->second <= 0)
      perAddress.erase(found);
    --open;
    connections.erase(c.id);  // c is gone after this
  }

  // Answers with the server's own refusal and closes once it is written.
  void refuse(Connection& c, int status) {
    // Set before send(), which reads it for the "Connection: close" header.
    c.closeAfter = true;
    send(c, status, refusal ? refusal(status) : std::string("{}"));
  }

  void send(Connection& c, int status, const std::string& body) {
    c.out = responseText(status, body, c.closeAfter);
    c.written = 0;
    c.state = State::Writing;
    setDeadline(c, limits.writeTime);
    watch(c, EPOLLOUT);
    // Tries at once, as most sockets can take a small answer; EPOLLOUT covers the rest. This must
    // stay last, because it may close c or start its next request, whose state and deadline would
    // otherwise be overwritten.
    writeSome(c);
  }

  // Takes waiting connections until accept4 has no more to give.
  void acceptAll() {
    for (;;) {
      sockaddr_storage peer{};
      socklen_t size = sizeof peer;
      const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        // An interrupted call or a client that left before being accepted says nothing about the
        // next one in the queue.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: stop taking connections for a moment instead of spinning.
          platform::log::write(platform::log::Level::Warning, "bg-backend: out of file descriptors; pausing accepts");
          pauseAccepting(std::chrono::milliseconds(100));
        }
        return;
      }
      const std::string address = addressOf(peer);
      // Creates the entry with 0 when the address is new; the refusal below removes it again if it
      // is still 0.
      int& fromAddress = perAddress[address];
      if (open.load() >= limits.maxConnections || fromAddress >= limits.connectionsPerAddress) {
        const std::string busy = responseText(503, refusal ? refusal(503) : std::string("{}"), true);
        // One attempt without waiting: a refused client must not hold up the loop, and it never
        // gets a Connection.
        [[maybe_unused]] const ssize_t sent = ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(fd);
        if (fromAddress == 0) perAddress.erase(address);
        continue;
      }
      ++fromAddress;
      ++open;
      const int yes = 1;
      // Sends small answers at once instead of letting TCP hold them back to fill a segment.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      auto connection = std::make_unique<Connection>();
      connection->fd = fd;
      connection->id = nextId++;
      connection->address = address;
      Connection& c = *connection;
      connections.emplace(c.id, std::move(connection));
      watch(c, EPOLLIN, EPOLL_CTL_ADD);
      // A new connection has headerTime to send its first byte; one kept alive gets idleTime
      // instead.
      setDeadline(c, limits.headerTime);
    }
  }

  void pauseAccepting(std::chrono::milliseconds pause) {
    // Already paused: a second call would queue a second re-registration of the same socket.
    if (!accepting) return;
    accepting = false;
    // The waiting connections keep the socket readable, so leaving it registered would wake the
    // loop again at once.
    epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
    calls.push({Clock::now() + pause, nextCallOrder++, [this] {
                  accepting = true;
                  epoll_event event{};
                  event.events = EPOLLIN;
                  event.data.u64 = kListenTag;
                  epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &event);
                }});
  }

  // Reads what the socket holds, then parses it in one go. May close c.
  void readable(Connection& c) {
    char chunk[16 * 1024];
    for (;;) {
      const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, 0);
      if (got > 0) {
        if (!c.requestStarted && c.state == State::Header) {
          c.requestStarted = true;
          setDeadline(c, limits.headerTime);  // from the idle wait to the header's own limit
        }
        c.in.append(chunk, static_cast<std::size_t>(got));
        // Never hold more than one request's worth: the rest waits in the socket.
        if (c.in.size() > limits.maxHeaderBytes + limits.maxBodyBytes) break;
        continue;
      }
      if (got == 0) {  // the peer closed its side
        close(c);
        return;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      close(c);
      return;
    }
    parse(c);
  }

  // Moves through the buffered bytes: the header, then the body, then the handler.
  void parse(Connection& c) {
    if (c.state == State::Header) {
      // The blank line may be split between two reads, so the search goes back 3 bytes. With 100
      // bytes scanned and "\r\n\r" at their end, it resumes at 97 and finds the end once "\n"
      // arrives.
      const std::size_t from = c.scanned > 3 ? c.scanned - 3 : 0;
      const std::size_t end = c.in.find("\r\n\r\n", from);
      if (end == std::string::npos) {
        c.scanned = c.in.size();
        if (c.in.size() > limits.maxHeaderBytes) refuse(c, 431);
        return;
      }
      if (end + 4 > limits.maxHeaderBytes) {
        refuse(c, 431);
        return;
      }
      if (!readHeader(c, std::string_view(c.in).substr(0, end))) return;
      // Includes the blank line. For "GET / HTTP/1.1\r\nHost: a\r\n\r\n" end is 23 and headerEnd
      // 27, where the body would start.
      c.headerEnd = end + 4;
      c.state = State::Body;
      setDeadline(c, limits.bodyTime);
    }
    if (c.state == State::Body) {
      // Too few bytes yet: the next readable() comes back here. A bodyLength of 0 passes at once,
      // so a request without a body goes straight to the handler.
      if (c.in.size() - c.headerEnd < c.bodyLength) return;
      c.request.body = c.in.substr(c.headerEnd, c.bodyLength);
      c.in.erase(0, c.headerEnd + c.bodyLength);  // a pipelined request stays for later
      c.state = State::Working;
      clearDeadline(c);
      watch(c, 0);  // nothing more is read until the answer is out; a hang-up still shows
      // The reply holds the id and the shared mailbox, not the connection or the server, so it can
      // be called from another thread and after either has ended.
      HttpReply reply = [mailbox = mailbox, id = c.id,
                         once = std::make_shared<std::atomic<bool>>(false)](HttpAnswer answer) {
        // Only the first call counts; the atomic exchange decides even when two threads reply
        // together.
        if (once->exchange(true)) return;
        std::lock_guard lock(mailbox->mutex);
        if (mailbox->wakeFd < 0) return;
        mailbox->answers.emplace_back(id, std::move(answer));
        mailbox->wake();
      };
      // Runs on the loop's thread: a handler that blocks stops all connections, so slow work
      // belongs elsewhere, with the reply called from there.
      handler(std::move(c.request), std::move(reply));
    }
  }

  // Reads the request line and the headers; false after refusing the request.
  bool readHeader(Connection& c, std::string_view header) {
    // Clears what the previous request on a kept connection left behind.
    c.request = HttpRequest{};
    c.request.remoteAddress = c.address;
    c.bodyLength = 0;
    const std::size_t lineEnd = header.find("\r\n");
    const std::string_view line = header.substr(0, lineEnd);
    const std::size_t firstSpace = line.find(' ');
    // Without a first space there is no second to look for; npos passes on to the check below.
    const std::size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos) {
      refuse(c, 400);
      return false;
    }
    c.request.method = std::string(line.substr(0, firstSpace));
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
      refuse(c, 400);
      return false;
    }
    // The query is cut off: "/a?b=1" gives "/a". With no question mark, find gives npos and the
    // whole target is kept.
    c.request.path = std::string(target.substr(0, target.find('?')));
    // The version sets the default, 1.1 staying open and 1.0 closing; a Connection header below
    // can change it.
    bool keepAlive = version == "HTTP/1.1";
    bool expectContinue = false;
    std::size_t at = lineEnd == std::string_view::npos ? header.size() : lineEnd + 2;
    while (at < header.size()) {
      std::size_t next = header.find("\r\n", at);
      // The last field has no line end, as parse() cut the text before the blank line.
      if (next == std::string_view::npos) next = header.size();
      const std::string_view field = header.substr(at, next - at);
      at = next + 2;
      const std::size_t colon = field.find(':');
      if (colon == std::string_view::npos) {
        refuse(c, 400);
        return false;
      }
      const std::string_view name = field.substr(0, colon);
      const std::string_view value = trimmed(field.substr(colon + 1));
      if (equalsIgnoringCase(name, "Content-Length")) {
        std::size_t length = 0;
        const auto parsed = std::from_chars(value.data(), value.data() + value.size(), length);
        // The whole value must be a number that fits: "12x", "-1" and an empty value are all
        // refused.
        if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size()) {
          refuse(c, 400);
          return false;
        }
        // Refused from the header alone, before the body is waited for.
        if (length > limits.maxBodyBytes) {
          refuse(c, 413);
          return false;
        }
        c.bodyLength = length;
      } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
        refuse(c, 501);  // bodies come with a length
        return false;
      } else if (equalsIgnoringCase(name, "Authorization")) {
        c.request.authorization = std::string(value);
      } else if (equalsIgnoringCase(name, "Connection")) {
        if (equalsIgnoringCase(value, "close")) keepAlive = false;
        else if (equalsIgnoringCase(value, "keep-alive")) keepAlive = true;
      } else if (equalsIgnoringCase(name, "Expect")) {
        expectContinue = equalsIgnoringCase(value, "100-continue");
      }
    }
    c.closeAfter = !keepAlive;
    // Such a client holds its body back until it gets this interim line. It is sent after all the
    // checks, so a refused request gets its error status instead.
    if (expectContinue && c.bodyLength > 0) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      [[maybe_unused]] const ssize_t sent = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
    }
    return true;
  }

  // Continues at c.written, so it can be called again whenever the socket has room. May close c.
  void writeSome(Connection& c) {
    while (c.written < c.out.size()) {
      const ssize_t sent = ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
      if (sent > 0) {
        c.written += static_cast<std::size_t>(sent);
        continue;
      }
      if (sent < 0 && errno == EINTR) continue;
      // The socket is full; EPOLLOUT brings the loop back here. The deadline from send() is not
      // renewed, so writeTime covers the whole response.
      if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      close(c);
      return;
    }
    if (c.closeAfter) {
      close(c);
      return;
    }
    // Kept alive: the next request, which may already be buffered.
    c.out.clear();
    c.state = State::Header;
    c.scanned = 0;
    // Bytes already buffered mean the next request has begun, so it gets the header's limit
    // instead of the idle one.
    c.requestStarted = !c.in.empty();
    setDeadline(c, c.requestStarted ? limits.headerTime : limits.idleTime);
    watch(c, EPOLLIN);
    // These bytes have left the socket, so epoll will not report them; without this call the
    // request would wait for more input. Calls do not pile up here, since the handler's answers
    // come back through the mailbox.
    if (!c.in.empty()) parse(c);
  }

  void deliver(std::uint64_t id, HttpAnswer answer) {
    auto found = connections.find(id);
    if (found == connections.end() || found->second->state != State::Working) return;  // the client left meanwhile
    send(*found->second, answer.status, answer.body);
  }

  void expire(const Timer& timer) {
    auto found = connections.find(timer.id);
    // The connection has closed or has a newer deadline.
    if (found == connections.end() || found->second->deadlineSerial != timer.serial) return;
    Connection& c = *found->second;
    switch (c.state) {
      case State::Header:
        if (c.requestStarted) refuse(c, 408);
        else close(c);  // an idle connection simply ends
        break;
      case State::Body: refuse(c, 408); break;
      // Part of the response may be out already, so no error status can follow it.
      case State::Writing: close(c); break;
      case State::Working: break;
    }
  }

  // At most one second, less when a timer or call is due sooner.
  int waitMs() const {
    Clock::time_point next = Clock::now() + std::chrono::seconds(1);
    if (!timers.empty()) next = std::min(next, timers.top().at);
    if (!calls.empty()) next = std::min(next, calls.top().at);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    // The cast cuts fractions off, so 1 is added: with 2.7 ms left the wait is 3 ms, not 2
    // followed by a spin of early wake-ups. An overdue time gives a negative number, raised to 0.
    return static_cast<int>(std::clamp<long long>(ms + 1, 0, 1000));
  }

  void takeMail() {
    std::uint64_t count = 0;
    // Resets the eventfd before the mail is taken. In the other order, mail arriving between the
    // two steps would lose its wake and wait for the next round.
    [[maybe_unused]] const ssize_t got = ::read(wakeFd, &count, sizeof count);
    std::vector<std::pair<std::uint64_t, HttpAnswer>> answers;
    std::vector<std::pair<Clock::time_point, std::function<void()>>> newCalls;
    {
      std::lock_guard lock(mailbox->mutex);
      // Only the swap happens under the lock. deliver() can lead to a pipelined request's handler,
      // whose reply may lock the same mutex.
      answers.swap(mailbox->answers);
      newCalls.swap(mailbox->calls);
    }
    for (auto& [at, fn] : newCalls) calls.push({at, nextCallOrder++, std::move(fn)});
    for (auto& entry : answers) deliver(entry.first, std::move(entry.second));
  }

  void runDue() {
    const auto now = Clock::now();
    while (!timers.empty() && timers.top().at <= now) {
      // Copied and popped first, because expire() may push a new deadline into the same queue.
      const Timer timer = timers.top();
      timers.pop();
      expire(timer);
    }
    while (!calls.empty() && calls.top().at <= now) {
      // Taken out before it runs, so the call finds the queue without its own entry.
      std::function<void()> fn = calls.top().fn;
      calls.pop();
      fn();
    }
  }

  void loop() {
    std::vector<epoll_event> events(512);
    while (!stopping.load()) {
      // Gives -1 when interrupted; the loop below then does nothing and due timers still run.
      const int n = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), waitMs());
      for (int i = 0; i < n; ++i) {
        const std::uint64_t tag = events[static_cast<std::size_t>(i)].data.u64;
        const std::uint32_t what = events[static_cast<std::size_t>(i)].events;
        if (tag == kListenTag) {
          acceptAll();
          continue;
        }
        if (tag == kWakeTag) {
          takeMail();
          continue;
        }
        auto found = connections.find(tag);
        // An earlier event of the same batch, such as mail just delivered, may have closed it.
        if (found == connections.end()) continue;
        Connection& c = *found->second;
        if (what & (EPOLLERR | EPOLLHUP)) {
          close(c);
          continue;
        }
        if (c.state == State::Writing && (what & EPOLLOUT)) {
          writeSome(c);
          // writeSome() may have destroyed c, so nothing below may look at it.
          continue;
        }
        if (c.state == State::Header || c.state == State::Body) {
          // A hang-up also goes through recv, which reports the end as 0 bytes.
          if (what & (EPOLLIN | EPOLLRDHUP)) readable(c);
          continue;
        }
        if (what & EPOLLRDHUP) close(c);  // gone while its answer was being made
      }
      runDue();
    }
  }
};

EventHttpServer::EventHttpServer(HttpLimits limits, HttpHandler handler, HttpRefusal refusal)
    : impl_(std::make_unique<Impl>()) {
  impl_->limits = limits;
  impl_->handler = std::move(handler);
  impl_->refusal = std::move(refusal);
  impl_->epollFd = epoll_create1(EPOLL_CLOEXEC);
  impl_->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // Set here, so after() and stop() already reach the mailbox before run() begins.
  impl_->mailbox->wakeFd = impl_->wakeFd;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeTag;
  epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->wakeFd, &event);
}

// run() must have returned, as this tears down what the loop uses.
EventHttpServer::~EventHttpServer() {
  {
    std::lock_guard lock(impl_->mailbox->mutex);
    // Comes before the descriptor is closed: a late reply could otherwise write to an unrelated
    // file that was given the same number.
    impl_->mailbox->wakeFd = -1;  // later replies are dropped
  }
  while (!impl_->connections.empty()) impl_->close(*impl_->connections.begin()->second);
  if (impl_->listenFd >= 0) ::close(impl_->listenFd);
  ::close(impl_->wakeFd);
  ::close(impl_->epollFd);
}

// Returns the port in use, or -1 with the reason.
int EventHttpServer::bind(const std::string& host, int port, std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    if (error) *error = "cannot resolve " + host;
    return -1;
  }
  int fd = -1;
  // A host can resolve to several addresses; the first that can be bound and listened on is taken.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int yes = 1;
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 4096) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) {
    if (error) *error = "cannot listen on " + host + ":" + service + ": " + std::strerror(errno);
    return -1;
  }
  sockaddr_storage bound{};
  socklen_t size = sizeof bound;
  // Asks for the real port, because port 0 lets the system choose one.
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
  const int boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                          : reinterpret_cast<sockaddr_in&>(bound).sin_port);
  impl_->listenFd = fd;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kListenTag;
  epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, fd, &event);
  return boundPort;
}

void EventHttpServer::run() { impl_->loop(); }

void EventHttpServer::stop() {
  // The flag is set before the wake: the other way round, the loop could wake, see false and go
  // back to sleep.
  impl_->stopping = true;
  std::lock_guard lock(impl_->mailbox->mutex);
  impl_->mailbox->wake();
}

// May be called from other threads: fn goes through the mailbox and runs on the loop's thread.
// Once the server has ended it is dropped.
void EventHttpServer::after(std::chrono::milliseconds delay, std::function<void()> fn) {
  std::lock_guard lock(impl_->mailbox->mutex);
  if (impl_->mailbox->wakeFd < 0) return;
  // The delay counts from this call, not from when the loop takes the mail.
  impl_->mailbox->calls.emplace_back(Clock::now() + delay, std::move(fn));
  impl_->mailbox->wake();
}

int EventHttpServer::connections() const { return impl_->open.load(); }

}  // namespace backend
