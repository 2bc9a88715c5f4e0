/*
 * Exercises file saving, loading and lookup on a real folder, with real child processes where two
 * writers or a failing disk are needed. Saves go through an atomic write that keeps the previous
 * whole generation as a ".bak" copy, and a caller's check decides which copy is whole. Further
 * tests cover the choice and privacy of the data folder, the lock that admits one holder, and
 * asset lookups that must not remember a miss for too long. Tests that change the environment put
 * it back themselves, because it belongs to the whole process.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/platform/DirectoryLock.h"
#include "support/TestEnv.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A generation of the test's own form: whole only when it ends with its mark.
bool whole(const std::string& text) { return text.size() > 4 && text.substr(text.size() - 4) == "end\n"; }
// For example "one" becomes "one end" with a line break, which passes whole(); any shorter cut of
// it does not.
std::string gen(const std::string& name) { return name + " end\n"; }

// From here on every fsync of this process fails with EIO, as a failing disk answers; for a
// forked child only (a filter cannot be taken off). False when the system refuses filters.
bool fail_every_sync() {
    // The filter loads the system call number and compares it with fsync. A match goes on to the
    // line returning EIO; anything else skips that one line and is allowed.
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    // The first call must come before the second: without it the kernel refuses a filter from a
    // process that lacks privileges.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Counts this process's descriptors, including the one that reads the folder. That extra one is in
// every count, so comparing two counts still works.
std::size_t open_files() {
    std::error_code ec;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd", ec), fs::directory_iterator()));
}

class FileUtilsTest : public testenv::EngineTest {
protected:
    std::string file() const { return data_dir_ + "save.dat"; }
    std::string text(const std::string& path) const { return FileUtils::read_file(path).value_or("<none>"); }
    // Writes directly, without a backup or a rename, to set up states that the atomic write itself
    // would not leave.
    void put(const std::string& path, const std::string& content) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
};

TEST_F(FileUtilsTest, ADamagedMainFileNeverReplacesAGoodBackup) {
    ASSERT_TRUE(FileUtils::write_file_atomic(file(), gen("one"), whole));
    ASSERT_TRUE(FileUtils::write_file_atomic(file(), gen("two"), whole));
    put(file(), "two e");  // cut short
    // Before this write the main file is damaged and the backup holds "one". Copying main over the
    // backup would lose the last whole generation.
    ASSERT_TRUE(FileUtils::write_file_atomic(file(), gen("three"), whole));
    EXPECT_EQ(text(file()), gen("three"));
    EXPECT_EQ(text(file() + ".bak"), gen("one"));
    EXPECT_TRUE(logged("kept the backup"));
}

TEST_F(FileUtilsTest, TheLoaderTakesTheNewestWholeCopy) {
    struct Case {
        const char* what;
        const char* main;         // null: no main file
        const char* temp;         // null: none left
        const char* backup;       // null: none
        const char* expected;     // null: no whole copy
    };
    // The copies are tried in the order main, temporary, backup, and the first whole one wins.
    const Case cases[] = {
        {"a whole main file", "m end\n", "t end\n", "b end\n", "m end\n"},
        {"a damaged main and a write left whole before its rename", "m e", "t end\n", "b end\n", "t end\n"},
        {"a missing main and a cut write", nullptr, "t e", "b end\n", "b end\n"},
        {"nothing whole", "m", "t", "b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, or a copy left by the case before could be
        // picked.
        for (const auto& e : fs::directory_iterator(data_dir_)) fs::remove_all(e.path());
        if (c.main) put(file(), c.main);
        // The name has the form of a temporary file left by another process: a process number,
        // then a counter.
        if (c.temp) put(file() + ".tmp.999999999.1", c.temp);
        if (c.backup) put(file() + ".bak", c.backup);
        auto copy = FileUtils::read_whole(file(), whole);
        if (!c.expected) {
            EXPECT_FALSE(copy.has_value());
            continue;
        }
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->text, c.expected);
    }
}

TEST_F(FileUtilsTest, AWriteNeverFollowsALinkPlantedAtATemporaryName) {
    // The target lies in a folder of its own, so it can only change through one of the links.
    const std::string victim = testenv::make_temp_dir() + "/victim.txt";
    put(victim, "untouched");
    // The names a writer of this process could pick, and the old fixed ones.
    std::vector<std::string> planted = {file() + ".tmp", file() + ".bak.tmp"};
    for (int n = 1; n <= 40; ++n) {
        planted.push_back(file() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n));
        planted.push_back(file() + ".bak.tmp." + std::to_string(::getpid()) + "." + std::to_string(n));
    }
    for (const auto& link : planted) fs::create_symlink(victim, link);
    // Two writes are needed: the first creates the main file, the second also has to make a backup
    // of it.
    ASSERT_TRUE(FileUtils::write_file_atomic(file(), gen("one"), whole));
    ASSERT_TRUE(FileUtils::write_file_atomic(file(), gen("two"), whole));
    EXPECT_EQ(text(victim), "untouched");
    EXPECT_EQ(text(file()), gen("two"));
    EXPECT_EQ(text(file() + ".bak"), gen("one"));
    // This folder is outside the test's data folder and is therefore removed here.
    fs::remove_all(fs::path(victim).parent_path());
}

TEST_F(FileUtilsTest, TwoProcessesWritingOneFileNeverFail) {
    constexpr int kWrites = 300;
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The children report through their exit code and leave with _exit, which skips the
            // exit handlers and buffered output inherited from the parent.
            for (int i = 0; i < kWrites; ++i)
                if (!FileUtils::write_file_atomic(file(), gen("g" + std::to_string(i)), whole)) _exit(1);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Which child wrote last is open; only the wholeness of both files is certain.
    EXPECT_TRUE(whole(text(file())));
    EXPECT_TRUE(whole(text(file() + ".bak")));
}

TEST_F(FileUtilsTest, WritesWhoseSyncFailsKeepTheOldFileAndHoldNothingOpen) {
    // A failed write holds nothing open: a disk failing every sync would otherwise run the game
    // out of files within minutes of its one-second saves.
    ASSERT_TRUE(FileUtils::write_file_atomic(file(), gen("old"), whole));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes tell the parent what happened: 77 no filter could be set, 1 a write claimed
        // success, 2 descriptors were left open, 0 all as expected.
        if (!fail_every_sync()) _exit(77);
        // Counted after the filter is in place, so only the 50 failed writes lie between the two
        // counts.
        const std::size_t before = open_files();
        for (int i = 0; i < 50; ++i)
            if (FileUtils::write_file_atomic(file(), gen("new"), whole)) _exit(1);
        _exit(open_files() == before ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Must come before the checks below, which a child that tested nothing would pass.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no system call filters here";
    EXPECT_NE(WEXITSTATUS(status), 1) << "a write whose sync failed was reported as written";
    EXPECT_NE(WEXITSTATUS(status), 2) << "failed writes left files open";
    EXPECT_EQ(text(file()), gen("old"));
    // Failed writes must also remove their temporary files, or they would pile up with each try.
    for (const auto& entry : fs::directory_iterator(data_dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST_F(FileUtilsTest, TheDataFolderIsPrivateAndOurOwn) {
    // Two levels are missing here, so the call has to create the parent as well.
    const std::string fresh = data_dir_ + "fresh/data/";
    std::string why;
    ASSERT_TRUE(FileUtils::prepare_private_directory(fresh, why)) << why;
    struct stat st;
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must give access to the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string foreign = data_dir_ + "foreign";
    fs::create_directory(foreign);
    // Giving a folder to another user needs privileges, so for an ordinary user the test ends here
    // as skipped.
    if (::chown(foreign.c_str(), ::geteuid() + 1, ::getegid()) != 0) GTEST_SKIP() << "cannot give a folder away here";
    EXPECT_FALSE(FileUtils::prepare_private_directory(foreign, why));
    EXPECT_EQ(why, "belongs to another user");
}

TEST_F(FileUtilsTest, WithoutHomeTheDataFolderStaysOutOfTheSharedTemporaryFolder) {
    const char* home = std::getenv("HOME");
    // Copied at once, since the pointer from getenv may no longer be valid after the environment
    // changes.
    const std::string saved = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = xdg ? xdg : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    const std::string dir = FileUtils::default_writable_dir("app");
    if (home) ::setenv("HOME", saved.c_str(), 1);
    if (xdg) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    EXPECT_NE(dir, "/tmp/.local/share/app/");
    // rfind with position 0 tests for a prefix. A folder under /tmp is accepted only with the
    // user's number in its name; one elsewhere passes.
    if (dir.rfind("/tmp/", 0) == 0) {
        EXPECT_EQ(dir, "/tmp/app-" + std::to_string(::getuid()) + "/");
    }
}

TEST_F(FileUtilsTest, TheDataFolderDoesNotFollowTheWorkingDirectory) {
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = xdg ? xdg : "";
    struct Case {
        const char* home;
        const char* xdg;
        const char* expected;  // null: any absolute folder
    };
    // An absolute XDG_DATA_HOME wins, a relative one is passed over in favour of HOME, and when
    // neither is absolute the result must still begin with a slash.
    const Case cases[] = {
        {"/home/someone", "/data", "/data/app/"},
        {"/home/someone", "relative/data", "/home/someone/.local/share/app/"},
        {"/home/someone", ".", "/home/someone/.local/share/app/"},
        {"relative/home", nullptr, nullptr},
        {".", "", nullptr},
    };
    for (const Case& c : cases) {
        ::setenv("HOME", c.home, 1);
        // Null removes the variable, whereas an empty string sets it to nothing; both states have
        // a case.
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        const std::string dir = FileUtils::default_writable_dir("app");
        if (c.expected) EXPECT_EQ(dir, c.expected) << c.home << " " << (c.xdg ? c.xdg : "-");
        else EXPECT_EQ(dir.rfind('/', 0), 0u) << dir;
    }
    // A variable that was not set before has to be removed again, not left with the last case's
    // value.
    if (home) ::setenv("HOME", saved.c_str(), 1);
    else ::unsetenv("HOME");
    if (xdg) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

TEST_F(FileUtilsTest, ASecondHolderOfTheDataFolderIsRefusedUntilTheFirstLetsGo) {
    std::string why;
    // Held by pointer so that the lock can be destroyed in the middle of the test, which is what
    // releases the folder.
    auto first = std::make_unique<DirectoryLock>();
    ASSERT_TRUE(first->acquire(data_dir_, why)) << why;
    DirectoryLock second;
    // Both objects live in the same process, so the lock has to exclude a second holder there too.
    EXPECT_FALSE(second.acquire(data_dir_, why));
    EXPECT_EQ(why, "is in use by another running game");
    first.reset();
    EXPECT_TRUE(second.acquire(data_dir_, why)) << why;
}

// A lookup that found nothing must not hide a file that arrives later through the game's own
// means: new lookup orders, a write of the game's, or the word that files arrived by other means.
TEST_F(FileUtilsTest, ALookupThatMissedFindsTheFileOnceItArrives) {
    struct Case {
        const char* what;
        std::function<void(FileUtils&, const std::string& asset)> arrive;
    };
    auto put_plain = [this](const std::string& path) {
        ASSERT_TRUE(FileUtils::create_directories(fs::path(path).parent_path().string()));
        put(path, "x");
    };
    // The setters receive the value already in force, so the lookup order stays the same and only
    // forgetting the earlier misses can make the file appear.
    const Case cases[] = {
        {"new asset paths", [&](FileUtils& f, const std::string& a) { put_plain(a); f.set_asset_paths(f.asset_paths()); }},
        {"new program paths", [&](FileUtils& f, const std::string& a) { put_plain(a); f.set_program_paths(f.program_paths()); }},
        {"a new writable folder", [&](FileUtils& f, const std::string& a) { put_plain(a); f.set_writable_dir(f.writable_dir()); }},
        {"a new package root", [&](FileUtils& f, const std::string& a) { put_plain(a); f.set_package_root(f.package_root()); }},
        {"the game's own write of it", [&](FileUtils&, const std::string& a) { ASSERT_TRUE(FileUtils::write_file_atomic(a, "x")); }},
        {"the game's write of another file", [&](FileUtils&, const std::string& a) {
             put_plain(a);
             // The asset arrived by a plain write; the atomic write of an unrelated file is what
             // must clear the remembered miss.
             ASSERT_TRUE(FileUtils::write_file_atomic(data_dir_ + "other.dat", "x"));
         }},
        {"word of files arrived", [&](FileUtils& f, const std::string& a) { put_plain(a); f.forget_missing(); }},
    };
    auto& files = FileUtils::instance();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh name per case keeps one case's lookups from affecting the next.
        const std::string relative = "images/arrives_" + std::to_string(n++) + ".png";
        // These two lookups must miss first, since a remembered miss is what the test is about.
        ASSERT_EQ(files.full_path_for_asset(relative), "");
        ASSERT_EQ(files.full_path_for_program(relative), "");
        const std::string asset = files.writable_dir() + "res/" + relative;
        c.arrive(files, asset);
        EXPECT_EQ(files.full_path_for_asset(relative), asset);
        // The program order holds the writable "src/" only: the file stays unknown there.
        EXPECT_EQ(files.full_path_for_program(relative), "");
        // Deleted without telling FileUtils, so an earlier hit has to be checked against the disk
        // again.
        fs::remove(asset);
        EXPECT_EQ(files.full_path_for_asset(relative), "") << "a file that left is still found";
    }
}

}  // namespace
