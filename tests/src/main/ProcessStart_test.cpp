/*
 * Checks two steps of the program's start against a writable folder: the one-time removal of an
 * older update, and the order in which folders are searched for a file. The cleanup is governed by
 * a stored flag that is cleared only when the removal succeeds, so a second call either leaves
 * newer files alone or tries again.
 */
#include "main/ProcessStart.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/UpdateInstall.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TestEnv.h"

namespace {

using engine::FileUtils;

class ProcessStartTest : public testenv::EngineTest {
protected:
    static std::string dir() { return FileUtils::instance().writable_dir(); }
    // Paths are joined without a separator, so dir() has to end in a slash. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void put(const std::string& relative, const std::string& text = "x") {
        const std::string path = dir() + relative;
        FileUtils::create_directories(std::filesystem::path(path).parent_path().string());
        ASSERT_TRUE(FileUtils::write_file_atomic(path, text));
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(dir() + relative); }
    void put_old_update() {
        put("src/GameEx/Resources/x.json");
        put("res/layouts/home.json");
        put(UpdateInstall::kCurrentVersionFile);
        put(UpdateInstall::kManifestFile);
        put("1.2.0.zip");
    }
};

TEST_F(ProcessStartTest, TheFirstStartOfAnInstallRemovesAnOlderUpdateOnceAndKeepsDownloadedPackages) {
    auto& store = engine::KeyValueStore::instance();
    put_old_update();
    ASSERT_TRUE(exists("src/GameEx/Resources/x.json"));
    ASSERT_TRUE(ProcessStart::clean_first_run());
    EXPECT_FALSE(exists("src"));
    EXPECT_FALSE(exists("res"));
    EXPECT_FALSE(exists(UpdateInstall::kCurrentVersionFile));
    EXPECT_FALSE(exists(UpdateInstall::kManifestFile));
    EXPECT_TRUE(exists("1.2.0.zip"));
    // The fallback is true, so reading false proves that the flag was really stored.
    EXPECT_FALSE(store.get_bool(ProcessStart::kFirstRunKey, true));

    // An update installed since stays at the next start.
    put_old_update();
    ASSERT_TRUE(ProcessStart::clean_first_run());
    EXPECT_TRUE(exists("src/GameEx/Resources/x.json"));
    EXPECT_TRUE(exists(UpdateInstall::kCurrentVersionFile));
}

// Having nothing to remove counts as success, and the flag is still cleared.
TEST_F(ProcessStartTest, AFreshFolderCleansUpWithoutError) {
    EXPECT_TRUE(ProcessStart::clean_first_run());
    EXPECT_FALSE(engine::KeyValueStore::instance().get_bool(ProcessStart::kFirstRunKey, true));
}

TEST_F(ProcessStartTest, ARemovalThatFailsLeavesTheFlagSoTheNextStartTriesAgain) {
    put("src/GameEx/Resources/x.json");
    // Without write permission on src its entries cannot be deleted, which makes the removal fail
    // for an ordinary user.
    std::filesystem::permissions(dir() + "src", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root removes what it likes
    const bool cleaned = ProcessStart::clean_first_run();
    std::error_code ec;  // gone when the removal went through
    // Permissions come back before any check or skip, so that the retry below can delete the
    // folder. The error code overload is needed because src may already be gone when running as
    // root.
    std::filesystem::permissions(dir() + "src", std::filesystem::perms::owner_all, ec);
    if (root) GTEST_SKIP() << "running as root: no removal can be made to fail by permissions";
    EXPECT_FALSE(cleaned);
    EXPECT_TRUE(engine::KeyValueStore::instance().get_bool(ProcessStart::kFirstRunKey, true));
    EXPECT_TRUE(ProcessStart::clean_first_run());
    EXPECT_FALSE(exists("src"));
}

TEST_F(ProcessStartTest, TheWritableFolderComesBeforeThePackageInBothOrders) {
    // Assets are looked up in res/images before res, and program files in res before src. Each
    // pair of files holds the same name in both places, so the path returned shows which folder
    // won.
    ProcessStart::set_search_paths();
    put("res/images/pic.png", "writable images");
    put("res/pic.png", "writable res");
    EXPECT_EQ(FileUtils::instance().full_path_for_asset("pic.png"), dir() + "res/images/pic.png");
    put("res/GameEx/m.json", "res");
    put("src/GameEx/m.json", "src");
    EXPECT_EQ(FileUtils::instance().full_path_for_program("GameEx/m.json"), dir() + "res/GameEx/m.json");
    put("src/GameEx/Resources/Levels/level_1.json", "{}");
    EXPECT_EQ(FileUtils::instance().full_path_for_program("GameEx/Resources/Levels/level_1.json"),
              dir() + "src/GameEx/Resources/Levels/level_1.json");
    // No level_2.json was put in the writable folder, so the search falls through to the package.
    EXPECT_EQ(FileUtils::instance().full_path_for_program("GameEx/Resources/Levels/level_2.json"),
              FileUtils::instance().package_root() + "src/GameEx/Resources/Levels/level_2.json");
}

}  // namespace
