/*
 * Turns passwords into salted PBKDF2 hashes and draws random codes, both fed by randomBytes.
 * Hashing and checking share derive, which takes the salt as the hex text kept in PasswordHash, so
 * a stored pair is checked without converting it back. A failing OpenSSL call surfaces as
 * std::runtime_error, while a stored record of the wrong shape just fails the check.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace standin {

namespace {

// PasswordHash does not record this count, so hashes made with another value stop matching.
constexpr int kIterations = 4096; // enough for a stand-in, quick under sanitizers
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string toHex(const unsigned char* bytes, std::size_t size) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::vector<unsigned char> randomBytes(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1)
        throw std::runtime_error("no random bytes from the system");
    return bytes;
}

std::string derive(std::string_view password, const std::string& saltHex) {
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()),
                          static_cast<int>(saltHex.size()), kIterations, EVP_sha256(), sizeof out,
                          out) != 1)
        throw std::runtime_error("password hash failed");
    return toHex(out, sizeof out);
}

// Uniform choice from an alphabet by rejection, so no symbol is favoured.
std::string randomFrom(std::string_view alphabet, std::size_t length) {
    // Largest multiple of the alphabet's size within 256: for ten digits 250, so bytes 250 to 255
    // are dropped instead of favouring 0 to 5. The alphabet must have 1 to 256 symbols; with more,
    // the limit is 0 and the loop never ends.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string out;
    while (out.size() < length) {
        for (unsigned char b : randomBytes(length)) {
            if (b < limit && out.size() < length)
                out += alphabet[b % alphabet.size()];
        }
    }
    return out;
}

} // namespace

PasswordHash hashPassword(std::string_view password) {
    PasswordHash result;
    const std::vector<unsigned char> salt = randomBytes(kSaltBytes);
    result.salt = toHex(salt.data(), salt.size());
    result.hash = derive(password, result.salt);
    return result;
}

bool checkPassword(const PasswordHash& stored, std::string_view password) {
    // The candidate has 64 characters, so this length check keeps the comparison below inside the
    // stored hash.
    if (stored.salt.empty() || stored.hash.size() != kHashBytes * 2)
        return false;
    const std::string candidate = derive(password, stored.salt);
    return CRYPTO_memcmp(candidate.data(), stored.hash.data(), candidate.size()) == 0;
}

std::string randomDigits(std::size_t length) {
    return randomFrom("0123456789", length);
}

std::string randomAlphanumeric(std::size_t length) {
    return randomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

} // namespace standin
