/*
 * Builds an HTTP server that answers GET with regular files below one open folder. parseOptions
 * turns the arguments into Options; makeFileServer then takes the open folder, the delay and the
 * log and registers the handlers. A GET passes the optional delay, then readBelowRoot opens the
 * path part by part, and contentTypeFor picks the type from the last part. The optional logger
 * writes its line through requestLogLine.
 */
#include "servers/files/file_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "servers/command_line.h"

namespace files_server {

const char* const kUsage =
    "usage: bg-files --root DIR [options]\n"
    "  --root DIR           the folder served (required)\n"
    "  --port P             TCP port (default 0: a free one, printed at start)\n"
    "  --host H             loopback address to listen on: 127.0.0.1 (default) or ::1\n"
    "  --delay-ms N         hold every answer back N milliseconds (0 to 600000; default 0)\n"
    "  --log FILE           append one line per answer: METHOD PATH STATUS BYTES\n"
    "  --exit-with-parent   stop when the program that started this one ends\n"
    "  --help               this text\n";

namespace {

// Files larger than this are not served (the server holds a file in memory).
constexpr off_t kMostBytes = 16 * 1024 * 1024;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  explicit Descriptor(int value) : fd(value) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor number twice, perhaps after another open had reused it.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

}  // namespace

bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "::1" || host == "localhost"; }

bool parseOptions(int argc, char** argv, Options& options, bool& help, std::string& error) {
  const bool walked = servers::walkOptions(argc, argv, options.exitWithParent, help, error,
                                           [&](const std::string& arg, const std::string& value) {
                                             long n = 0;
                                             // A value that fails its test matches no later branch
                                             // either and ends at return false: "--port 70000" is
                                             // reported by walkOptions as "bad option --port
                                             // 70000".
                                             if (arg == "--port" && servers::parseNumber(value, 0, 65535, n))
                                               options.port = static_cast<int>(n);
                                             else if (arg == "--root" && !value.empty()) options.root = value;
                                             else if (arg == "--delay-ms" && servers::parseNumber(value, 0, 600000, n))
                                               options.delayMs = static_cast<int>(n);
                                             else if (arg == "--log" && !value.empty()) options.logPath = value;
                                             else if (arg == "--host" && isLoopbackHost(value)) options.host = value;
                                             else return false;
                                             return true;
                                           });
  // Help returns before the root check, so --help works without --root.
  if (!walked || help) return walked;
  if (options.root.empty()) {
    error = "--root DIR is required";
    return false;
  }
  return true;
}

// Only the text after the last dot counts, and case matters: "a.b.json" is JSON, while "A.PNG"
// gets the general binary type.
std::string contentTypeFor(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (extension == "json") return "application/json";
  if (extension == "png") return "image/png";
  if (extension == "html" || extension == "htm") return "text/html; charset=utf-8";
  if (extension == "txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// For "/a/b.png" it opens a relative to the root, then b.png relative to a. "/", "/a/" and "/a//b"
// each produce an empty part and give nothing. A NUL is refused at the start because c_str() would
// end the name there.
std::optional<ServedFile> readBelowRoot(int rootFd, const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return std::nullopt;
  // Walks the parts one by one from the root, each opened without following a link.
  int current = rootFd;
  std::optional<Descriptor> held;
  std::size_t at = 1;
  for (;;) {
    const std::size_t slash = path.find('/', at);
    const std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return std::nullopt;
    const bool last = slash == std::string::npos;
    // O_NOFOLLOW guards only the final component of a path, which is why each part gets its own
    // openat. O_DIRECTORY makes the inner parts folders, and O_NONBLOCK keeps the open of a FIFO
    // from waiting for a writer.
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
    Descriptor next(::openat(current, part.c_str(), flags));
    if (next.fd < 0) return std::nullopt;
    if (last) {
      struct stat info {};
      // Asks the open descriptor, not the path, so the file checked is the file read even if the
      // name is replaced meanwhile. The size limit comes before the buffer is allocated.
      if (::fstat(next.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMostBytes) return std::nullopt;
      ServedFile file;
      file.contentType = contentTypeFor(part);
      file.body.resize(static_cast<std::size_t>(info.st_size));
      std::size_t done = 0;
      while (done < file.body.size()) {
        const ssize_t n = ::read(next.fd, file.body.data() + done, file.body.size() - done);
        // read may return fewer bytes than asked, hence the loop. An end before the expected size
        // means the file shrank, and nothing is served rather than a body padded with zeros.
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
      }
      return file;
    }
    // Replacing held closes the previous folder, which is no longer needed now that next is open.
    // Setting next.fd to -1 hands ownership over; otherwise its destructor would close the folder
    // the next round opens from. rootFd is never put in held, so it stays open for later requests.
    held.emplace(next.fd);
    next.fd = -1;
    current = held->fd;
    at = slash + 1;
  }
}

std::string requestLogLine(const httplib::Request& request, const httplib::Response& response) {
  std::string target = request.target.empty() ? request.path : request.target;
  for (char& c : target)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';  // one line per answer, whatever was asked
  return request.method + " " + target + " " + std::to_string(response.status) + " " +
         std::to_string(response.body.size());
}

std::unique_ptr<httplib::Server> makeFileServer(int rootFd, int delayMs, std::FILE* log) {
  auto server = std::make_unique<httplib::Server>();
  if (delayMs > 0) {
    // Runs before routing, so refused methods and 404 answers are delayed too; Unhandled lets the
    // request go on to its handler.
    server->set_pre_routing_handler([delayMs](const httplib::Request&, httplib::Response&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      return httplib::Server::HandlerResponse::Unhandled;
    });
  }
  if (log != nullptr) {
    // Requests are answered on several threads, so the lock keeps each line and its flush
    // together. The mutex is shared because the logger outlives this function and must be
    // copyable.
    auto written = std::make_shared<std::mutex>();
    server->set_logger([log, written](const httplib::Request& request, const httplib::Response& response) {
      const std::string line = requestLogLine(request, response) + "\n";
      const std::lock_guard<std::mutex> lock(*written);
      std::fputs(line.c_str(), log);
      std::fflush(log);
    });
  }
  // httplib sends HEAD requests to the Get handlers as well, which is why the Allow header below
  // names both.
  server->Get(".*", [rootFd](const httplib::Request& request, httplib::Response& response) {
    auto file = readBelowRoot(rootFd, request.path);
    // Missing files, folders, links and oversized files all give the same 404, so the answer does
    // not tell which it was.
    if (!file) {
      response.status = 404;
      response.set_content("not found\n", "text/plain");
      return;
    }
    response.set_header("Cache-Control", "no-cache");
    response.set_content(std::move(file->body), file->contentType.c_str());
  });
  const auto refuse = [](const httplib::Request&, httplib::Response& response) {
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
    response.set_content("method not allowed\n", "text/plain");
  };
  server->Post(".*", refuse);
  server->Put(".*", refuse);
  server->Patch(".*", refuse);
  server->Delete(".*", refuse);
  server->Options(".*", refuse);
  return server;
}

}  // namespace files_server
