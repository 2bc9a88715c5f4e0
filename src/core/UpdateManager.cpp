/*
 * Drives an update run from fetching the manifest to installing each missing package, as a state
 * machine whose steps are timed by the scheduler. start_update_ex builds a Run and fires "start";
 * a download state hands a shared Task to the downloader's callbacks, and watch polls that Task
 * and turns its result into the next event. Versions and manifest are read from disk whenever they
 * are needed, so each decision follows what is installed at that moment. Callbacks compare their
 * run number with the current one, which makes those of a replaced run do nothing.
 */
#include "core/UpdateManager.h"

#include <cmath>
#include <filesystem>

#include "GameEx/Foundations/StateMachine.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/Utils/JavaUtils.h"
#include "core/Decompressor.h"
#include "core/UpdateInstall.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Director;
using engine::FileUtils;

namespace {

void log_line(const std::string& text) { JavaUtils::log(Decompressor::kLogTag, text); }

void send(const char* event) { Director::instance().event_dispatcher().dispatch_custom(event); }

// Ends a task for whoever polls it: the pollers read the result code once they see COMPLETED.
void complete(const UpdateManager::Task& task, int progress, UpdateManager::ResultCode code) {
    task->task_state = UpdateManager::COMPLETED;
    task->task_progress = progress;
    task->task_result_code = code;
}

void restart(const UpdateManager::Task& task) {
    task->task_state = UpdateManager::RUNNING;
    task->task_progress = 0;
    task->task_result_code = UpdateManager::NO_RESULT;
}

// Stays 0 until a positive expected size is known.
int percent(double expected, double received) {
    // Written as negations so that a NaN also gives 0. With 3 of 8 bytes received the ratio is
    // 0.375 and the result 37; more bytes than expected stay at 100.
    if (!(expected > 0) || !(received > 0)) return 0;
    return static_cast<int>(std::floor(std::min(received / expected, 1.0) * 100));
}

}  // namespace

// What belongs to one run. Its address is the scheduler target of the run's timers and is held by
// the machine's closures, so a Run lives on the heap and must not move.
struct UpdateManager::Run {
    StateMachine machine;
    Task manifest_task, update_task;
    engine::EventRouter::ListenerId confirmed = 0, canceled = 0;
};

// Never destroyed: it lives as long as the process, and so do its downloads, which the platform's
// HTTP client (itself a static) would otherwise be asked to drop after it has gone.
UpdateManager& UpdateManager::get_instance() {
    static UpdateManager* instance = new UpdateManager;
    return *instance;
}

UpdateManager::UpdateManager() : key_(UpdateKeys::built_in_public_key()) {}

UpdateManager::~UpdateManager() {
    *alive_ = false;
    // With the flag already false, retire_run posts no clean-up that would reach this object after
    // its end; the retired runs go with the member list.
    retire_run();
}

void UpdateManager::init(const std::string& manifest_url, const std::string& file_url, const std::string& storage_path) {
    manifest_url_ = manifest_url;
    file_url_ = file_url;
    storage_path_ = storage_path;
}

std::string UpdateManager::storage() const {
    return storage_path_.empty() ? FileUtils::instance().writable_dir() : storage_path_;
}

// The number keeps ids of successive runs apart: the manifest download of run 3 is
// "check_version#3", so cancelling it cannot hit the one of run 4.
std::string UpdateManager::task_id(const char* name) const { return std::string(name) + "#" + std::to_string(run_number_); }

// The first match wins, and storage comes before the program's own paths, so a downloaded version
// file hides the one shipped with the game. Empty when there is none.
std::string UpdateManager::version_file_path(const std::string& name) const {
    const std::string dir = storage();
    for (const std::string& folder : {dir + "res/", dir + "src/", dir})
        if (FileUtils::is_file(folder + name)) return folder + name;
    for (const std::string& folder : FileUtils::instance().program_paths())
        if (FileUtils::is_file(folder + name)) return folder + name;
    return "";
}

