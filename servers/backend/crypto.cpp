/*
 * Wraps libsodium for hex texts, random tokens and ids, and password hashes. Raw bytes pass
 * through toHex() on their way out, so callers handle plain text, while the Argon2id functions use
 * libsodium's own encoded form.
 */
#include "servers/backend/crypto.h"

#include <sodium.h>

namespace backend {

bool initialiseCrypto() { return sodium_init() >= 0; }

std::string toHex(std::string_view bytes) {
  // One byte more than the digits, because sodium_bin2hex also writes a terminating zero: 2 bytes
  // need 5, and pop_back leaves 4.
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  hex.pop_back();
  return hex;
}

bool fromHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.assign(hex.size() / 2, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(), hex.size(), nullptr,
                     &length, &end) != 0)
    return false;
  // Decoding stops at the first character that is no hex digit and still reports success when an
  // end pointer is given. "12zz" gives length 1 instead of 2 and is refused here.
  return length == bytes.size() && end == hex.data() + hex.size();
}

std::string newToken() {
  std::string bytes(32, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return toHex(bytes);
}

std::string newId() {
  std::string bytes(8, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  std::string hex = toHex(bytes);
  for (char& c : hex)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return hex;
}

// No salt goes in, so equal secrets give equal texts, which can be compared directly.
std::string hashForStorage(std::string_view secret) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  return toHex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// An unknown name returns false and leaves cost as it was.
bool parsePasswordCost(std::string_view name, PasswordCost& cost) {
  if (name == "test") cost = PasswordCost::Test;
  else if (name == "interactive") cost = PasswordCost::Interactive;
  else if (name == "moderate") cost = PasswordCost::Moderate;
  else return false;
  return true;
}

std::string hashPassword(std::string_view password, PasswordCost cost) {
  unsigned long long passes = crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;  // 2
  std::size_t memory = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;         // 64 MiB
  if (cost == PasswordCost::Moderate) {
    passes = crypto_pwhash_argon2id_OPSLIMIT_MODERATE;  // 3
    memory = crypto_pwhash_argon2id_MEMLIMIT_MODERATE;  // 256 MiB
  } else if (cost == PasswordCost::Test) {
    passes = 1;
    memory = 8u << 20;
  }
  char encoded[crypto_pwhash_argon2id_STRBYTES];
  // Each call draws a new salt, so hashing one password twice gives different texts; compare with
  // verifyPassword().
  if (crypto_pwhash_argon2id_str(encoded, password.data(), password.size(), passes, memory) != 0) return {};
  return encoded;
}

bool verifyPassword(std::string_view password, const std::string& encoded) {
  if (encoded.empty()) return false;
  // Cost and salt are read from the encoded text, so hashes made with another PasswordCost still
  // verify.
  return crypto_pwhash_argon2id_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

}  // namespace backend
