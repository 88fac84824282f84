/*
 * Converts Ed25519 keys to hex and back and keeps a pair in two one-line files, one for each key.
 * loadOrCreateKeyPair() accepts existing files only if both can be read, decode to full length and
 * match, and generates a pair only when neither exists. Failures come back as an empty optional,
 * with the cause in reason if the caller passed one.
 */
#include "platform/tickets/key_files.h"

#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::tickets {
namespace {

template <size_t N>
std::string hexOf(const std::array<uint8_t, N>& bytes) {
  // sodium_bin2hex also writes a terminating zero: 32 bytes need 65 characters, and pop_back
  // leaves the 64 digits.
  std::string text(N * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes.data(), N);
  text.pop_back();
  return text;
}

template <size_t N>
std::optional<std::array<uint8_t, N>> bytesOf(const std::string& hex) {
  std::array<uint8_t, N> bytes{};
  size_t length = 0;
  const char* end = nullptr;
  // Text with too many digits fails in the decoder; too few decode but miss the length, as 62
  // digits give 31 bytes where 32 are needed.
  if (sodium_hex2bin(bytes.data(), N, hex.data(), hex.size(), nullptr, &length, &end) != 0 || length != N)
    return std::nullopt;
  return bytes;
}

// Reads the first line only and drops trailing spaces and the carriage return of a Windows line
// ending. An empty file gives an empty string, which bytesOf() then refuses.
std::optional<std::string> readTrimmed(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string text;
  std::getline(in, text);
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

bool writeFile(const std::filesystem::path& path, const std::string& text, bool ownerOnly) {
  // Written under a temporary name and renamed, so a failed write leaves the file at path as it
  // was.
  const auto temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    if (!out) return false;
    // Comes before the text, while the file is still empty; the rename keeps the mode.
    if (ownerOnly) ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
    out << text << '\n';
    // Flushed explicitly so that a write error is seen here, before the rename.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

std::optional<KeyPair> fail(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string toHex(const PublicKey& key) { return hexOf(key); }

std::optional<PublicKey> publicKeyFromHex(const std::string& hex) { return bytesOf<kPublicKeyBytes>(hex); }

std::optional<PublicKey> readPublicKey(const std::string& path, std::string* reason) {
  auto text = readTrimmed(path);
  auto key = text ? publicKeyFromHex(*text) : std::nullopt;
  if (!key && reason) *reason = "no public key in " + path;
  return key;
}

std::optional<KeyPair> loadOrCreateKeyPair(const std::string& folder, const std::string& name, std::string* reason) {
  namespace fs = std::filesystem;
  const fs::path publicPath = fs::path(folder) / (name + ".pub");
  const fs::path secretPath = fs::path(folder) / (name + ".key");
  std::error_code error;
  const bool havePublic = fs::exists(publicPath, error), haveSecret = fs::exists(secretPath, error);
  // One file alone is enough to come in here, so a remaining half is reported and never
  // overwritten by a new pair.
  if (havePublic || haveSecret) {
    auto publicText = readTrimmed(publicPath);
    auto secretText = readTrimmed(secretPath);
    if (!publicText || !secretText) return fail(reason, "the key files in " + folder + " are incomplete");
    auto publicKey = publicKeyFromHex(*publicText);
    auto secretKey = bytesOf<kSecretKeyBytes>(*secretText);
    if (!publicKey || !secretKey) return fail(reason, "the key files in " + folder + " do not hold keys");
    PublicKey derived{};
    // libsodium's Ed25519 secret key contains its public key, so a .pub file from another pair is
    // noticed.
    crypto_sign_ed25519_sk_to_pk(derived.data(), secretKey->data());
    if (derived != *publicKey) return fail(reason, "the key files in " + folder + " do not belong together");
    return KeyPair{*publicKey, *secretKey};
  }
  fs::create_directories(folder, error);
  if (error) return fail(reason, "the folder " + folder + " cannot be made: " + error.message());
  KeyPair keys = KeyPair::generate();
  // The secret key goes first; if that fails, no public file is written.
  if (!writeFile(secretPath, hexOf(keys.secretKey), true) || !writeFile(publicPath, hexOf(keys.publicKey), false))
    return fail(reason, "the key files cannot be written in " + folder);
  return keys;
}

}  // namespace platform::tickets