std::optional<UpdateManifest> UpdateManager::get_version_manifest() const {
    const std::string path = version_file_path(UpdateInstall::kManifestFile);
    std::error_code ec;
    // The order matters: file_size fills ec, which is tested after it. The limit is applied before
    // the file is loaded.
    if (path.empty() || std::filesystem::file_size(path, ec) > UpdateManifest::kMaxBytes || ec) return std::nullopt;
    auto text = FileUtils::read_file(path);
    if (!text) return std::nullopt;
    std::string why;
    // The stored copy is checked against the key at every read, not only when it was downloaded.
    auto manifest = UpdateManifest::read(*text, key_, &why);
    if (!manifest) log_line("Stored version manifest refused: " + why);
    return manifest;
}

std::optional<std::string> UpdateManager::get_current_version() const {
    const std::string path = version_file_path(UpdateInstall::kCurrentVersionFile);
    return path.empty() ? std::nullopt : UpdateInstall::read_version_file(path);
}

std::optional<std::string> UpdateManager::get_temp_version() const { return UpdateInstall::staged_version(storage()); }

bool UpdateManager::change_current_version() {
    auto temp = get_temp_version();
    return temp && UpdateInstall::commit(storage(), *temp);
}

// Goes by the position in the manifest's list, not by comparing version numbers. With A, B and C
// listed, an installed B is expired, C is up to date, and a version not in the list is invalid.
UpdateManager::ResultCode UpdateManager::compare_version() const {
    auto manifest = get_version_manifest();
    auto current = get_current_version();
    if (!manifest || !current) return CURRENT_VERSION_INVALID;
    const auto versions = manifest->versions();
    for (std::size_t i = 0; i < versions.size(); ++i)
        if (versions[i] == *current) return i + 1 == versions.size() ? CURRENT_VERSION_UP_TO_DATE : CURRENT_VERSION_EXPIRED;
    return CURRENT_VERSION_INVALID;
}

// The entry after the installed one, so updates go one step at a time: with A, B and C listed, A
// leads to B even though C exists. The last entry has no successor, and an unlisted version is
// given the first entry; within a run start_update has already stopped on that case.
std::optional<std::string> UpdateManager::get_next_version() const {
    auto manifest = get_version_manifest();
    auto current = get_current_version();
    if (!manifest || !current) return std::nullopt;
    const auto versions = manifest->versions();
    for (std::size_t i = 0; i < versions.size(); ++i)
        if (versions[i] == *current) return i + 1 < versions.size() ? std::optional(versions[i + 1]) : std::nullopt;
    return versions.front();
}

void UpdateManager::download_version_manifest(const Task& task) {
    restart(task);
    const int run = run_number_;
    // accept works from its own copy of the key and uses nothing of the manager.
    const UpdateKeys::PublicKey key = key_;
    Downloader::Task d;
    d.url = manifest_url_ + UpdateInstall::kManifestFile;
    d.storage_path = storage() + UpdateInstall::kManifestFile;
    d.task_id = task_id("check_version");
    d.max_bytes = UpdateManifest::kMaxBytes;
    // Checked before it replaces the stored copy, so a bad download leaves that copy in use.
    d.accept = [key](const std::string& part) {
        auto text = FileUtils::read_file(part);
        std::string why;
        if (text && UpdateManifest::read(*text, key, &why)) return true;
        log_line("Version manifest refused: " + (text ? why : "unreadable"));
        return false;
    };
    d.on_progress = [this, run, task](double expected, double received, const std::string&) {
        if (current(run)) task->task_progress = percent(expected, received);
    };
    d.on_success = [this, run, task](const std::string&) {
        if (!current(run)) return;
        // Read again through the usual lookup, because that is the copy the following states will
        // use.
        complete(task, task->task_progress, get_version_manifest() ? RETRIEVE_VERSION_SUCCEEDED : RETRIEVE_VERSION_MANIFEST_INVALID);
    };
    d.on_failure = [this, run, task](int code, const std::string& text, const std::string&) {
        if (!current(run)) return;
        log_line("No version manifest: " + text);
        // The two codes differ for the caller, but watch turns either into "no", and the run goes
        // on with the local manifest.
        complete(task, task->task_progress,
                 code == Downloader::kRefused ? RETRIEVE_VERSION_MANIFEST_INVALID : RETRIEVE_VERSION_FAILED);
    };
    downloader_.run_task(std::move(d));
}

