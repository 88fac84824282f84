#pragma once
// Ed25519 keys and signatures (libsodium crypto_sign_detached): the
// backend's ticket key, kept in its data folder, and the relay's public key
// that match reports are checked with.
#include <filesystem>
#include <string>
#include <string_view>

namespace backend {

struct SigningKey {
  std::string secret;  // crypto_sign_SECRETKEYBYTES raw bytes
  std::string publicKey;  // crypto_sign_PUBLICKEYBYTES raw bytes
};

// Reads the key from folder/"ticket-signing.key" (hex, owner-only), or makes
// one and writes it there with its public half in "ticket-public.key".
bool loadOrCreateSigningKey(const std::filesystem::path& folder, SigningKey& key, std::string* error);
SigningKey newSigningKey();

// The raw signature of message.
std::string sign(const SigningKey& key, std::string_view message);
// True when signature is publicKey's over message.
bool verifySignature(std::string_view publicKey, std::string_view message, std::string_view signature);

// Base64 with the URL-safe alphabet and no padding, and back.
std::string toBase64Url(std::string_view bytes);
bool fromBase64Url(std::string_view text, std::string& bytes);

}  // namespace backend
