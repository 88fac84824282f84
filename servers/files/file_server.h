#pragma once
// bg-files: a static file server on loopback. GET only, no folder listings,
// nothing outside the root folder and nothing reached through a symbolic link.
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

namespace files_server {

struct Options {
  std::string root;                // the folder served
  std::string host = "127.0.0.1";  // a loopback address only
  int port = 0;                    // 0: any free port (printed at start)
  bool exitWithParent = false;     // stop when the program that started it ends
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

// The HTTP server for the open root folder (GET and HEAD answer; other
// methods 405). The folder stays open as long as the server.
std::unique_ptr<httplib::Server> makeFileServer(int rootFd);

}  // namespace files_server
