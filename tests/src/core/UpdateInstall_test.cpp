/*
 * Checks how a packaged update becomes the live version. The package is unpacked into a staging
 * folder, a marker file records that it is to be installed, and the files then move into place and
 * the version file names the new version. finish_pending settles what an earlier run left behind:
 * with the marker it completes the move, without it the staged files are thrown away. The tests
 * work on real files in the fixture's data folder.
 */
#include "core/UpdateInstall.h"

#include <gtest/gtest.h>

#include "UpdatePackager.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::FileUtils;

class UpdateInstallTest : public testenv::EngineTest {
protected:
    // Stages a package of version v with two files, each holding v as a JSON text.
    void stage(const std::string& v) {
        const std::string zip = data_dir_ + v + ".zip";
        std::string why;
        ASSERT_TRUE(UpdatePackager::write_zip(zip,
                                              {{"res/a.json", quoted(v)}, {"src/b.json", quoted(v)},
                                               {UpdateInstall::kTempVersionFile, UpdateInstall::version_file_text(v)}},
                                              &why));
        ASSERT_TRUE(UpdateInstall::stage(data_dir_, zip, 1 << 20, &why)) << why;
    }
    static std::string quoted(const std::string& v) { return "\"" + v + "\""; }
    std::optional<std::string> current() { return UpdateInstall::read_version_file(data_dir_ + UpdateInstall::kCurrentVersionFile); }
};

TEST_F(UpdateInstallTest, AStartFindingTheMarkerFinishesTheInstall) {
    stage("B");
    // As a stop right after the marker and the first move leaves it.
    ASSERT_TRUE(FileUtils::write_file_atomic(data_dir_ + UpdateInstall::kMarkerFile, UpdateInstall::version_file_text("B")));
    // A rename does not create folders, so the target folder must exist first.
    FileUtils::create_directories(data_dir_ + "res");
    // After this a.json has already left the staging folder, so finishing has to accept its
    // absence there and move just b.json.
    ASSERT_EQ(std::rename((data_dir_ + UpdateInstall::kStagingFolder + "res/a.json").c_str(), (data_dir_ + "res/a.json").c_str()), 0);
    UpdateInstall::finish_pending(data_dir_);
    EXPECT_EQ(FileUtils::read_file(data_dir_ + "res/a.json"), quoted("B"));
    EXPECT_EQ(FileUtils::read_file(data_dir_ + "src/b.json"), quoted("B"));
    EXPECT_EQ(current(), "B");
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + UpdateInstall::kMarkerFile));
    EXPECT_FALSE(FileUtils::is_directory(data_dir_ + UpdateInstall::kStagingFolder));
}

TEST_F(UpdateInstallTest, AnInstalledFileIsFoundWhereALookupFoundNothingBefore) {
    auto& files = FileUtils::instance();
    // These lookups must fail before the install: they give the file lookup a chance to remember a
    // miss, which would hide the files installed below.
    ASSERT_EQ(files.full_path_for_asset("a.json"), "");
    ASSERT_EQ(files.full_path_for_program("b.json"), "");
    stage("B");
    ASSERT_TRUE(UpdateInstall::commit(data_dir_, "B"));
    EXPECT_EQ(files.full_path_for_asset("a.json"), files.writable_dir() + "res/a.json");
    EXPECT_EQ(files.full_path_for_program("b.json"), files.writable_dir() + "src/b.json");
}

// Staging alone decides nothing. With no marker the staging folder is dropped, and version A,
// written before, stays current.
TEST_F(UpdateInstallTest, AStagedPackageWithoutTheMarkerNeverGoesLive) {
    ASSERT_TRUE(UpdateInstall::write_current_version(data_dir_, "A"));
    stage("B");
    UpdateInstall::finish_pending(data_dir_);
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + "res/a.json"));
    EXPECT_FALSE(FileUtils::is_directory(data_dir_ + UpdateInstall::kStagingFolder));
    EXPECT_EQ(current(), "A");
}

// A chunk that returns one valid version text is accepted. "../x" is a text but no valid version,
// and the table, the bare call and the empty file return no text; each of these gives nullopt.
TEST_F(UpdateInstallTest, VersionFilesReadAsDataOfOneValidVersion) {
    const std::string path = data_dir_ + "v.dat";
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {UpdateInstall::version_file_text("1.2.0"), "1.2.0"},
        {"local str = \"../x\"\nreturn str\n", std::nullopt},
        {"local t = {}\nreturn t\n", std::nullopt},
        {"os.execute(\"x\")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, version] : cases) {
        ASSERT_TRUE(FileUtils::write_file_atomic(path, text));
        EXPECT_EQ(UpdateInstall::read_version_file(path), version) << text;
    }
}

}  // namespace
