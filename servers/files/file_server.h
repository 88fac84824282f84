#pragma once
// bg-files: a static file server on loopback. GET only, no folder listings,
// nothing outside the root folder and nothing reached through a symbolic link.
#include <httplib.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace files_server {

struct Options {
  std::string root;                // the folder served
  std::string host = "127.0.0.1";  // a loopback address only
  int port = 0;                    // 0: any free port (printed at start)
  bool exitWithParent = false;     // stop when the program that started it ends
  int delayMs = 0;                 // each answer held back this long (interruption tests)
  std::string logPath;             // request log: one line per answer; empty for none
};

extern const char* const kUsage;

// Reads the arguments; false with a reason on a bad one. help is set for --help.
bool parseOptions(int argc, char** argv, Options& options, bool& help, std::string& error);

// True for the loopback addresses the server may listen on.
bool isLoopbackHost(const std::string& host);

// A served file's bytes and media type.
struct ServedFile {
  std::string body;
  std::string contentType;
};

// Reads the file at the request path (already URL-decoded) below the open
// root folder rootFd: every part is opened without following links, "." and
// ".." and empty parts are refused, only regular files are served. Nothing
// when the path does not name such a file.
std::optional<ServedFile> readBelowRoot(int rootFd, const std::string& path);

// The media type for a file name, by its extension.
std::string contentTypeFor(const std::string& name);

// One line of the request log: "METHOD PATH STATUS BYTES" (the path as asked, query included).
std::string requestLogLine(const httplib::Request& request, const httplib::Response& response);

// The HTTP server for the open root folder (GET and HEAD answer; other
// methods 405). Every answer waits delayMs first; each answer is logged to
// log (appended and flushed line by line) when it is not null. The folder
// and the log stay open as long as the server.
std::unique_ptr<httplib::Server> makeFileServer(int rootFd, int delayMs = 0, std::FILE* log = nullptr);

}  // namespace files_server
