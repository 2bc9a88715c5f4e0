#pragma once
#include <map>
#include <optional>
#include <string>

#include "core/UpdateKeys.h"

// Makes hot-update packages and keeps the signed manifest of an update folder: what
// tools/make_update runs, and what the tests and the kill tool make their packages with.
//
//   UpdatePackager::keygen("/tmp/keys", &why);
//   UpdatePackager::pack(secret, "1.2.0", files_folder, updates_folder, "1.1.0", &why);
class UpdatePackager {
public:
    // Writes DIR/update.key (owner-only) and DIR/update.pub as hex text; refused, writing nothing,
    // where either is already there.
    static bool keygen(const std::string& dir, std::string* why);
    static std::optional<UpdateKeys::SecretKey> read_secret(const std::string& path, std::string* why);
    static UpdateKeys::PublicKey public_of(const UpdateKeys::SecretKey& secret);

    // Zips the files under FOLDER/src and FOLDER/res with the temp-version file as version V into
    // UPDATES/V.zip and lists V last in UPDATES' manifest (in place when already listed). An
    // empty folder's manifest starts with installed, the version the package ships with.
    static bool pack(const UpdateKeys::SecretKey& secret, const std::string& version, const std::string& files,
                     const std::string& updates, const std::string& installed, std::string* why);

    // A zip of exactly these entries (name -> bytes), for packages made by hand.
    static bool write_zip(const std::string& path, const std::map<std::string, std::string>& entries, std::string* why);
    // Lists version's package (its file in updates) in the manifest, appended or replaced.
    static bool list_package(const UpdateKeys::SecretKey& secret, const std::string& updates, const std::string& version,
                             const std::string& installed, std::string* why);
};
