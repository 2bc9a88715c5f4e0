/*
 * Unpacks an update package beside the live files, checks it, and moves it into place so that an
 * interrupted move can be resumed. The path is stage, then staged_version, then commit, which
 * writes the marker and enters finish. All state is on disk: the marker, the staging folder and
 * the current version file, so finish_pending can pick up in a new process with nothing but the
 * storage path. Before the marker a failure throws the staging away; after it, the work only goes
 * forward.
 */
#include "core/UpdateInstall.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/JavaUtils.h"
#include "GameEx/Foundations/Utils/TableFileReader.h"
#include "core/Decompressor.h"
#include "core/GameKernel.h"
#include "core/UpdateManifest.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// Far above one version text in the string form; a larger file is not a version file.
constexpr std::size_t kMaxVersionFileBytes = 4096;

// A rename is an entry in its directory, so it is the directory that has to be synced for the move
// to outlast a power cut. This is best effort: a folder that cannot be opened is skipped.
void sync_directory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool UpdateInstall::is_version_file(const std::string& name) {
    return name == kCurrentVersionFile || name == kTempVersionFile || name == kManifestFile || name == kMarkerFile;
}

std::optional<std::string> UpdateInstall::read_version_file(const std::string& path) {
    std::error_code ec;
    // An absent file ends here through ec, and an oversized one before any of it is loaded.
    auto size = fs::file_size(path, ec);
    if (ec || size > kMaxVersionFileBytes) return std::nullopt;
    auto text = FileUtils::read_file(path);
    if (!text) return std::nullopt;
    auto read = TableFileReader::read(*text);
    if (!read || !read.value->is_string()) return std::nullopt;
    std::string version = read.value->as_string();
    if (!UpdateManifest::valid_version(version)) return std::nullopt;
    return version;
}

std::string UpdateInstall::version_file_text(const std::string& version) {
    return FileManipulator::getInstance().formatStringToString(version);
}

bool UpdateInstall::write_current_version(const std::string& storage, const std::string& version) {
    return FileUtils::write_file_atomic(storage + kCurrentVersionFile, version_file_text(version));
}

bool UpdateInstall::data_file_reads(const std::string& name, const std::string& bytes, std::string* why) {
    // Other kinds of file pass unread; their content is not judged here.
    if (fs::path(name).extension() != ".json") return true;
    std::string error;
    auto parsed = engine::parse_json(bytes, &error);
    if (!parsed) {
        if (why) *why = name + " is not JSON: " + error;
        return false;
    }
    // Live, defaults that make no sound profile would stop every later start.
    if (name == GameKernel::kDefaultsPackageFile) error = GameKernel::defaults_fault(*parsed);
    if (error.empty()) return true;
    if (why) *why = name + ": " + error;
    return false;
}

namespace {

bool staged_files_read(const std::string& staging, std::string* why) {
    std::error_code ec;
    // A failed increment also ends the loop, so ec is looked at again afterwards to tell a broken
    // listing from a finished one.
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = fs::relative(it->path(), staging, ec).generic_string();
        auto bytes = FileUtils::read_file(it->path().string());
        if (!bytes) {
            if (why) *why = "cannot read the staged " + name;
            return false;
        }
        if (!UpdateInstall::data_file_reads(name, *bytes, why)) return false;
    }
    if (ec && why) *why = "cannot list the staging folder";
    return !ec;
}

}  // namespace

bool UpdateInstall::stage(const std::string& storage, const std::string& zip, std::uint64_t max_bytes,
                          std::string* why) {
    const std::string staging = storage + kStagingFolder;
    // Leftovers of an earlier package would otherwise be listed and moved live along with this
    // one.
    FileUtils::remove_directory(staging);
    if (Decompressor::get_instance().decompress(zip, staging, max_bytes, why) && staged_files_read(staging, why))
        return true;
    FileUtils::remove_directory(staging);
    return false;
}

std::optional<std::string> UpdateInstall::staged_version(const std::string& storage) {
    return read_version_file(storage + kStagingFolder + kTempVersionFile);
}

bool UpdateInstall::move_staged(const std::string& storage) {
    const fs::path staging = storage + kStagingFolder;
    // The names are collected first because the renames below empty the very tree being walked.
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), staging, ec));
    // The temp version stays behind: it tells a later start what the marker's staging holds.
    std::erase(files, fs::path(kTempVersionFile));
    if (ec) return false;
    std::set<std::string> folders;
    for (const fs::path& rel : files) {
        const fs::path to = fs::path(storage) / rel;
        folders.insert(to.parent_path().string());
        // The result is not looked at: if the folder is not there, the rename into it fails and
        // reports it.
        fs::create_directories(to.parent_path(), ec);
        // Staging lies below storage, so a rename replaces the old file in one step without
        // copying. A file moved by an earlier, interrupted pass has left staging, so a repeated
        // pass lists and moves only the rest.
        if (::rename((staging / rel).c_str(), to.c_str()) != 0) {
            JavaUtils::log(Decompressor::kLogTag, "cannot move " + rel.string() + " into place");
            FileUtils::forget_missing();  // the files moved so far are live
            return false;
        }
    }
    // The moves reach the disk before the new version is recorded (the files were synced staged).
    for (const auto& folder : folders) sync_directory(folder);
    // The new files may stand where lookups found nothing before.
    FileUtils::forget_missing();
    return true;
}

bool UpdateInstall::commit(const std::string& storage, const std::string& version) {
    // The marker is the point of no return. Until it is written no live file has changed, so
    // dropping the staging folder undoes the whole install.
    if (!FileUtils::write_file_atomic(storage + kMarkerFile, version_file_text(version))) {
        discard(storage);
        return false;
    }
    return finish(storage, version);
}

bool UpdateInstall::finish(const std::string& storage, const std::string& version) {
    // The version is recorded only after every move has succeeded. On failure the marker and
    // staging stay, which is what finish_pending needs to try again.
    if (!move_staged(storage) || !write_current_version(storage, version)) return false;
    // The marker goes first: a stop between these two lines leaves a staging folder alone, which
    // the next start simply discards.
    FileUtils::remove_file(storage + kMarkerFile);
    FileUtils::remove_directory(storage + kStagingFolder);
    return true;
}

void UpdateInstall::discard(const std::string& storage) { FileUtils::remove_directory(storage + kStagingFolder); }

void UpdateInstall::finish_pending(const std::string& storage) {
    const std::string marker = storage + kMarkerFile;
    if (FileUtils::is_file(marker)) {
        auto version = read_version_file(marker);
        // Both must name the same version; otherwise the staged files are not those the marker was
        // written for.
        if (version && staged_version(storage) == version) {
            JavaUtils::log(Decompressor::kLogTag, "finishing the install of " + *version);
            if (!finish(storage, *version)) JavaUtils::log(Decompressor::kLogTag, "install of " + *version + " not finished");
            // Returns even when finish failed, since falling through would delete the files still
            // waiting to be moved.
            return;
        }
        JavaUtils::log(Decompressor::kLogTag, "install marker without its staged package, dropped");
        FileUtils::remove_file(marker);
    }
    if (FileUtils::is_directory(storage + kStagingFolder)) discard(storage);
}
