// Packages and keys for the update folder: a files folder holding what no game would install is
// refused at once, naming the file, so no signed package that every start then fails on is ever
// listed; and the key pair the games trust is never replaced.
#include "UpdatePackager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/UpdateInstall.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::FileUtils;

struct FilesCase {
    const char* name;
    std::string file;   // under the files folder
    std::string bytes;
};

class UpdatePackagerTest : public testenv::EngineTest {};
class UpdatePackagerRefusal : public UpdatePackagerTest, public ::testing::WithParamInterface<FilesCase> {};

TEST_P(UpdatePackagerRefusal, NamesTheFileAndWritesNoPackageNorManifest) {
    const FilesCase& c = GetParam();
    const std::string files = data_dir_ + "files/", updates = data_dir_ + "updates/";
    ASSERT_TRUE(FileUtils::write_file_atomic(files + "res/layouts/home.json", "{\"node\": {}}"));
    ASSERT_TRUE(FileUtils::write_file_atomic(files + c.file, c.bytes));
    std::string why;
    EXPECT_FALSE(UpdatePackager::pack(UpdateKeys::generate().secret, "1.2.0", files, updates, "1.1.0", &why));
    EXPECT_NE(why.find(c.file), std::string::npos) << why;
    EXPECT_FALSE(FileUtils::is_file(updates + "1.2.0.zip"));
    EXPECT_FALSE(FileUtils::is_file(updates + UpdateInstall::kManifestFile));
}

const FilesCase kFilesCases[] = {
    // A copy of the package's own tree brings its installed-version file along.
    {"CopiedVersionFile", std::string("src/") + UpdateInstall::kCurrentVersionFile, UpdateInstall::version_file_text("1.1.0")},
    {"TempVersionFileUnderRes", std::string("res/") + UpdateInstall::kTempVersionFile, UpdateInstall::version_file_text("1.2.0")},
    {"ColonInAName", "res/layouts/a:b.json", "{}"},
    {"CutTable", "res/script/section_info.json", "[{\"section_id\": 1,"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UpdatePackagerRefusal, ::testing::ValuesIn(kFilesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdatePackagerTest, KeygenNeverReplacesAPairSoTheGamesTrustingItKeepTheirKey) {
    const std::string keys = data_dir_ + "keys/";
    std::string why;
    ASSERT_TRUE(UpdatePackager::keygen(keys, &why)) << why;
    const auto secret = FileUtils::read_file(keys + "update.key"), pub = FileUtils::read_file(keys + "update.pub");
    EXPECT_FALSE(UpdatePackager::keygen(keys, &why));
    EXPECT_NE(why.find("update.key"), std::string::npos) << why;
    EXPECT_EQ(FileUtils::read_file(keys + "update.key"), secret);
    EXPECT_EQ(FileUtils::read_file(keys + "update.pub"), pub);
}

}  // namespace
