#pragma once
// Secrets of the backend: random tokens, their stored hashes, password
// hashing with Argon2id and hex texts. Call initialiseCrypto() once first.
#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

// False when libsodium cannot start (no entropy source).
bool initialiseCrypto();

// Lower-case hexadecimal of the bytes, and back (false on a malformed text).
std::string toHex(std::string_view bytes);
bool fromHex(std::string_view hex, std::string& bytes);

// A fresh secret of 256 random bits as 64 hex characters.
std::string newToken();
// A fresh identifier of 64 random bits as 16 upper-case hex characters.
std::string newId();
// SHA-256 of a text as hex: how tokens and device ids are stored.
std::string hashForStorage(std::string_view secret);

// Argon2id cost (libsodium crypto_pwhash). Interactive is libsodium's
// OPSLIMIT_INTERACTIVE (2 passes) with MEMLIMIT_INTERACTIVE (64 MiB);
// moderate is 3 passes over 256 MiB; test is 1 pass over 8 MiB, for test
// servers only.
enum class PasswordCost { Test, Interactive, Moderate };
bool parsePasswordCost(std::string_view name, PasswordCost& cost);

// The encoded Argon2id hash (algorithm, parameters, salt and digest in one
// text); empty when memory ran out.
std::string hashPassword(std::string_view password, PasswordCost cost);
bool verifyPassword(std::string_view password, const std::string& encoded);

}  // namespace backend
