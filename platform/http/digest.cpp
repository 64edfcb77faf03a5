/*
 * Hashes the input in one OpenSSL call and spells the digest out as text, two hexadecimal digits
 * per byte.
 */
#include "platform/http/digest.h"

#include <openssl/evp.h>

namespace platform::http {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: byte 0xBA gives 11, written b, then 10, written a.
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 15];
    }
    return text;
}

}  // namespace platform::http
