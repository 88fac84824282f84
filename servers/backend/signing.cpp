/*
 * Wraps libsodium's signature check and base64 conversion so that callers pass raw bytes in
 * strings and get false for bad input.
 */
#include "servers/backend/signing.h"

#include <sodium.h>

#include <cstring>

namespace backend {

bool verifySignature(std::string_view publicKey, std::string_view message, std::string_view signature) {
  // libsodium reads a fixed number of bytes from both pointers, so a shorter key or signature
  // would be read past its end.
  if (publicKey.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                     reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

std::string toBase64Url(std::string_view bytes) {
  const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  // The length from libsodium includes a closing zero, which is cut here: 3 bytes need 5
  // characters, and 4 remain.
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool fromBase64Url(std::string_view text, std::string& bytes) {
  bytes.assign(text.size(), '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // With end given, decoding stops without an error at the first character outside the alphabet,
  // so end must be compared to know that the whole text was read.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != text.data() + text.size())
    return false;
  bytes.resize(length);
  return true;
}

}  // namespace backend
