#pragma once

#include <string>
#include <string_view>

// Password hashes and the random secrets the stand-in hands out (mailed
// codes, game tokens), on OpenSSL's libcrypto.
namespace standin {

struct PasswordHash {
    std::string salt; // hex
    std::string hash; // hex PBKDF2-HMAC-SHA256 of the password with that salt
};

// A fresh random salt and the hash of the password with it.
PasswordHash hashPassword(std::string_view password);
// Compares in constant time.
bool checkPassword(const PasswordHash& stored, std::string_view password);

// Random text from the operating system's generator: `length` decimal
// digits, or letters and digits.
std::string randomDigits(std::size_t length);
std::string randomAlphanumeric(std::size_t length);

} // namespace standin