void UpdateManager::download_update_file(const Task& task) {
    auto next = get_next_version();
    if (!next) {
        // Completing at once is fine here: the caller's timer finds the finished task at its next
        // tick.
        complete(task, 0, RETRIEVE_UPDATE_NO_VALID_VERSION);
        return;
    }
    restart(task);
    auto manifest = get_version_manifest();
    const UpdateManifest::Entry* entry = manifest ? manifest->find(*next) : nullptr;
    if (!entry || !entry->has_package()) {
        log_line("No package listed for version " + *next);
        complete(task, 0, RETRIEVE_UPDATE_FILE_INVALID);
        return;
    }
    const int run = run_number_;
    Downloader::Task d;
    d.url = file_url_ + *next + ".zip";
    d.storage_path = storage() + *next + ".zip";
    d.task_id = task_id("get_update_file");
    // The manifest's size caps the transfer and is compared exactly once the file is there.
    d.max_bytes = entry->size;
    d.on_progress = [this, run, task](double expected, double received, const std::string&) {
        if (current(run)) task->task_progress = percent(expected, received);
    };
    d.on_success = [this, run, task](const std::string&) {
        // The task stays RUNNING through checking and installing, since only
        // decompress_update_file completes it.
        if (current(run)) decompress_update_file(task);
    };
    d.on_failure = [this, run, task](int, const std::string& text, const std::string&) {
        if (!current(run)) return;
        log_line("Download File Failed: " + text);
        complete(task, 0, RETRIEVE_UPDATE_DOWNLOAD_FAILED);
    };
    downloader_.run_task(std::move(d));
}

// Takes a downloaded package through its checks in order: size, hash, unpacking, the version it
// carries, then the install. It looks up the next version and its entry afresh instead of
// receiving them from the download.
void UpdateManager::decompress_update_file(const Task& task) {
    auto next = get_next_version();
    auto manifest = get_version_manifest();
    const UpdateManifest::Entry* entry = next && manifest ? manifest->find(*next) : nullptr;
    const std::string zip = next ? storage() + *next + ".zip" : "";
    // A package that is not put live is not kept: the next run fetches it again.
    auto refuse = [&](ResultCode code, const std::string& why) {
        log_line(why);
        UpdateInstall::discard(storage());
        if (!zip.empty()) FileUtils::remove_file(zip);
        complete(task, 0, code);
    };
    std::error_code ec;
    // The cheap size test comes first, so a truncated file is refused without being hashed.
    if (!entry || !entry->has_package() || std::filesystem::file_size(zip, ec) != entry->size || ec ||
        UpdateKeys::sha256_of_file(zip) != entry->sha256)
        return refuse(RETRIEVE_UPDATE_FILE_INVALID, "Package check failed");
    std::string why;
    if (!UpdateInstall::stage(storage(), zip, max_unpacked_, &why)) return refuse(RETRIEVE_UPDATE_DECOMPRESS_FAILED, "Decompress failed: " + why);
    log_line("Decompress Success");
    auto temp = get_temp_version();
    auto installed = get_current_version();
    next = get_next_version();
    // The package must itself name the version that was asked for. A correct archive carrying
    // another version would be recorded as current under that other name and break the
    // step-by-step order.
    if (!temp || !installed || temp != next) return refuse(RETRIEVE_UPDATE_FILE_INVALID, "version error");
    if (!change_current_version()) {
        // Past its marker the install goes forward only: the staging stays for the next start to
        // finish (a failed marker write has discarded it already).
        log_line("Install failed");
        FileUtils::remove_file(zip);
        return complete(task, 0, RETRIEVE_UPDATE_DECOMPRESS_FAILED);
    }
    complete(task, 100, RETRIEVE_UPDATE_DOWNLOAD_SUCCEEDED);
}

