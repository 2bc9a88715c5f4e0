#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Downloader.h"
#include "core/UpdateKeys.h"
#include "core/UpdateManifest.h"

// Brings the installed data modules and assets up to the newest version the update server
// lists, one package at a time in manifest order, before the game's modules are loaded. A run is
// a state machine; its client hears the outcome through custom events without data and is asked
// through "REQUEST_UPDATE_CONFIRM" before anything is downloaded. The manifest must carry a good
// signature under the public key (a setting, built in by default) and lists the size and SHA-256
// of every package; a package is checked before it is unpacked and goes live all or nothing
// (UpdateInstall). Update files are data and are never run.
//
//   auto& m = UpdateManager::get_instance();
//   m.init(base_url, base_url, writable_dir);
//   m.start_update_ex();   // later "UPDATE_SUCCEEDED" or "UPDATE_FAILED"
class UpdateManager {
public:
    enum TaskState { RUNNING = 0, COMPLETED = 1 };
    enum ResultCode {
        NO_RESULT = 0,
        CURRENT_VERSION_INVALID = 1,
        CURRENT_VERSION_UP_TO_DATE = 2,
        CURRENT_VERSION_EXPIRED = 3,
        RETRIEVE_VERSION_MANIFEST_INVALID = 4,
        RETRIEVE_VERSION_FAILED = 5,
        RETRIEVE_VERSION_SUCCEEDED = 6,
        RETRIEVE_UPDATE_NO_VALID_VERSION = 7,
        RETRIEVE_UPDATE_FILE_INVALID = 8,
        RETRIEVE_UPDATE_DECOMPRESS_FAILED = 9,
        RETRIEVE_UPDATE_DOWNLOAD_SUCCEEDED = 10,
        RETRIEVE_UPDATE_DOWNLOAD_FAILED = 11,
        UPDATE_SUCCEEDED = 12,
    };
    struct TaskInfo {
        TaskState task_state = RUNNING;
        int task_progress = 0;  // 0 to 100
        ResultCode task_result_code = NO_RESULT;
    };
    using Task = std::shared_ptr<TaskInfo>;

    // Custom events sent.
    static constexpr const char* kRequestUpdateConfirm = "REQUEST_UPDATE_CONFIRM";
    static constexpr const char* kUpdateSucceeded = "UPDATE_SUCCEEDED";
    static constexpr const char* kUpdateFailed = "UPDATE_FAILED";
    static constexpr const char* kDownloadManifestProgress = "DOWNLOAD_MANIFEST_PROGRESS";
    static constexpr const char* kDownloadUpdateProgress = "DOWNLOAD_UPDATE_PROGRESS";
    // Custom events heard while a confirmation is pending.
    static constexpr const char* kUpdateConfirmed = "UPDATE_CONFIRMED";
    static constexpr const char* kUpdateCanceled = "UPDATE_CANCELED";

    // Seconds between the run's checks of its manifest and update tasks, and of the package loop.
    static constexpr double kStateCheckInterval = 0.016;
    static constexpr double kPackageCheckInterval = 0.1;
    // Default bound of the bytes one package may unpack to (a zip bomb stops there).
    static constexpr std::uint64_t kMaxUnpackedBytes = 256ull << 20;

    static UpdateManager& get_instance();
    UpdateManager();
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    // The settings of the next run; each URL ends with "/", storage_path (the writable directory)
    // with a separator.
    void init(const std::string& manifest_url, const std::string& file_url, const std::string& storage_path);
    // The key manifests are checked against; the built-in one until set.
    void set_public_key(const UpdateKeys::PublicKey& key) { key_ = key; }
    void set_max_unpacked_bytes(std::uint64_t bytes) { max_unpacked_ = bytes; }

    // Starts a new run and returns at once; the previous run is discarded (its checks stop, its
    // downloads are dropped and its late reports ignored). Ends with exactly one of
    // "UPDATE_SUCCEEDED" and "UPDATE_FAILED".
    void start_update_ex();

    // The version files, read anew each time along the program-file order: the writable
    // directory's "res/", its "src/", the directory itself, then the packaged program files. The
    // manifest counts only when its signature holds; the temp version is that of the package
    // being installed (in the staging folder).
    std::optional<UpdateManifest> get_version_manifest() const;
    std::optional<std::string> get_current_version() const;
    std::optional<std::string> get_temp_version() const;
    // Puts the staged package live with its temp version as the current version.
    bool change_current_version();
    ResultCode compare_version() const;
    std::optional<std::string> get_next_version() const;

    // The task steps and the package loop; only a run calls them.
    void download_version_manifest(const Task& task);
    void download_update_file(const Task& task);
    void decompress_update_file(const Task& task);
    void start_update(const Task& update_task);

    // The current run's state ("idle" before any), and the progress of the task it waits on.
    std::string run_state() const;
    int run_progress() const;

private:
    struct Run;
    std::string version_file_path(const std::string& name) const;
    std::string storage() const;
    std::string task_id(const char* name) const;
    bool current(int run) const { return run_ && run == run_number_; }
    void build_machine(Run& run);
    // Every state check while task runs sends progress_event; once it completes, "yes" when its
    // result is success, else "no".
    void watch(Run& run, const Task& task, const char* key, ResultCode success, const char* progress_event);
    void retire_run();

    std::string manifest_url_, file_url_, storage_path_;
    UpdateKeys::PublicKey key_;
    std::uint64_t max_unpacked_ = kMaxUnpackedBytes;
    Downloader downloader_;
    std::unique_ptr<Run> run_;
    std::vector<std::unique_ptr<Run>> retired_;
    int run_number_ = 0;  // task ids carry it ("check_version#3"), so a discarded run's reports miss
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
