#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Puts a verified hot-update package live, all or nothing. The package is unpacked into the
// staging folder and its temp version checked there; on commit a marker naming that version is
// written, the files are moved into place one rename each, "current_version" is written, then
// the marker and the staging folder go. A start that finds the marker finishes the move before
// anything is looked up (finish_pending), so a kill at any point leaves the old version whole, or
// the new one whole from the next start on. Every path is inside storage (the writable directory).
class UpdateInstall {
public:
    // The version files, in the writable directory, on the update server and in a package.
    static constexpr const char* kCurrentVersionFile = "current_version.dat";
    static constexpr const char* kTempVersionFile = "temp_version.dat";
    static constexpr const char* kManifestFile = "version_manifest.json";
    // The marker of an install under way and the folder a package is unpacked into.
    static constexpr const char* kMarkerFile = "update_install.dat";
    static constexpr const char* kStagingFolder = "update_staging/";

    static bool is_version_file(const std::string& name);
    // The version a version file holds (the string form of the table-file writer), read as data;
    // nothing when it is absent, unreadable, not of that form or not a valid version.
    static std::optional<std::string> read_version_file(const std::string& path);
    static std::string version_file_text(const std::string& version);
    // Writes version as storage's current version, atomically.
    static bool write_current_version(const std::string& storage, const std::string& version);

    // Whether a package file of that name holds what the game reads there: a ".json" file is
    // JSON (every table, layout and map is), and the new-player defaults make a sound profile
    // (GameKernel::defaults_fault). A broken one would otherwise stop every later start,
    // the start scene's own layout included, before an update check could bring a mended file.
    static bool data_file_reads(const std::string& name, const std::string& bytes, std::string* why);
    // Unpacks zip into a fresh staging folder and checks each file with data_file_reads; on
    // failure the folder is removed, why says what.
    static bool stage(const std::string& storage, const std::string& zip, std::uint64_t max_bytes, std::string* why);
    // The temp version of what is staged.
    static std::optional<std::string> staged_version(const std::string& storage);
    // Moves the staged files live and records version as current; false when a step failed (a
    // marker left behind is finished at the next start).
    static bool commit(const std::string& storage, const std::string& version);
    static void discard(const std::string& storage);

    // Finishes an install a stop cut short, or removes a staging folder that never went live.
    // Call at start, before anything is looked up in storage.
    static void finish_pending(const std::string& storage);

private:
    // From the marker on: moves, records the version, removes the marker and the staging folder.
    static bool finish(const std::string& storage, const std::string& version);
    static bool move_staged(const std::string& storage);
};
