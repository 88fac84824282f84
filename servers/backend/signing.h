#pragma once
// Ed25519 signature checks (libsodium crypto_sign_verify_detached) of what
// the relay signs, such as its match reports, and the unpadded base64url
// text their signatures travel in.
#include <string>
#include <string_view>

namespace backend {

// True when signature is publicKey's over message (raw bytes, any wrong size false).
bool verifySignature(std::string_view publicKey, std::string_view message, std::string_view signature);

// Base64 with the URL-safe alphabet and no padding, and back.
std::string toBase64Url(std::string_view bytes);
bool fromBase64Url(std::string_view text, std::string& bytes);

}  // namespace backend
