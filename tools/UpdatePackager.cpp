/*
 * Builds a zip from a folder of game files and records it, with its size and SHA-256, in a signed
 * manifest beside it. Packing runs in one direction: names and contents are checked while the
 * files are read into a map, the map becomes the zip, and the zip is then hashed from disk for the
 * manifest. No state is kept between calls; what carries over is the key pair and the update
 * folder itself. Failures are reported through the return value, with the reason in an optional
 * string.
 */
#include "UpdatePackager.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <system_error>

#include "core/Decompressor.h"
#include "core/UpdateInstall.h"
#include "core/UpdateManifest.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// The constant false lets a caller report and leave in one statement; why may be null.
bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// An empty dir stays empty, so the path remains relative to the working directory instead of
// becoming "/"; "out" gives "out/".
std::string slash(const std::string& dir) { return dir.empty() || dir.back() == '/' ? dir : dir + "/"; }

}  // namespace

bool UpdatePackager::keygen(const std::string& dir, std::string* why) {
    // Every game built with the public key trusts that pair alone: a new one would lock them out
    // of every later update, and the old secret would be gone.
    for (const char* name : {"update.key", "update.pub"}) {
        std::error_code ec;
        const std::string path = slash(dir) + name;
        // The link itself is examined, so a dangling link counts as existing. A status that cannot
        // be determined is not not_found either, and also refuses.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found)
            return fail(why, path + " exists; a key pair is never replaced");
    }
    if (!FileUtils::create_directories(dir)) return fail(why, "cannot create " + dir);
    auto pair = UpdateKeys::generate();
    const std::string key = slash(dir) + "update.key";
    // Owner-only from its first byte on.
    const mode_t mask = ::umask(077);
    // The umask belongs to the whole process, so it is restored before the result is even checked,
    // and the public key is written under the ordinary mask.
    const bool written = FileUtils::write_file_atomic(key, UpdateKeys::to_hex(pair.secret.data(), pair.secret.size()) + "\n");
    ::umask(mask);
    if (!written) return fail(why, "cannot write " + key);
    FileUtils::remove_file(key + ".bak");
    const std::string pub = slash(dir) + "update.pub";
    if (!FileUtils::write_file_atomic(pub, UpdateKeys::to_hex(pair.public_key.data(), pair.public_key.size()) + "\n"))
        return fail(why, "cannot write " + pub);
    return true;
}

std::optional<UpdateKeys::SecretKey> UpdatePackager::read_secret(const std::string& path, std::string* why) {
    auto text = FileUtils::read_file(path);
    // An unreadable file and malformed hex both end as nullopt with the same message.
    auto key = text ? UpdateKeys::secret_key_from_hex(*text) : std::nullopt;
    if (!key) fail(why, "no secret key in " + path);
    return key;
}

UpdateKeys::PublicKey UpdatePackager::public_of(const UpdateKeys::SecretKey& secret) {
    UpdateKeys::PublicKey key;
    std::copy(secret.begin() + 32, secret.end(), key.begin());  // an Ed25519 secret key ends with its public half
    return key;
}

bool UpdatePackager::write_zip(const std::string& path, const std::map<std::string, std::string>& entries,
                               std::string* why) {
    // Building beside the target keeps the rename within one folder, so a failed build leaves an
    // earlier package at path untouched.
    const std::string tmp = path + ".tmp";
    FileUtils::remove_file(tmp);
    int error = 0;
    zip_t* zip = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return fail(why, "cannot create " + tmp);
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the bytes owned by the map, and libzip reads them only in zip_close,
        // so entries must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!src || zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // The archive takes over the source only when adding succeeds; after a failure it is
            // still ours to free.
            if (src) zip_source_free(src);
            zip_discard(zip);
            return fail(why, "cannot add " + name);
        }
    }
    if (zip_close(zip) != 0) {
        // A failed zip_close leaves the archive open, so it must still be discarded.
        zip_discard(zip);
        return fail(why, "cannot write " + tmp);
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return ec ? fail(why, "cannot write " + path) : true;
}