// Installs one package, then calls itself until the installed version is the last one listed. With
// A, B and C listed and A installed, it fetches B, is called again, fetches C, is called a third
// time and completes with UPDATE_SUCCEEDED. The first failing package ends the chain with its own
// result code, and the packages installed before it stay.
void UpdateManager::start_update(const Task& update_task) {
    ERROR_ASSERT(run_ != nullptr, "[UpdateManager][start_update] : called outside a run; call start_update_ex");
    switch (compare_version()) {
        case CURRENT_VERSION_UP_TO_DATE: complete(update_task, 100, UPDATE_SUCCEEDED); return;
        case CURRENT_VERSION_EXPIRED: break;
        default: complete(update_task, 0, CURRENT_VERSION_INVALID); return;
    }
    update_task->task_progress = 0;
    update_task->task_state = RUNNING;
    // Each package gets its own task, so the outer one stays RUNNING between packages and watch
    // does not take the first package for the end. Progress therefore runs from 0 again for each
    // package.
    auto package = std::make_shared<TaskInfo>();
    download_update_file(package);
    Run* run = run_.get();
    auto check = [this, run, update_task, package](double) {
        update_task->task_progress = package->task_progress;
        if (package->task_state != COMPLETED) return;
        // Must come before start_update, which schedules the next check under the same target and
        // key; removing it afterwards would take away the new entry.
        Director::instance().scheduler().unschedule(run, "package_check");
        if (package->task_result_code == RETRIEVE_UPDATE_DOWNLOAD_SUCCEEDED) start_update(update_task);
        else complete(update_task, 0, package->task_result_code);
    };
    Director::instance().scheduler().schedule(run, "package_check", check, kPackageCheckInterval);
}

// Polls a task and moves the machine on from the scheduler's tick instead of from inside a
// download callback. Until the task completes, each tick sends the progress event; then any code
// other than success counts as "no".
void UpdateManager::watch(Run& run, const Task& task, const char* key, ResultCode success, const char* progress_event) {
    Run* r = &run;
    Director::instance().scheduler().schedule(r, key, [r, task, key, success, progress_event](double) {
        if (task->task_state != COMPLETED) {
            send(progress_event);
            return;
        }
        Director::instance().scheduler().unschedule(r, key);
        // Comes last because the event may send kUpdateFailed, whose listener may start a new run
        // and retire this one.
        r->machine.do_event(task->task_result_code == success ? "yes" : "no");
    }, kStateCheckInterval);
}

