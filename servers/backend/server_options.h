#pragma once
// The command line of bg-backend.
#include <string>

#include "servers/backend/http_api.h"
#include "servers/backend/service.h"

namespace backend {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8470;  // 0: any free port (printed at start)
  std::string dataFolder = "backend-data";
  std::string database = "sqlite";  // or "postgres"
  std::string postgres;             // libpq connection string
  std::string relayKeyFile;         // hex Ed25519 public key of the relay
  std::string ticketKeyFolder;      // the ticket key pair's folder; empty: the data folder
  int workers = 32;
  bool exitWithParent = false;  // stop when the program that started it ends
  ServiceConfig service;
  HttpOptions http;  // its workers follow `workers`
};

extern const char* const kServerUsage;

// Reads the arguments; false with a reason on a bad one. help is set for --help.
bool parseServerOptions(int argc, char** argv, ServerOptions& options, bool& help, std::string& error);

}  // namespace backend
