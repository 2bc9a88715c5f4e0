/*
 * Wraps libsodium for signing and checking text and for hashing files, with hex at the edges and
 * fixed-size byte arrays inside. The functions that sign, verify, generate or hash call ready
 * first, so callers need no set-up step. Malformed hex and unreadable files come back as an empty
 * result or false, while a library that cannot start throws.
 */
#include "core/UpdateKeys.h"

#include <sodium.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The release key's public half; its secret half is kept with the release, never in the tree.
constexpr const char* kBuiltInPublicKey = "045983891ad55b7d952d471c39480e1885afb02e22cd52e24551959f3920d495";

template <std::size_t N>
std::optional<std::array<unsigned char, N>> from_hex(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(first, last - first + 1);
    // The length is settled before decoding, so out can neither overflow nor be left partly
    // filled: for N = 32 exactly 64 digits pass, and 63 or 65 do not.
    if (digits.size() != 2 * N) return std::nullopt;
    std::array<unsigned char, N> out{};
    std::size_t written = 0;
    // A character that is not hex stops the decoding early, so 64 characters with one "g" among
    // them are refused.
    if (sodium_hex2bin(out.data(), N, digits.data(), digits.size(), nullptr, &written, nullptr) != 0 || written != N)
        return std::nullopt;
    return out;
}

}  // namespace

void UpdateKeys::ready() {
    // sodium_init returns 1 when it has already run, so repeated calls are fine and only a
    // negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

UpdateKeys::PublicKey UpdateKeys::built_in_public_key() {
    // Decoded once, and the result is not tested: the constant must stay 64 hex digits.
    static const PublicKey key = *public_key_from_hex(kBuiltInPublicKey);
    return key;
}

UpdateKeys::Pair UpdateKeys::generate() {
    ready();
    Pair pair;
    crypto_sign_keypair(pair.public_key.data(), pair.secret.data());
    return pair;
}

std::string UpdateKeys::sign(const std::string& text, const SecretKey& secret) {
    ready();
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         secret.data());
    return to_hex(sig, sizeof sig);
}

bool UpdateKeys::verify(const std::string& text, const std::string& signature_hex, const PublicKey& key) {
    ready();
    auto sig = from_hex<crypto_sign_BYTES>(signature_hex);
    // A malformed signature ends at the first test; libsodium returns 0 for a match.
    return sig && crypto_sign_verify_detached(sig->data(), reinterpret_cast<const unsigned char*>(text.data()),
                                              text.size(), key.data()) == 0;
}

std::optional<std::string> UpdateKeys::sha256_of_file(const std::string& path) {
    ready();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    // Read in pieces of 65536 bytes, so memory use does not grow with the package.
    std::vector<unsigned char> chunk(1 << 16);
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) crypto_hash_sha256_update(&state, chunk.data(), n);
    // fread returns 0 both at the end and on an error; without this test a partial read would
    // yield a digest.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return to_hex(digest, sizeof digest);
}

std::string UpdateKeys::to_hex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex also writes a closing NUL: 32 bytes need 65 characters, and pop_back leaves
    // the 64 digits.
    std::string out(2 * size + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

std::optional<UpdateKeys::PublicKey> UpdateKeys::public_key_from_hex(const std::string& text) {
    return from_hex<crypto_sign_PUBLICKEYBYTES>(text);
}

std::optional<UpdateKeys::SecretKey> UpdateKeys::secret_key_from_hex(const std::string& text) {
    return from_hex<crypto_sign_SECRETKEYBYTES>(text);
}
