// Manifests and packages made to harm: each is refused, and nothing outside the staging folder is
// written (the writable directory lists the same files with the same bytes before and after).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "UpdatePackager.h"
#include "core/GameKernel.h"
#include "core/UpdateInstall.h"
#include "engine/platform/FileUtils.h"
#include "support/UpdateTest.h"

namespace {

using engine::FileUtils;

constexpr const char* kRequest = "REQUEST_UPDATE_CONFIRM";
constexpr const char* kSucceeded = "UPDATE_SUCCEEDED";
constexpr const char* kFailed = "UPDATE_FAILED";

// For a link entry the bytes are the path it points to, not file content.
struct RawEntry {
    std::string name;
    std::string bytes;
    bool link = false;
};

// A zip of these entries exactly as named; a link entry carries the link mode in its attributes.
void write_raw_zip(const std::string& path, const std::vector<RawEntry>& entries) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const RawEntry& e : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must stay alive until then.
        zip_source_t* src = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t index = zip_file_add(zip, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << e.name;
        // The Unix mode belongs in the upper 16 bits of the external attributes, hence the shift
        // by 16.
        if (e.link)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

std::string temp_of(const std::string& v) { return UpdateInstall::version_file_text(v); }

// Writes 100 as the uncompressed size in the local and the central header of every entry.
void understate_sizes(const std::string& path) {
    std::string bytes = *FileUtils::read_file(path);
    // The search goes on 4 bytes past each match, so a header just patched is not found again. The
    // size is stored little-endian, which puts the 100 in the first byte.
    auto patch = [&](const std::string& signature, std::size_t offset) {
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
            const char size[4] = {100, 0, 0, 0};
            bytes.replace(at + offset, 4, size, 4);
        }
    };
    // The uncompressed size sits 22 bytes into a local header and 24 into a central one, which
    // carries an extra two-byte field before it.
    patch(std::string("PK\x03\x04", 4), 22);
    patch(std::string("PK\x01\x02", 4), 24);
    ASSERT_TRUE(FileUtils::write_file_atomic(path, bytes));
    FileUtils::remove_file(path + ".bak");
}

// Tests using expect_refused must install version A first, since it checks that A is still the
// installed version afterwards.
class UpdateRefusal : public testenv::UpdateTest {
protected:
    // Runs with the writable directory listed before and after; the run must end with expect and
    // leave every file as it was.
    void expect_refused(const std::vector<std::string>& expect) {
        const auto before = listing(data_dir_);
        // True means that the run came to an end, not that it updated: runs ending in
        // UPDATE_FAILED pass here too. The events tell the outcome.
        ASSERT_TRUE(run_update());
        EXPECT_EQ(take_events(), expect);
        EXPECT_EQ(listing(data_dir_), before);
        EXPECT_EQ(installed(), "A");
    }
};

// The function gets the fixture's key pair, so a case can sign with it, sign with another key or
// not sign at all.
struct ManifestCase {
    const char* name;
    std::function<std::string(const UpdateKeys::Pair&)> served;
};

// Puts any signature beside any body, which UpdateManifest::write would not allow. dump() quotes
// and escapes the body, so the manifest travels as a JSON string; the signature is inserted as it
// is.
std::string signed_envelope(const std::string& body, const std::string& signature) {
    return "{\"manifest\": " + nlohmann::json(body).dump() + ", \"signature\": \"" + signature + "\"}";
}

const ManifestCase kManifestCases[] = {
    {"SignedByAnotherKey", [](const UpdateKeys::Pair&) {
         // The entries are well formed, with 64 hex digits as the digest, so the foreign key is
         // what is wrong.
         return UpdateManifest::write({{"A", 0, ""}, {"B", 10, std::string(64, 'a')}}, UpdateKeys::generate().secret);
     }},
    {"SignatureOfAnotherManifest", [](const UpdateKeys::Pair& keys) {
         // The signature is genuine but made over a list holding A alone, while the served body
         // adds B.
         const std::string other = R"({"versions":[{"version":"A"}]})";
         return signed_envelope(R"({"versions":[{"version":"A"},{"version":"B","size":10,"sha256":")" + std::string(64, 'a') + "\"}]}",
                                UpdateKeys::sign(other, keys.secret));
     }},
    {"VersionClimbingOutOfTheFolder", [](const UpdateKeys::Pair& keys) {
         // Signed with the fixture's own key, so the refusal has to come from the version name.
         return UpdateManifest::write({{"A", 0, ""}, {"../../x", 10, std::string(64, 'a')}}, keys.secret);
     }},
    {"TenMegabytes", [](const UpdateKeys::Pair&) { return std::string(10 << 20, ' ') + "{}"; }},
};