bool UpdatePackager::list_package(const UpdateKeys::SecretKey& secret, const std::string& updates,
                                  const std::string& version, const std::string& installed, std::string* why) {
    const std::string zip = slash(updates) + version + ".zip";
    auto digest = UpdateKeys::sha256_of_file(zip);
    std::error_code ec;
    const auto size = fs::file_size(zip, ec);
    if (!digest || ec) return fail(why, "cannot read " + zip);
    const std::string manifest_path = slash(updates) + UpdateInstall::kManifestFile;
    std::vector<UpdateManifest::Entry> entries;
    if (FileUtils::is_file(manifest_path)) {
        auto text = FileUtils::read_file(manifest_path);
        std::string reason;
        auto manifest = text ? UpdateManifest::read(*text, public_of(secret), &reason) : std::nullopt;
        // A manifest that does not verify stops the listing, so its entries are never signed again
        // under this key.
        if (!manifest) return fail(why, manifest_path + " is not signed by this key: " + reason);
        entries = manifest->entries();
    } else {
        // Installed matters only when there is no manifest yet. With installed 1.1.0 and version
        // 1.2.0 the list becomes 1.1.0, 1.2.0; if both are equal, only the package's entry is
        // written.
        if (!UpdateManifest::valid_version(installed)) return fail(why, "no valid installed version to start the manifest");
        if (installed != version) entries.push_back({installed, 0, ""});
    }
    UpdateManifest::Entry entry{version, size, *digest};
    auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.version == version; });
    // Repacking 1.2.0 in 1.1.0, 1.2.0, 1.3.0 changes its size and digest but keeps it in the
    // middle.
    if (at != entries.end()) *at = entry;
    else entries.push_back(entry);
    if (!FileUtils::write_file_atomic(manifest_path, UpdateManifest::write(entries, secret)))
        return fail(why, "cannot write " + manifest_path);
    FileUtils::remove_file(manifest_path + ".bak");
    return true;
}

bool UpdatePackager::pack(const UpdateKeys::SecretKey& secret, const std::string& version, const std::string& files,
                          const std::string& updates, const std::string& installed, std::string* why) {
    if (!UpdateManifest::valid_version(version)) return fail(why, "bad version \"" + version + "\"");
    std::map<std::string, std::string> entries;
    for (const char* top : {"src", "res"}) {
        const fs::path root = fs::path(files) / top;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        // A listing error also ends this loop, which is why ec is tested again after it.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            // This must precede the regular-file test, which follows links and would accept one
            // pointing to a file.
            if (it->is_symlink(ec)) return fail(why, "a link in the files: " + it->path().string());
            if (!it->is_regular_file(ec)) continue;
            // Names are relative to files, not root, so they keep their "src/" or "res/" prefix.
            const std::string name = fs::relative(it->path(), files, ec).generic_string();
            // What every game would refuse to install is refused here, before anything is listed.
            if (!Decompressor::entry_allowed(name)) return fail(why, name + ": a name the game refuses in a package");
            auto bytes = FileUtils::read_file(it->path().string());
            if (!bytes) return fail(why, "cannot read " + it->path().string());
            std::string unread;
            if (!UpdateInstall::data_file_reads(name, *bytes, &unread)) return fail(why, unread);
            entries[name] = std::move(*bytes);
        }
        if (ec) return fail(why, "cannot list " + root.string());
    }
    // Tested before the version file is added, since after that the map is never empty.
    if (entries.empty()) return fail(why, "no files under " + files + "/src or /res");
    entries[UpdateInstall::kTempVersionFile] = UpdateInstall::version_file_text(version);
    if (!FileUtils::create_directories(updates)) return fail(why, "cannot create " + updates);
    // The zip must be in place before listing, which hashes it; if writing fails, the manifest is
    // left alone.
    return write_zip(slash(updates) + version + ".zip", entries, why) && list_package(secret, updates, version, installed, why);
}
