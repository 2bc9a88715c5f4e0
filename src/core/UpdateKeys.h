#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The Ed25519 keys that sign the hot update's manifest, and the SHA-256 of its packages, through
// libsodium. Keys travel as hex text: the public key 64 digits, the secret key 128.
//
//   auto pair = UpdateKeys::generate();
//   std::string sig = UpdateKeys::sign(text, pair.secret);
//   bool ok = UpdateKeys::verify(text, sig, pair.public_key);
class UpdateKeys {
public:
    using PublicKey = std::array<unsigned char, 32>;
    using SecretKey = std::array<unsigned char, 64>;
    struct Pair {
        PublicKey public_key;
        SecretKey secret;
    };

    // The public key the game checks manifests against unless a setting replaces it.
    static PublicKey built_in_public_key();

    static Pair generate();
    // Hex of the detached signature of text.
    static std::string sign(const std::string& text, const SecretKey& secret);
    // True only for a well-formed hex signature that matches text under key.
    static bool verify(const std::string& text, const std::string& signature_hex, const PublicKey& key);

    // Lowercase hex of the SHA-256 of the file's bytes; nothing when it cannot be read.
    static std::optional<std::string> sha256_of_file(const std::string& path);

    static std::string to_hex(const unsigned char* data, std::size_t size);
    // Exactly that many bytes of hex, surrounding whitespace ignored; nothing otherwise.
    static std::optional<PublicKey> public_key_from_hex(const std::string& text);
    static std::optional<SecretKey> secret_key_from_hex(const std::string& text);

private:
    // Makes libsodium ready; throws when it cannot start (nothing can be checked then).
    static void ready();
};