class ManifestRefusal : public UpdateRefusal, public ::testing::WithParamInterface<ManifestCase> {
protected:
    // Overwrites the manifest in the served folder, so it must come after publish and
    // store_served_manifest where a test uses them.
    void serve_case() {
        ASSERT_TRUE(FileUtils::write_file_atomic(updates_ + UpdateInstall::kManifestFile, GetParam().served(keys_)));
    }
};

TEST_P(ManifestRefusal, WithNoStoredManifestTheGameGoesOnUnchecked) {
    install("A");
    serve_case();
    // A refused manifest does not fail the run: it ends in success with A kept, and the manifest
    // is the only file requested.
    expect_refused({kSucceeded});
    EXPECT_EQ(server_->take_requests(), std::vector<std::string>{UpdateInstall::kManifestFile});
}

TEST_P(ManifestRefusal, TheStoredManifestStaysAndDecides) {
    install("A");
    publish({"A"});
    // Keeps the good manifest, which lists A alone, before the refused one replaces it on the
    // server. Deciding by it means there is nothing to install, so no confirm event comes.
    store_served_manifest();
    serve_case();
    expect_refused({kSucceeded});
    EXPECT_EQ(server_->take_requests(), std::vector<std::string>{UpdateInstall::kManifestFile});
}

INSTANTIATE_TEST_SUITE_P(Cases, ManifestRefusal, ::testing::ValuesIn(kManifestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the stored manifest lists B, while the served one has a foreign signature and lists A
// alone. Following the served one would leave A installed and raise no confirm event.
TEST_F(UpdateRefusal, ARefusedDownloadFallsBackToTheStoredManifestWhichStillInstalls) {
    install("A");
    make_package("B");
    publish({"A", "B"});
    store_served_manifest();
    ASSERT_TRUE(FileUtils::write_file_atomic(updates_ + UpdateInstall::kManifestFile,
                                             UpdateManifest::write({{"A", 0, ""}}, UpdateKeys::generate().secret)));
    ASSERT_TRUE(run_update());
    EXPECT_EQ(take_events(), (std::vector<std::string>{kRequest, kSucceeded}));
    EXPECT_EQ(installed(), "B");
}

struct PackageCase {
    const char* name;
    // Makes B.zip in the folder and gives its manifest entry.
    std::function<UpdateManifest::Entry(testenv::UpdateTest&, const std::string& zip)> make;
};

// States the file's true size and digest, so a case using it unchanged must be refused for what is
// inside the zip. Call it after the last change to the file.
UpdateManifest::Entry honest(const std::string& zip) {
    return {"B", std::filesystem::file_size(zip), *UpdateKeys::sha256_of_file(zip)};
}

// The entries are captured by value because the returned function lives on in the case table. A
// version file naming B is added, so the listed entries are what sets the package apart.
std::function<UpdateManifest::Entry(testenv::UpdateTest&, const std::string&)> with_entries(std::vector<RawEntry> entries) {
    return [entries](testenv::UpdateTest&, const std::string& zip) {
        auto all = entries;
        all.push_back({UpdateInstall::kTempVersionFile, temp_of("B")});
        write_raw_zip(zip, all);
        return honest(zip);
    };
}

const PackageCase kPackageCases[] = {
    {"DigestDiffers", [](testenv::UpdateTest&, const std::string& zip) {
         write_raw_zip(zip, {{"res/a.json", "B"}, {UpdateInstall::kTempVersionFile, temp_of("B")}});
         auto e = honest(zip);
         // Changes the first digit only: a 0 becomes 1 and any other digit becomes 0, so the
         // digest always differs and is still valid hex.
         e.sha256[0] = e.sha256[0] == '0' ? '1' : '0';
         return e;
     }},
    {"LargerThanStated", [](testenv::UpdateTest&, const std::string& zip) {
         write_raw_zip(zip, {{"res/a.json", "B"}, {UpdateInstall::kTempVersionFile, temp_of("B")}});
         auto e = honest(zip);
         // The digest stays right; only the stated size is 10 bytes short of the real file.
         e.size -= 10;
         return e;
     }},
    {"ParentFolderEntry", with_entries({{"../x", "x"}})},
    {"AbsoluteEntry", with_entries({{"/etc/x", "x"}})},
    {"BackslashEntry", with_entries({{"res\\..\\x", "x"}})},
    {"LinkEntry", with_entries({{"res/link", "/etc/passwd", true}})},
    {"EntryOutsideSrcAndRes", with_entries({{"lib/x", "x"}})},
    {"VersionFileUnderRes", with_entries({{std::string("res/") + UpdateInstall::kCurrentVersionFile, temp_of("Z")}})},
    // The start scene's own layout, cut short: live, it would leave every later start blank.
    {"CutLayout", with_entries({{"res/layouts/home.json", "{\"node\": {\"children\": ["}})},
    // Defaults without their bag list: live, every later start would refuse to make a profile.
    {"DefaultsWithoutTheirBag", with_entries({{GameKernel::kDefaultsPackageFile, "{\"player_max_power\": 15}"}})},
    {"DeclaredSizeLies", [](testenv::UpdateTest&, const std::string& zip) {
         // The 4 MiB of zeros exceed the 1 MiB limit set by the test, while the patched headers
         // claim 100 bytes. The entry is made after patching, so size and digest match the file.
         write_raw_zip(zip, {{"res/big.bin", std::string(4 << 20, '\0')}, {UpdateInstall::kTempVersionFile, temp_of("B")}});
         understate_sizes(zip);
         return honest(zip);
     }},
    {"TruncatedZip", [](testenv::UpdateTest&, const std::string& zip) {
         // Cutting the file in half loses the central directory at its end. The digest is taken
         // from the cut file, so the broken zip itself is what must be noticed.
         write_raw_zip(zip, {{"res/a.json", std::string(5000, 'q')}, {UpdateInstall::kTempVersionFile, temp_of("B")}});
         std::string bytes = *FileUtils::read_file(zip);
         FileUtils::write_file_atomic(zip, bytes.substr(0, bytes.size() / 2));
         FileUtils::remove_file(zip + ".bak");
         return honest(zip);
     }},
};

class PackageRefusal : public UpdateRefusal, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageRefusal, FailsTheRunAndWritesNothingOutsideTheStagingFolder) {
    install("A");
    // 1048576 bytes, small enough for the 4 MiB case to pass it without a huge package.
    manager_->set_max_unpacked_bytes(1 << 20);
    const std::string zip = updates_ + "B.zip";
    // The case's function runs while the arguments are built, so B.zip is in the folder before the
    // manifest naming it is published.
    publish_entries({{"A", 0, ""}, GetParam().make(*this, zip)});
    // Stored before expect_refused takes its first listing, so the kept manifest does not count as
    // a file changed by the run.
    store_served_manifest();
    // The confirm event shows that the manifest was accepted and B was on offer; the failure then
    // belongs to the package.
    expect_refused({kRequest, kFailed});
}

// Each case's name becomes part of its test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PackageRefusal, ::testing::ValuesIn(kPackageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
