#include "servers/backend/signing.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "servers/backend/crypto.h"

namespace backend {

SigningKey newSigningKey() {
  SigningKey key;
  key.secret.assign(crypto_sign_SECRETKEYBYTES, '\0');
  key.publicKey.assign(crypto_sign_PUBLICKEYBYTES, '\0');
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(key.publicKey.data()),
                      reinterpret_cast<unsigned char*>(key.secret.data()));
  return key;
}

bool loadOrCreateSigningKey(const std::filesystem::path& folder, SigningKey& key, std::string* error) {
  const auto secretFile = folder / "ticket-signing.key";
  const auto publicFile = folder / "ticket-public.key";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::ifstream in(secretFile);
  if (in) {
    std::string hex;
    in >> hex;
    std::string secret;
    if (!fromHex(hex, secret) || secret.size() != crypto_sign_SECRETKEYBYTES) {
      if (error) *error = "the ticket key file " + secretFile.string() + " is damaged";
      return false;
    }
    key.secret = secret;
    key.publicKey.assign(crypto_sign_PUBLICKEYBYTES, '\0');
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(key.publicKey.data()),
                                 reinterpret_cast<const unsigned char*>(key.secret.data()));
  } else {
    key = newSigningKey();
    const auto temporary = secretFile.string() + ".new";
    {
      const mode_t previous = ::umask(077);
      std::ofstream out(temporary, std::ios::trunc);
      out << toHex(key.secret) << "\n";
      out.close();
      ::umask(previous);
      if (!out) {
        if (error) *error = "cannot write " + temporary;
        return false;
      }
    }
    std::filesystem::rename(temporary, secretFile, ignored);
  }
  std::ofstream(publicFile, std::ios::trunc) << toHex(key.publicKey) << "\n";
  return true;
}

std::string sign(const SigningKey& key, std::string_view message) {
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       reinterpret_cast<const unsigned char*>(key.secret.data()));
  return signature;
}

bool verifySignature(std::string_view publicKey, std::string_view message, std::string_view signature) {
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
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool fromBase64Url(std::string_view text, std::string& bytes) {
  bytes.assign(text.size(), '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != text.data() + text.size())
    return false;
  bytes.resize(length);
  return true;
}

}  // namespace backend
