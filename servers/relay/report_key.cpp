/*
 * Loads an Ed25519 key pair from the first line of a hex text file, refusing a file with any
 * permission bit set for group or others, and derives the public half from the secret one.
 */
#include "servers/relay/report_key.h"

#include <sodium.h>
#include <sys/stat.h>

#include <fstream>

namespace relay_server {

std::optional<platform::tickets::KeyPair> ReadReportKey(const std::string& path, std::string* reason) {
  auto fail = [&](std::string why) -> std::optional<platform::tickets::KeyPair> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return fail("no report key in " + path);
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return fail("the report key " + path + " may be read by others than its owner (chmod 600 it)");
  std::ifstream in(path);
  std::string hex;
  std::getline(in, hex);
  while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.pop_back();
  platform::tickets::KeyPair keys;
  size_t length = 0;
  const char* end = nullptr;
  // The line must decode whole and fill the key exactly: 126 digits give 63 bytes and fail the
  // length test, and a stray letter such as "x" stops the decoder early, so end falls short of the
  // line's end.
  if (!in ||
      sodium_hex2bin(keys.secretKey.data(), keys.secretKey.size(), hex.data(), hex.size(), nullptr, &length, &end) !=
          0 ||
      length != keys.secretKey.size() || end != hex.data() + hex.size())
    return fail("no report key in " + path);
  crypto_sign_ed25519_sk_to_pk(keys.publicKey.data(), keys.secretKey.data());
  return keys;
}

}  // namespace relay_server