// The closures take the Run by plain pointer, as the Run owns the machine that holds them; an
// owning pointer would keep it alive through itself.
void UpdateManager::build_machine(Run& run) {
    Run* r = &run;
    r->machine.add_state({
        {"download_manifest", [this, r] {
             r->manifest_task = std::make_shared<TaskInfo>();
             download_version_manifest(r->manifest_task);
             watch(*r, r->manifest_task, "manifest_check", RETRIEVE_VERSION_SUCCEEDED, kDownloadManifestProgress);
         }, nullptr, nullptr},
        {"get_local_manifest", [this, r] { r->machine.do_event(get_version_manifest() ? "yes" : "no"); }, nullptr, nullptr},
        {"check_version", [this, r] {
             switch (compare_version()) {
                 case CURRENT_VERSION_EXPIRED: r->machine.do_event("need_update"); break;
                 case CURRENT_VERSION_UP_TO_DATE: r->machine.do_event("up_to_date"); break;
                 default: log_line("Version not match"); r->machine.do_event("version_invalid"); break;
             }
         }, nullptr, nullptr},
        {"update_confirm", [r] {
             auto& events = Director::instance().event_dispatcher();
             // Both listeners are in place before the request goes out, since UpdateCheck confirms
             // within that dispatch and an answer sent earlier would be lost.
             r->confirmed = events.add_custom_listener(kUpdateConfirmed, [r](engine::EventCustom&) { r->machine.do_event("yes"); });
             r->canceled = events.add_custom_listener(kUpdateCanceled, [r](engine::EventCustom&) { r->machine.do_event("no"); });
             send(kRequestUpdateConfirm);
         },
         [r] {
             auto& events = Director::instance().event_dispatcher();
             events.remove_listener(r->confirmed);
             events.remove_listener(r->canceled);
             // Zero means no listener, so retire_run does not remove the same ids a second time.
             r->confirmed = r->canceled = 0;
         }, nullptr},
        {"download_update", [this, r] {
             r->update_task = std::make_shared<TaskInfo>();
             // This may complete the task at once, for example when the version is invalid; watch
             // then sees that at its first tick.
             start_update(r->update_task);
             watch(*r, r->update_task, "update_check", UPDATE_SUCCEEDED, kDownloadUpdateProgress);
         }, nullptr, nullptr},
        {"start_game", [] { send(kUpdateSucceeded); }, nullptr, nullptr},
        {"abort_game", [] { send(kUpdateFailed); }, nullptr, nullptr},
    });
    // Without a usable manifest, downloaded or stored, the game starts as it is, and so it does
    // when the player declines. Only a version the manifest does not know and a failed package
    // lead to abort_game.
    r->machine.add_transition({
        {"start", "idle", "download_manifest"},
        {"yes", "download_manifest", "check_version"},
        {"no", "download_manifest", "get_local_manifest"},
        {"yes", "get_local_manifest", "check_version"},
        {"no", "get_local_manifest", "start_game"},
        {"need_update", "check_version", "update_confirm"},
        {"up_to_date", "check_version", "start_game"},
        {"version_invalid", "check_version", "abort_game"},
        {"yes", "update_confirm", "download_update"},
        {"no", "update_confirm", "start_game"},
        {"yes", "download_update", "start_game"},
        {"no", "download_update", "abort_game"},
    });
}

void UpdateManager::retire_run() {
    if (!run_) return;
    // The timers hold plain pointers to the Run, so they have to be gone before it is destroyed.
    Director::instance().scheduler().unschedule_all_for(run_.get());
    auto& events = Director::instance().event_dispatcher();
    if (run_->confirmed) events.remove_listener(run_->confirmed);
    if (run_->canceled) events.remove_listener(run_->canceled);
    // The ids are built from the current run number, so this has to happen before start_update_ex
    // raises it.
    downloader_.cancel_task(task_id("check_version"));
    downloader_.cancel_task(task_id("get_update_file"));
    // The run may be the caller of start_update_ex (a client retrying from its failure handler):
    // it is destroyed at the next frame, once nothing of it is on the stack.
    retired_.push_back(std::move(run_));
    if (!*alive_) return;
    // The posted call may come after the manager's end; the weak pointer has expired by then and
    // retired_ is left untouched.
    std::weak_ptr<bool> alive = alive_;
    Director::instance().post([this, alive] {
        if (!alive.expired()) retired_.clear();
    });
}

void UpdateManager::start_update_ex() {
    // The old run goes first, while run_number_ still names its downloads. Raising the number
    // afterwards makes any late callback of it fail the current(run) test.
    retire_run();
    ++run_number_;
    run_ = std::make_unique<Run>();
    // The states and transitions must exist before "start", which at once enters download_manifest
    // and begins the download.
    build_machine(*run_);
    run_->machine.do_event("start");
}

std::string UpdateManager::run_state() const {
    if (!run_) return "idle";
    auto state = run_->machine.get_current_state();
    return state ? *state : "";
}

// Only the two download states have a number to show. During an update it is that of the package
// under way, copied over by the package check, and not that of the whole chain.
int UpdateManager::run_progress() const {
    if (!run_) return 0;
    const std::string state = run_state();
    if (state == "download_manifest" && run_->manifest_task) return run_->manifest_task->task_progress;
    if (state == "download_update" && run_->update_task) return run_->update_task->task_progress;
    return 0;
}
