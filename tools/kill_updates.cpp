// Kills the hot update at random points of its download, unpack and install and checks what the
// next start finds: the old version whole or the new one whole, never a mix.
//
// The tool serves an update folder over loopback (a package of many files, sent in paced chunks
// so the download takes a while) and runs the update in a child process of its own, which tells
// when the download starts. Each round kills a child with SIGKILL at a random time drawn over a
// whole run's span from that moment (every third round over the install's span from its marker
// on, a short stretch a uniform draw would seldom hit), then does what a start does (finishing an install that was
// cut short) and compares the live files and the current version with both versions. The next
// start then runs the update again, which must bring the new version whole.
//
//   kill_updates [--rounds N] [--seed S]
//
// Prints where the kills fell and what the starts found; exits 1 when any start found a mix.

#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/base/NumberRange.h"
#include "UpdatePackager.h"
#include "core/UpdateCheck.h"
#include "core/UpdateInstall.h"
#include "core/UpdateManager.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 200;
constexpr std::size_t kFileBytes = 12000;
constexpr std::size_t kChunk = 64 * 1024;

// The child: a start (finishing a cut install) and one update run, confirmed at once. Writes "D"
// to fd 1 when the download begins; exits 0 when the run succeeded.
int run_child(const std::string& data_dir, const std::string& endpoint, const std::string& key_hex) {
    auto& files = FileUtils::instance();
    files.set_package_root(SOURCE_ROOT);
    files.set_writable_dir(data_dir);
    UpdateInstall::finish_pending(files.writable_dir());
    UpdateManager manager;
    manager.set_public_key(*UpdateKeys::public_key_from_hex(key_hex));
    UpdateCheck check(manager);
    check.start(endpoint, files.writable_dir());
    bool told = false;
    auto& director = engine::Director::instance();
    for (int frame = 0; frame < 100000 && check.outcome() == UpdateCheck::Outcome::Running; ++frame) {
        engine::HttpClient::instance().wait(2);
        director.step(1.0 / 60);
        if (!told && manager.run_state() == "download_update") {
            told = ::write(1, "D", 1) == 1;
        }
    }
    return check.outcome() == UpdateCheck::Outcome::Succeeded ? 0 : 1;
}

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawn_child(const std::string& self, const std::string& data_dir, const std::string& endpoint, const std::string& key) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string a0 = self, a1 = "--child", a2 = data_dir, a3 = endpoint, a4 = key;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    Child c;
    if (posix_spawn(&c.pid, self.c_str(), &actions, nullptr, argv, environ) != 0) {
        std::perror("kill_updates: spawn");
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    c.out = fds[0];
    return c;
}

// Blocks until the child tells the download began; false when it ended first.
bool wait_download(const Child& c) {
    char byte = 0;
    return ::read(c.out, &byte, 1) == 1;
}

int finish(Child& c) {
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> live_files(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const char* top : {"src", "res"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(dir + top, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec))
                out[fs::relative(it->path(), dir, ec).generic_string()] = FileUtils::read_file(it->path().string()).value_or("");
    }
    return out;
}

// Blocks until a file of that name is put in the watched folder (watch set up before the child
// ran); false when the child ended first (its pipe closed).
bool wait_file(int watch, const Child& c, const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{watch, POLLIN, 0}, {c.out, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) return false;
        if (fds[0].revents & POLLIN) {
            ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                auto* e = reinterpret_cast<inotify_event*>(buffer + at);
                if (e->len && std::string(e->name) == name) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) return false;
    }
}

int watch_folder(const std::string& dir) {
    int fd = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(fd, dir.c_str(), IN_MOVED_TO | IN_CREATE);
    return fd;
}

