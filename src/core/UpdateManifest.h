#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/UpdateKeys.h"

// The update server's list of versions, oldest first, each with the size and SHA-256 of its
// package, signed with the release key. The file is the JSON record
// {"manifest": TEXT, "signature": HEX}, TEXT being the JSON {"versions": [{"version": V,
// "size": N, "sha256": HEX}, ...]}: the signature covers the very bytes that are read. An entry
// without size and digest has no package (the version a fresh install ships with).
//
//   auto m = UpdateManifest::read(text, key);   // nothing unless signed, well formed and small
//   std::string text = UpdateManifest::write(entries, secret);
class UpdateManifest {
public:
    struct Entry {
        std::string version;
        std::uint64_t size = 0;
        std::string sha256;  // lowercase hex; empty: no package
        bool has_package() const { return !sha256.empty(); }
    };

    // A manifest file longer than this is refused unread.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    // Versions become file names and URLs: only [A-Za-z0-9._-], at most 64, never "..".
    static bool valid_version(const std::string& version);

    // The manifest in text when its signature holds under key and every entry is well formed
    // (valid versions, none twice, a size with every digest); otherwise nothing, with why.
    static std::optional<UpdateManifest> read(const std::string& text, const UpdateKeys::PublicKey& key,
                                              std::string* why = nullptr);
    static std::string write(const std::vector<Entry>& entries, const UpdateKeys::SecretKey& secret);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> versions() const;
    // The entry of that version; the pointer lives as long as this manifest.
    const Entry* find(const std::string& version) const;

private:
    std::vector<Entry> entries_;
};
