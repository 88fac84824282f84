/*
 * Turns the command line into ServerOptions in two stages. The walk over the arguments stores each
 * value once it passes its range check; then the settings that depend on several options or on
 * outside data are completed: the PostgreSQL string from the environment, the relay key from its
 * file, the ticket key folder and the worker count. Any failure returns false, and the checks made
 * here after the walk set the reason themselves.
 */
#include "servers/backend/server_options.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "servers/backend/crypto.h"
#include "servers/command_line.h"

namespace backend {

// The defaults in this text are typed by hand, apart from the member initialisers that set them,
// such as 8470 for the port; change both together.
const char* const kServerUsage =
    "usage: bg-backend [options]\n"
    "  --port P                 TCP port on the host (default 8470; 0 picks a free one)\n"
    "  --host H                 address to listen on (default 127.0.0.1)\n"
    "  --data DIR               data folder: SQLite file, ticket keys by default (default ./backend-data)\n"
    "  --ticket-keys DIR        folder of the relay ticket key pair ticket_signing.pub and .key (made when missing)\n"
    "  --database sqlite|postgres   storage engine (default sqlite)\n"
    "  --postgres CONNINFO      libpq connection string for --database postgres (or $BG_BACKEND_POSTGRES)\n"
    "  --relay-key FILE         the relay's Ed25519 public key (hex) that match reports are checked with\n"
    "  --workers N              threads running the operations (default 32)\n"
    "  --max-connections N      open connections at once, idle and long-polls included (default 20000)\n"
    "  --connections-per-address N   open connections from one address (default 256)\n"
    "  --max-polls N            push long-polls parked at once (default 20000)\n"
    "  --password-cost test|interactive|moderate   Argon2id cost (default interactive)\n"
    "  --session-seconds N      session lifetime (default 86400)\n"
    "  --ticket-seconds N       relay ticket lifetime (default 600)\n"
    "  --login-failures N       failed logins per account in 15 minutes (default 10; 5x per address)\n"
    "  --push-per-minute N      push messages one sender may send per minute (default 20)\n"
    "  --push-per-recipient N   push messages one player may get per minute from all senders (default 20)\n"
    "  --accounts-per-address N new accounts one address may make in 10 minutes (default 20)\n"
    "  --event-batches-per-minute N   usage-event batches one account may send per minute (default 30)\n"
    "  --exit-with-parent       stop when the program that started this one ends\n"
    "  --help                   this text\n";

namespace {}  // namespace

// walkOptions gets exitWithParent and help by reference, so those two flags have no branch in the
// callback. The callback returns true for an option it has stored. Options may already hold some
// of the arguments when this returns false, so a caller should not use them then.
bool parseServerOptions(int argc, char** argv, ServerOptions& options, bool& help, std::string& error) {
  const bool walked = servers::walkOptions(
      argc, argv, options.exitWithParent, help, error, [&](const std::string& arg, const std::string& value) {
        // Filled by parseNumber in the branch whose name matches. A value out of range makes that
        // condition false, no later branch has the same name, and the chain ends in return false:
        // --port 70000 is refused just like an unknown option. The upper limits also keep the
        // casts to int from overflowing.
        long n = 0;
        if (arg == "--port" && servers::parseNumber(value, 0, 65535, n)) options.port = static_cast<int>(n);
        else if (arg == "--host") options.host = value;
        else if (arg == "--data") options.dataFolder = value;
        else if (arg == "--database" && (value == "sqlite" || value == "postgres")) options.database = value;
        else if (arg == "--postgres") options.postgres = value;
        else if (arg == "--relay-key") options.relayKeyFile = value;
        else if (arg == "--ticket-keys") options.ticketKeyFolder = value;
        else if (arg == "--workers" && servers::parseNumber(value, 2, 1024, n)) options.workers = static_cast<int>(n);
        else if (arg == "--max-connections" && servers::parseNumber(value, 1, 1000000, n))
          options.http.limits.maxConnections = static_cast<int>(n);
        else if (arg == "--connections-per-address" && servers::parseNumber(value, 1, 1000000, n))
          options.http.limits.connectionsPerAddress = static_cast<int>(n);
        else if (arg == "--max-polls" && servers::parseNumber(value, 1, 1000000, n))
          options.service.maxWaitingPolls = static_cast<int>(n);
        else if (arg == "--password-cost" && parsePasswordCost(value, options.service.passwordCost)) {
        } else if (arg == "--session-seconds" && servers::parseNumber(value, 1, 365L * 86400, n))
          options.service.sessionSeconds = n;
        else if (arg == "--ticket-seconds" && servers::parseNumber(value, 1, 86400, n))
          options.service.ticketSeconds = n;
        else if (arg == "--login-failures" && servers::parseNumber(value, 1, 100000, n)) {
          options.service.loginFailuresPerAccount = static_cast<int>(n);
          // One option sets both limits: --login-failures 10 allows 10 per account and 50 per
          // address. The largest value, 100000, gives 500000, which still fits an int.
          options.service.loginFailuresPerAddress = static_cast<int>(n * 5);
        } else if (arg == "--push-per-minute" && servers::parseNumber(value, 1, 100000, n))
          options.service.pushPerMinute = static_cast<int>(n);
        else if (arg == "--push-per-recipient" && servers::parseNumber(value, 1, 100000, n))
          options.service.pushPerRecipient = static_cast<int>(n);
        else if (arg == "--accounts-per-address" && servers::parseNumber(value, 1, 1000000, n))
          options.service.accountsPerAddress = static_cast<int>(n);
        else if (arg == "--event-batches-per-minute" && servers::parseNumber(value, 1, 100000, n))
          options.service.eventBatchesPerMinute = static_cast<int>(n);
        else return false;
        // Reached by every branch that took its option, including the empty one for the password
        // cost, where the parsing call in the condition has been handed the field to fill.
        return true;
      });
  // Help skips the checks below, so --help works even when the other settings are incomplete.
  if (!walked || help) return walked;
  // From the environment, the connection string (and any password in it)
  // stays out of the process list.
  if (const char* fromEnvironment = std::getenv("BG_BACKEND_POSTGRES"); options.postgres.empty() && fromEnvironment)
    options.postgres = fromEnvironment;
  // Must follow the environment lookup, so that the variable alone satisfies it; a string given
  // with --postgres wins over the variable.
  if (options.database == "postgres" && options.postgres.empty()) {
    error = "--database postgres needs --postgres CONNINFO (or BG_BACKEND_POSTGRES)";
    return false;
  }
  if (!options.relayKeyFile.empty()) {
    std::ifstream in(options.relayKeyFile);
    std::string hex;
    in >> hex;
    // Reads the first word only, so a line break after the key does no harm. A missing or empty
    // file fails the stream; 32 raw bytes mean 64 hex digits. Without --relay-key this block is
    // skipped and the key stays empty.
    if (!in || !fromHex(hex, options.service.relayPublicKey) || options.service.relayPublicKey.size() != 32) {
      error = "cannot read the relay key from " + options.relayKeyFile;
      return false;
    }
  }
  // Done after the walk so that the order of options does not matter: --data alone moves the
  // ticket keys along with it, wherever it stands.
  if (options.ticketKeyFolder.empty()) options.ticketKeyFolder = options.dataFolder;
  // The HTTP layer has its own worker count; without this copy --workers 64 would size the
  // database connections in main but leave the pool at its default of 32.
  options.http.workers = options.workers;
  return true;
}

}  // namespace backend