// Where the kill fell, from what it left on disk.
std::string phase_of(const std::string& dir) {
    if (FileUtils::is_file(dir + UpdateInstall::kMarkerFile)) return "install";
    if (FileUtils::is_directory(dir + UpdateInstall::kStagingFolder)) return "unpack";
    if (UpdateInstall::read_version_file(dir + UpdateInstall::kCurrentVersionFile) == "B") return "after";
    return "download";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child") return run_child(argv[2], argv[3], argv[4]);
    int rounds = 20;
    unsigned long seed = 1;
    bool usable = argc % 2 == 1;  // options come in pairs
    for (int i = 1; usable && i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        usable = (name == "--rounds" && engine::whole_number(value, 1, std::numeric_limits<int>::max(), rounds)) ||
                 (name == "--seed" && engine::whole_number(value, 0UL, std::numeric_limits<unsigned long>::max(), seed));
    }
    if (!usable) {
        std::fprintf(stderr, "usage: kill_updates [--rounds N] [--seed S]\n");
        return 2;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path work = fs::temp_directory_path() / ("kill-updates-" + std::to_string(::getpid()));
    const std::string updates = (work / "updates").string() + "/", files = (work / "files").string() + "/";
    fs::create_directories(updates);

    // Version B: many files of varied bytes (JSON texts, as the game reads them), so the unpack and
    // the moves take a while.
    std::mt19937_64 rng(seed);
    std::map<std::string, std::string> package;
    for (int i = 0; i < kFiles; ++i) {
        std::string bytes(kFileBytes, '"');
        for (std::size_t k = 1; k + 1 < bytes.size(); ++k) bytes[k] = static_cast<char>('a' + rng() % 26);
        package[(i % 2 ? "res/layouts/f" : "src/data/f") + std::to_string(i) + ".json"] = bytes;
    }
    for (const auto& [name, bytes] : package) FileUtils::write_file_atomic(files + name, bytes);
    auto keys = UpdateKeys::generate();
    std::string why;
    if (!UpdatePackager::pack(keys.secret, "B", files, updates, "A", &why)) {
        std::fprintf(stderr, "kill_updates: %s\n", why.c_str());
        return 2;
    }
    const std::string key_hex = UpdateKeys::to_hex(keys.public_key.data(), keys.public_key.size());

    httplib::Server server;
    server.Get("/" + std::string(UpdateCheck::kUpdatePath) + "(.+)", [&](const httplib::Request& req, httplib::Response& res) {
        auto body = FileUtils::read_file(updates + std::string(req.matches[1]));
        if (!body) {
            res.status = 404;
            return;
        }
        auto bytes = std::make_shared<std::string>(std::move(*body));
        res.set_content_provider(bytes->size(), "application/octet-stream", [bytes](size_t offset, size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a paced line, so kills land in the download too
            sink.write(bytes->data() + offset, std::min(kChunk, bytes->size() - offset));
            return true;
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port) + "/";

    auto fresh = [&](const std::string& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        UpdateInstall::write_current_version(dir, "A");
    };

    // One whole run gives the span the kill times are drawn over.
    const std::string probe = (work / "probe").string() + "/";
    fresh(probe);
    int watch = watch_folder(probe);
    Child c = spawn_child(self, probe, endpoint, key_hex);
    if (!wait_download(c)) return 2;
    const auto t0 = Clock::now();
    if (!wait_file(watch, c, UpdateInstall::kMarkerFile)) return 2;
    const auto t1 = Clock::now();
    if (!wait_file(watch, c, UpdateInstall::kCurrentVersionFile)) return 2;
    const auto t2 = Clock::now();
    const int probe_status = finish(c);
    ::close(watch);
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    // Up to the new version's record: later kills all find the new version.
    const auto span = duration_cast<microseconds>(t2 - t0).count();
    const auto install_span = duration_cast<microseconds>(t2 - t1).count();
    if (probe_status != 0 || live_files(probe) != package) {
        std::fprintf(stderr, "kill_updates: an unkilled run did not install the package whole\n");
        return 2;
    }

    std::map<std::string, int> phases;
    int old_whole = 0, new_whole = 0, mixed = 0, retried_whole = 0;
    for (int r = 0; r < rounds; ++r) {
        const std::string dir = (work / ("round" + std::to_string(r))).string() + "/";
        fresh(dir);
        // Every third round is drawn over the install alone (from the marker on), the rest over
        // the whole span from the download's start.
        const bool in_install = r % 3 == 2;
        int rw = watch_folder(dir);
        Child child = spawn_child(self, dir, endpoint, key_hex);
        const long range = static_cast<long>(in_install ? install_span : span);
        const auto delay = microseconds(static_cast<long>(rng() % static_cast<unsigned long>(range + 1)));
        if (wait_download(child) && (!in_install || wait_file(rw, child, UpdateInstall::kMarkerFile))) std::this_thread::sleep_for(delay);
        ::kill(child.pid, SIGKILL);
        ::close(rw);
        finish(child);
        ++phases[phase_of(dir)];

        UpdateInstall::finish_pending(dir);  // what the next start does first
        const auto version = UpdateInstall::read_version_file(dir + UpdateInstall::kCurrentVersionFile);
        const auto live = live_files(dir);
        if (version == "A" && live.empty()) ++old_whole;
        else if (version == "B" && live == package) ++new_whole;
        else ++mixed, std::fprintf(stderr, "round %d: version %s with %zu live files\n", r, version.value_or("?").c_str(), live.size());

        Child retry = spawn_child(self, dir, endpoint, key_hex);
        if (finish(retry) == 0 && live_files(dir) == package &&
            UpdateInstall::read_version_file(dir + UpdateInstall::kCurrentVersionFile) == "B")
            ++retried_whole;
        fs::remove_all(dir);
    }
    server.stop();
    serving.join();
    fs::remove_all(work);

    std::printf("rounds %d, %ld ms from a download's start to its version's record (install %ld ms): killed in download %d, unpack %d, "
                "install %d, after %d\n", rounds, static_cast<long>(span / 1000), static_cast<long>(install_span / 1000),
                phases["download"], phases["unpack"], phases["install"], phases["after"]);
    std::printf("next start: old whole %d, new whole %d, mixed %d; the run after it installed the new whole %d\n",
                old_whole, new_whole, mixed, retried_whole);
    return mixed == 0 && retried_whole == rounds ? 0 : 1;
}
