#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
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

std::string FileUtils::default_writable_dir(const std::string& app_folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : "/tmp") + "/.local/share";
    return with_slash(base + "/" + app_folder);
}

void FileUtils::set_package_root(const std::string& root) {
    root_ = with_slash(root);
    use_default_paths();
}

void FileUtils::set_writable_dir(const std::string& dir) {
    writable_ = with_slash(dir);
    create_directories(writable_);
    use_default_paths();
}

void FileUtils::use_default_paths() {
    program_paths_ = {writable_ + "src/", root_ + "src/"};
    asset_paths_ = {writable_ + "src/", writable_ + "res/", root_ + "src/", root_ + "res/", root_ + "res/images/"};
}

namespace {
std::string search(const std::vector<std::string>& order, const std::string& relative) {
    if (relative.empty()) return "";
    if (relative[0] == '/') return FileUtils::is_file(relative) ? relative : "";
    for (const auto& dir : order) {
        std::string p = dir + relative;
        if (FileUtils::is_file(p)) return p;
    }
    return "";
}
}  // namespace

std::string FileUtils::full_path_for_program(const std::string& relative) const {
    return search(program_paths_, relative);
}

std::string FileUtils::full_path_for_asset(const std::string& relative) const { return search(asset_paths_, relative); }

bool FileUtils::is_file(const std::string& path) {
    struct stat st;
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
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> FileUtils::read_file_or_backup(const std::string& path) {
    if (auto s = read_file(path)) return s;
    return read_file(path + ".bak");
}

bool FileUtils::write_file_atomic(const std::string& path, const std::string& data) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("write failed: " + tmp + ": " + std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("write failed: " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        log("write failed: " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Keep the previous generation: it is read when the main file is missing. It is linked to a
    // temporary name and renamed over the backup, so a stop at any point leaves one there.
    if (is_file(path)) {
        const std::string bak = path + ".bak", bak_tmp = path + ".bak.tmp";
        ::unlink(bak_tmp.c_str());
        std::string why;
        if (::link(path.c_str(), bak_tmp.c_str()) != 0) {
            fs::copy_file(path, bak_tmp, fs::copy_options::overwrite_existing, ec);
            if (ec) why = ec.message();
        }
        if (why.empty() && ::rename(bak_tmp.c_str(), bak.c_str()) != 0) why = std::strerror(errno);
        if (!why.empty()) {
            log("backup failed: " + bak + ": " + why);
            ::unlink(bak_tmp.c_str());
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("write failed: rename " + tmp + " -> " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileUtils::create_directories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return is_directory(path);
}

bool FileUtils::remove_file(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::remove_directory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !fs::exists(path);
}

std::string module_relative_path(const std::string& module) {
    std::string rel = module;
    for (char& c : rel)
        if (c == '.') c = '/';
    return rel + ".json";
}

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
    if (!out.value) out.error = path + ": " + err;
    return out;
}

}  // namespace engine
