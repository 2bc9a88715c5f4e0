/*
 * Looks up program and asset files along ordered folder lists, and replaces files through a synced
 * temporary renamed into place. A lookup remembers the places it found empty; changing the lists
 * or calling write_file_atomic clears that memory. A write keeps the old file under a .bak name
 * before the rename, and read_whole tries what such a write may leave: the file, its temporaries,
 * then the .bak. Module loading turns a dotted name into a path, looks it up in the program
 * folders and parses it as JSON. Missing places and failed writes are process-wide, each behind
 * its own mutex.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_set>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Folder strings end in a slash so that names can be appended directly. An empty string stays
// empty, since a lone slash would mean the file system's root.
std::string with_slash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() {
    root_ = with_slash(fs::current_path().string());
    writable_ = default_writable_dir("app");
    use_default_paths();
}

// Takes the first usable base: with XDG_DATA_HOME=/d and the folder "app" the result is /d/app/,
// and with only HOME=/h it is /h/.local/share/app/. This only builds the name; nothing is created
// on disk.
std::string FileUtils::default_writable_dir(const std::string& app_folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative path would follow the working directory, so a start from another folder would
    // find a new player's data: such a variable counts as unset, as the XDG rules say.
    if (xdg && *xdg == '/') return with_slash(std::string(xdg) + "/" + app_folder);
    // Without HOME the account's own home, never the shared temporary folder.
    std::string home_dir = home && *home == '/' ? home : "";
    if (home_dir.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home_dir = pw->pw_dir;
    // No home at all: a folder of this user's own in the temporary folder (made 0700 and
    // owner-checked by prepare_private_directory).
    if (home_dir.empty()) return with_slash("/tmp/" + app_folder + "-" + std::to_string(::getuid()));
    return with_slash(home_dir + "/.local/share/" + app_folder);
}

// Puts the default search orders back, so custom orders have to be set after this call.
void FileUtils::set_package_root(const std::string& root) {
    root_ = with_slash(root);
    use_default_paths();
}

// Switches to the new folder and resets the search orders even when the folder cannot be prepared,
// so the caller has to look at the result. On success *why is emptied.
bool FileUtils::set_writable_dir(const std::string& dir, std::string* why) {
    writable_ = with_slash(dir);
    use_default_paths();
    std::string cause;
    const bool ok = prepare_private_directory(writable_, cause);
    if (why) *why = cause;
    return ok;
}

// The writable folder comes first, so a file in its src/ hides the packaged one of the same name.
void FileUtils::use_default_paths() {
    program_paths_ = {writable_ + "src/", root_ + "src/"};
    asset_paths_ = {writable_ + "src/", writable_ + "res/", root_ + "src/", root_ + "res/", root_ + "res/images/"};
    forget_missing();
}

void FileUtils::set_program_paths(std::vector<std::string> paths) {
    program_paths_ = std::move(paths);
    forget_missing();
}

void FileUtils::set_asset_paths(std::vector<std::string> paths) {
    asset_paths_ = std::move(paths);
    forget_missing();
}

namespace {
// Full paths found missing: a board's pieces look up pictures that are not there many times a
// second. Lookups run on the worker too, and writes may come during static destruction: never
// destroyed.
struct MissingPlaces {
    std::mutex mutex;
    std::unordered_set<std::string> paths;
    unsigned epoch = 0;  // moved on whenever the paths are forgotten
};

MissingPlaces& missing() {
    static auto* places = new MissingPlaces();
    return *places;
}
}  // namespace

// Moving the epoch on tells a search that is between its disk check and its insert that its answer
// may be out of date.
void FileUtils::forget_missing() {
    MissingPlaces& m = missing();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.paths.clear();
    ++m.epoch;
}

// Returns the first match in order, or an empty string. Only misses are remembered; a hit is
// checked on disk every time, so removing a file needs no forget_missing. Code that creates a file
// by a route other than write_file_atomic does, or a place already recorded as missing stays
// skipped.
std::string FileUtils::search(const std::vector<std::string>& order, const std::string& relative) const {
    if (relative.empty()) return "";
    // An absolute path bypasses both the folder order and the remembered misses.
    if (relative[0] == '/') return FileUtils::is_file(relative) ? relative : "";
    MissingPlaces& m = missing();
    for (const auto& dir : order) {
        std::string p = dir + relative;
        unsigned epoch;
        {
            // The lock is dropped before the disk is asked, so a slow disk does not hold up other
            // lookups.
            std::lock_guard<std::mutex> lock(m.mutex);
            if (m.paths.count(p)) continue;
            epoch = m.epoch;
        }
        if (FileUtils::is_file(p)) return p;
        // A write that landed while the disk was asked may have made it: keep nothing then.
        std::lock_guard<std::mutex> lock(m.mutex);
        // If epoch was 4 before the check and a write has since made it 5, the miss is not
        // recorded.
        if (epoch == m.epoch) m.paths.insert(std::move(p));
    }
    return "";
}

std::string FileUtils::full_path_for_program(const std::string& relative) const {
    return search(program_paths_, relative);
}

std::string FileUtils::full_path_for_asset(const std::string& relative) const { return search(asset_paths_, relative); }

bool FileUtils::is_file(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::is_directory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FileUtils::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // For an empty file this sets the failure flag on ss, not on in, so the caller gets an empty
    // string rather than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

namespace {
// A temporary name no other writer holds: this process's id and a count.
std::string temp_name(const std::string& path, const char* kind) {
    static std::atomic<unsigned long> count{0};
    // Gives names such as save.json.tmp.412.7 for process 412. The process id has to come right
    // after the kind, because remove_stale_temps reads it from there.
    return path + kind + std::to_string(::getpid()) + "." + std::to_string(++count);
}

// Creates a fresh file of a unique temporary name: never an existing file, never through a link.
int create_temp(const std::string& path, std::string& tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = temp_name(path, ".tmp.");
        // The later rename carries this 0600 mode over to the finished file, whatever mode the
        // replaced file had.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name collision is worth another try, with the next count; any other error goes
        // straight back to the caller, which reports errno.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the temporaries of this file that writers which no longer run left behind; a running
// writer's are its own.
void remove_stale_temps(const std::string& path) {
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        for (const std::string& prefix : {name + ".tmp.", name + ".bak.tmp."}) {
            if (file.rfind(prefix, 0) != 0) continue;
            // For save.json.tmp.412.7 strtol stops at the second dot and gives 412.
            const long pid = std::strtol(file.c_str() + prefix.size(), nullptr, 10);
            // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves
            // it gone; EPERM, for one, means it runs under another user, so its file stays.
            if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                ::unlink(it->path().c_str());
        }
    }
}

bool whole_file(const std::string& path, const FileUtils::WholeCheck& whole) {
    auto text = FileUtils::read_file(path);
    // Without a check, any file that is not empty counts as whole.
    return text && (whole ? whole(*text) : !text->empty());
}

// Links the main file to the backup's name through a temporary one, so a stop at any point
// leaves a backup; a main file that is not whole leaves the backup as it is.
void keep_backup(const std::string& path, const FileUtils::WholeCheck& whole) {
    if (!FileUtils::is_file(path)) return;
    const std::string bak = path + ".bak";
    // Replacing the backup with a damaged file could destroy the last good generation.
    if (!whole_file(path, whole)) {
        log("kept the backup " + bak + ": " + path + " is damaged");
        return;
    }
    const std::string bak_tmp = temp_name(path, ".bak.tmp.");
    std::string why;
    // A hard link gives the old content a second name while path itself stays in place. Where
    // linking fails, a copy does the same job.
    if (::link(path.c_str(), bak_tmp.c_str()) != 0) {
        std::error_code ec;
        fs::copy_file(path, bak_tmp, fs::copy_options::none, ec);
        if (ec) why = ec.message();
    }
    if (why.empty() && ::rename(bak_tmp.c_str(), bak.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) {
        // A failed backup is only logged; the write that asked for it still goes on.
        log("backup failed: " + bak + ": " + why);
        ::unlink(bak_tmp.c_str());
    }
}
}  // namespace

// Returns the first copy that passes the check, together with the name of the file it came from,
// so the caller can tell a recovered copy from the main one.
std::optional<FileUtils::Copy> FileUtils::read_whole(const std::string& path, const WholeCheck& whole) {
    auto take = [&](const std::string& file) -> std::optional<Copy> {
        auto text = read_file(file);
        if (text && whole(*text)) return Copy{std::move(*text), file};
        return std::nullopt;
    };
    if (auto c = take(path)) return c;
    // A write stopped between its sync and its rename left the newest generation whole.
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    std::vector<std::pair<fs::file_time_type, std::string>> temps;
    std::error_code ec;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix leaves out the .bak.tmp. names, which hold an older generation.
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
        temps.emplace_back(it->last_write_time(ec), it->path().string());
    }
    // Newest first, so the latest temporary that passes the check wins; one cut off midway is left
    // to the check to reject.
    std::sort(temps.begin(), temps.end(), std::greater<>());
    for (const auto& [time, file] : temps)
        if (auto c = take(file)) return c;
    return take(path + ".bak");
}

namespace {
// The worker writes files too.
std::mutex& failed_mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& failed_paths() {
    static std::vector<std::string> paths;
    return paths;
}

// Records each path once and returns false, so that the caller can pass the result on directly.
bool write_failed(const std::string& path) {
    std::lock_guard<std::mutex> lock(failed_mutex());
    auto& paths = failed_paths();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    return false;
}
}  // namespace

std::vector<std::string> FileUtils::failed_writes() {
    std::lock_guard<std::mutex> lock(failed_mutex());
    return failed_paths();
}

bool FileUtils::write_file_atomic(const std::string& path, const std::string& data, const WholeCheck& whole) {
    const bool written = write_atomic(path, data, whole);
    // Comes after the write: clearing earlier would let a lookup record the path as missing just
    // before the rename creates it. It runs after a failed write too.
    forget_missing();
    if (!written) return write_failed(path);
    std::lock_guard<std::mutex> lock(failed_mutex());
    // A later success takes the path off the list, so failed_writes names the files whose last
    // write did not get through.
    std::erase(failed_paths(), path);
    return true;
}

// The order matters: fill and sync the temporary, keep the old file as the backup, rename, then
// sync the folder. Until the rename, path still holds its old content, and each failure before it
// removes the temporary.
bool FileUtils::write_atomic(const std::string& path, const std::string& data, const WholeCheck& whole) {
    fs::path target(path);
    std::error_code ec;
    // An error here is not checked, because creating the temporary then fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp;
    int fd = create_temp(path, tmp);
    if (fd < 0) {
        log("write failed: " + tmp + ": " + std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            log("write failed: " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // write may take only part: of 10 bytes with n = 4, the next round starts at byte 4 with 6
        // left.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Closed whether or not the sync went through: a failing disk must not use up the files.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced || closed) {
        log("write failed: " + tmp + ": " + std::strerror(synced ? synced : closed));
        ::unlink(tmp.c_str());
        return false;
    }
    // Has to run before the rename, while path still names the previous generation.
    keep_backup(path, whole);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("write failed: rename " + tmp + " -> " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    remove_stale_temps(path);
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // Syncing the folder makes the rename itself last through a power cut. The new file is already
    // in place, so a failure here does not change the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Creates missing parents with default permissions and the last folder with 0700, then requires a
// folder owned by the effective user. On false, why holds a phrase meant to follow the folder's
// name.
bool FileUtils::prepare_private_directory(const std::string& folder, std::string& why) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code ec;
    // Relies on the slashes being gone: the parent of "/a/b/" is "/a/b", so the folder itself
    // would be created as a parent, without the 0700 mode.
    const fs::path dir(path);
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // A folder that already exists is no error; the checks below decide on it.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::string("cannot be created: ") + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = "is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        why = "belongs to another user";
        return false;
    }
    return true;
}

bool FileUtils::create_directories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the state, not for what was created, so a folder that was already there gives true.
    return is_directory(path);
}

bool FileUtils::remove_file(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to remove.
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::remove_directory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    // Unlike remove_file, a folder that was not there counts as success.
    return !ec && !fs::exists(path);
}

// "ui.shop" becomes "ui/shop.json".
std::string module_relative_path(const std::string& module) {
    std::string rel = module;
    for (char& c : rel)
        if (c == '.') c = '/';
    return rel + ".json";
}

// Does not throw on a bad name, a missing file or bad JSON by its own checks; each puts its
// message in error.
ModuleLoad load_data_module(const std::string& module) {
    ModuleLoad out;
    if (module.empty() || module.find("..") != std::string::npos || module.find('/') != std::string::npos) {
        out.error = "bad module name \"" + module + "\"";
        return out;
    }
    std::string rel = module_relative_path(module);
    out.path = FileUtils::instance().full_path_for_program(rel);
    if (out.path.empty()) {
        out.error = "module " + module + " not found (" + rel + ")";
        return out;
    }
    // Replaces the whole result, path included, which load_data_file sets again. An error then
    // reads as module name, file path and parser message in turn.
    out = load_data_file(out.path);
    if (!out) out.error = "module " + module + ": " + out.error;
    return out;
}

ModuleLoad load_data_file(const std::string& path) {
    ModuleLoad out;
    out.path = path;
    auto text = FileUtils::read_file(path);
    if (!text) {
        out.error = "cannot read " + path;
        return out;
    }
    std::string err;
    out.value = parse_json(*text, &err);
    // The path is put in front because the parser is given only the text.
    if (!out.value) out.error = path + ": " + err;
    return out;
}

}  // namespace engine
