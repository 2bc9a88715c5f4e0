// Whole update runs against a loopback update folder: what the client hears, what is fetched,
// what goes live.
#include <gtest/gtest.h>

#include "core/UpdateInstall.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/UpdateTest.h"

namespace {

using engine::FileUtils;
using Events = std::vector<std::string>;
using Files = std::vector<std::string>;

constexpr const char* kRequest = "REQUEST_UPDATE_CONFIRM";
constexpr const char* kSucceeded = "UPDATE_SUCCEEDED";
constexpr const char* kFailed = "UPDATE_FAILED";
constexpr const char* kManifest = "version_manifest.json";

struct RunExpect {
    Events events;
    Files fetched;
    std::string installed;  // the current version after the run
};

struct ReportCase {
    const char* name;
    std::vector<std::string> listed;               // the served manifest; empty: none served
    std::vector<std::pair<std::string, std::string>> packages;  // version, temp version inside
    std::string installed;
    testenv::UpdateTest::Answer answer;
    std::vector<std::string> cut_once;             // packages whose first download drops halfway
    std::vector<RunExpect> runs;
    std::vector<std::string> live;                 // versions whose file is live at the end
};

class UpdateReport : public testenv::UpdateTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(UpdateReport, EachRunHearsItsOutcomeFetchesOnlyWhatItNeedsAndInstallsWhole) {
    const ReportCase& c = GetParam();
    for (const auto& [v, temp] : c.packages) make_package(v, temp);
    if (!c.listed.empty()) publish(c.listed);
    install(c.installed);
    answer_ = c.answer;
    for (const auto& v : c.cut_once) server_->cut(v + ".zip");
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        ASSERT_TRUE(run_update());
        EXPECT_EQ(take_events(), c.runs[i].events);
        EXPECT_EQ(server_->take_requests(), c.runs[i].fetched);
        EXPECT_EQ(installed(), c.runs[i].installed);
        // Neither a staging folder, an install marker nor a part file is left behind.
        EXPECT_FALSE(FileUtils::is_directory(data_dir_ + UpdateInstall::kStagingFolder));
        EXPECT_FALSE(FileUtils::is_file(data_dir_ + UpdateInstall::kMarkerFile));
        for (const auto& [name, bytes] : listing(data_dir_)) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
        server_ = std::make_unique<testenv::UpdateServer>(updates_);  // a retry finds the server whole again
        manager_->init(server_->base_url(), server_->base_url(), data_dir_);
    }
    for (const auto& [v, temp] : c.packages) {
        const bool live = std::find(c.live.begin(), c.live.end(), v) != c.live.end();
        EXPECT_EQ(FileUtils::is_file(data_dir_ + "res/layouts/pkg_" + v + ".json"), live) << v;
    }
}

const ReportCase kReportCases[] = {
    {"NoManifestAnywhere", {}, {}, "A", testenv::UpdateTest::Answer::Confirm, {},
     {{{kSucceeded}, {kManifest}, "A"}}, {}},
    {"UpToDate", {"A"}, {}, "A", testenv::UpdateTest::Answer::Confirm, {},
     {{{kSucceeded}, {kManifest}, "A"}}, {}},
    {"TwoVersionsBehindInstallsBothInOrder", {"A", "B", "C"}, {{"B", ""}, {"C", ""}}, "A",
     testenv::UpdateTest::Answer::Confirm, {},
     {{{kRequest, kSucceeded}, {kManifest, "B.zip", "C.zip"}, "C"}}, {"B", "C"}},
    {"InstalledVersionNotListed", {"B", "C"}, {{"B", ""}, {"C", ""}}, "A", testenv::UpdateTest::Answer::Confirm, {},
     {{{kFailed}, {kManifest}, "A"}}, {}},
    {"WrongTempVersionPutsNothingLive", {"A", "B"}, {{"B", "X"}}, "A", testenv::UpdateTest::Answer::Confirm, {},
     {{{kRequest, kFailed}, {kManifest, "B.zip"}, "A"}}, {}},
    {"CanceledDownloadsNothing", {"A", "B"}, {{"B", ""}}, "A", testenv::UpdateTest::Answer::Cancel, {},
     {{{kRequest, kSucceeded}, {kManifest}, "A"}}, {}},
    {"RetryAfterAHalfDownloadFetchesOnlyTheMissingVersion", {"A", "B", "C"}, {{"B", ""}, {"C", ""}}, "A",
     testenv::UpdateTest::Answer::Confirm, {"C"},
     {{{kRequest, kFailed}, {kManifest, "B.zip", "C.zip"}, "B"}, {{kRequest, kSucceeded}, {kManifest, "C.zip"}, "C"}},
     {"B", "C"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, UpdateReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
