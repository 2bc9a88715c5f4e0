// A database the server cannot work with stops its start with a clear error and stays as it was:
// the server never says it listens while it could only refuse the game's calls.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "server/Database.h"
#include "server/Migrations.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a working database first, then applies the case's change in one transaction. The handle
// is local, so it is gone before the caller changes the file's mode or reads its bytes.
void make_database(const fs::path& file, const std::function<void(server::Connection&)>& change) {
    auto db = server::Database::open("sqlite:" + file.string());
    server::Migrations::apply(*db);
    db->transaction(change);
}

struct Outcome {
    int status = -1;
    std::string text;  // standard error, up to a "listening" line or the end
    bool listened = false;
};

// Runs game_server on the file, as an unprivileged user when the test runs as root (to whom a
// file's mode refuses nothing); stops it when it says it listens.
Outcome start_server(const fs::path& dir, const fs::path& file) {
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    // Root ignores file modes, so the folder and its files go to the unprivileged user that will
    // run the server. Ownership changes here but contents do not, so the byte comparison in the
    // test still holds.
    if (root) {
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        for (const auto& entry : fs::directory_iterator(dir)) (void)!::chown(entry.path().c_str(), kNobody, kNobody);
        (void)!::chown(dir.c_str(), kNobody, kNobody);
    }
    int pipe_fds[2];
    // The default Outcome has status -1, which fails the test's check for 1.
    if (::pipe(pipe_fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDERR_FILENO);
        ::close(pipe_fds[0]);
        // Groups go first and the user id last, because after setuid the process may no longer
        // change its groups. Exit codes 126 and 127 mark a failed launch and differ from the 1
        // expected of a refusal.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(126);
        const std::string db = "sqlite:" + file.string();
        execl(GAME_SERVER_BIN, GAME_SERVER_BIN, "--db", db.c_str(), "--port", "0", "--threads", "2",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(pipe_fds[1]);
    Outcome out;
    char buffer[4096];
    // Text is gathered across reads, so "listening on" is found even when split between two of
    // them. The parent has closed its write end, so read returns 0 once the server exits and the
    // loop ends.
    for (ssize_t n; !out.listened && (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
        out.text.append(buffer, static_cast<std::size_t>(n));
        out.listened = out.text.find("listening on") != std::string::npos;
    }
    ::close(pipe_fds[0]);
    if (out.listened) ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A server killed after listening did not exit by itself, so it reports -1.
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(StartRefusal, ADatabaseTheServerCannotUseStopsItsStartAndStaysAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        const char* says;
    };
    const Case cases[] = {
        {"read-only", [](const fs::path& file) {
             // The empty change still leaves a fully migrated file, so its mode is the sole
             // obstacle. Migration has to come before the write permission is taken away.
             make_database(file, [](server::Connection&) {});
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }, "the database takes no writes"},
        {"newer schema", [](const fs::path& file) {
             make_database(file, [](server::Connection& c) { c.query("UPDATE schema_version SET version = 99"); });
         }, "newer than this server's"},
        {"not a database", [](const fs::path& file) {
             // These 8192 bytes lack the header that SQLite files begin with.
             std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
         }, "file is not a database"},
    };
    for (const Case& c : cases) {
        std::string tmpl = (fs::temp_directory_path() / "start-refusal-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        const fs::path dir = tmpl, file = dir / "game.db";
        c.prepare(file);
        // Taken after prepare and before the start, so a difference later comes from the server's
        // run.
        const std::string before = bytes_of(file);
        Outcome out = start_server(dir, file);
        EXPECT_FALSE(out.listened) << c.name << ": the server listened on it";
        EXPECT_EQ(out.status, 1) << c.name << ": " << out.text;
        EXPECT_NE(out.text.find(c.says), std::string::npos) << c.name << ": " << out.text;
        EXPECT_EQ(bytes_of(file), before) << c.name << ": the file changed";
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace
