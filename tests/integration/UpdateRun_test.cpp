// Whole update runs against a loopback update folder: what the client hears, what is fetched,
// what goes live.
#include <gtest/gtest.h>

#include <filesystem>

#include "UpdatePackager.h"
#include "core/UpdateCheck.h"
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

// The vectors are compared whole, so a missing, extra or reordered event or request fails the run.
// For example {kRequest, kSucceeded} rejects a second kSucceeded.
struct RunExpect {
    Events events;
    Files fetched;
    std::string installed;  // the current version after the run
};

// The runs of one case share a data folder, so a later run starts from what the earlier one
// installed. Here installed is the version before the first run, while RunExpect::installed is the
// one after a run.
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

// Packages and manifest are laid out first, then the runs follow one another. Events are taken
// after a run, which empties the record, so the next comparison sees its own run alone.
TEST_P(UpdateReport, EachRunHearsItsOutcomeFetchesOnlyWhatItNeedsAndInstallsWhole) {
    const ReportCase& c = GetParam();
    for (const auto& [v, temp] : c.packages) make_package(v, temp);
    if (!c.listed.empty()) publish(c.listed);
    install(c.installed);
    answer_ = c.answer;
    // The cut is set on the first server object, which is replaced after the first run, so it
    // cannot hit a retry.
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
        // The assignment builds the new server and then destroys the old one, so the manager must
        // be given the new address by init before the next run. The new object also begins its own
        // request record.
        server_ = std::make_unique<testenv::UpdateServer>(updates_);  // a retry finds the server whole again
        manager_->init(server_->base_url(), server_->base_url(), data_dir_);
    }
    // Checked in both directions: a package left out of live must have no file in place. With B
    // and C both in live, B's file must also survive the install of C.
    for (const auto& [v, temp] : c.packages) {
        const bool live = std::find(c.live.begin(), c.live.end(), v) != c.live.end();
        EXPECT_EQ(FileUtils::is_file(data_dir_ + "res/layouts/pkg_" + v + ".json"), live) << v;
    }
}

// No manifest and a canceled confirmation both end in kSucceeded with A kept, while an installed
// version absent from the list fails before any confirmation is asked. Packages count one by one:
// in the last case B is already installed when C is cut, so the first run ends at B and the second
// fetches C.zip without B.zip.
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

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class UpdateRunTest : public testenv::UpdateTest {};

TEST_F(UpdateRunTest, ARetryDiscardsTheFirstRunSoOneConfirmationMovesOneRunByOneState) {
    install("A");
    make_package("B");
    publish({"A", "B"});
    // The fixture stays silent, so the run waits in update_confirm until the test itself
    // dispatches the confirmation.
    answer_ = Answer::Nothing;
    manager_->start_update_ex();
    ASSERT_TRUE(step_network_until([&] { return manager_->run_state() == "update_confirm"; }));
    // Started again while the first run still waits. The manifest is fetched and the question
    // asked a second time, hence two kRequest events and two kManifest requests below.
    manager_->start_update_ex();
    ASSERT_TRUE(step_network_until([&] { return manager_->run_state() == "update_confirm"; }));
    EXPECT_EQ(take_events(), (Events{kRequest, kRequest}));
    // No network step lies between the two dispatches, so the state checked after them comes from
    // the dispatch alone. The second one must find nothing left to confirm and leave the state
    // where it is.
    engine::Director::instance().event_dispatcher().dispatch_custom(UpdateManager::kUpdateConfirmed);
    EXPECT_EQ(manager_->run_state(), "download_update");
    engine::Director::instance().event_dispatcher().dispatch_custom(UpdateManager::kUpdateConfirmed);
    EXPECT_EQ(manager_->run_state(), "download_update");
    ASSERT_TRUE(step_network_until([&] { return outcomes_ > 0; }));
    // Extra frames after the outcome give a second, late outcome time to show up in the events
    // compared next.
    step_frames(30);
    EXPECT_EQ(take_events(), Events{kSucceeded});
    EXPECT_EQ(server_->take_requests(), (Files{kManifest, kManifest, "B.zip"}));
    EXPECT_EQ(installed(), "B");
}

TEST_F(UpdateRunTest, ProgressStaysZeroUntilASizeIsKnown) {
    install("A");
    make_package("B");
    publish({"A", "B"});
    server_->unsized(kManifest);
    server_->unsized("B.zip");
    std::vector<int> seen;
    auto& events = engine::Director::instance().event_dispatcher();
    // Reads the progress inside the event, at the moment a listener would draw it.
    auto sample = [&](engine::EventCustom&) { seen.push_back(manager_->run_progress()); };
    auto a = events.add_custom_listener(UpdateManager::kDownloadManifestProgress, sample);
    auto b = events.add_custom_listener(UpdateManager::kDownloadUpdateProgress, sample);
    ASSERT_TRUE(run_update());
    // The listeners hold references to locals of this test, while the dispatcher belongs to a
    // singleton that outlives it, so they must be removed before the test returns.
    events.remove_listener(a);
    events.remove_listener(b);
    EXPECT_EQ(take_events(), (Events{kRequest, kSucceeded}));
    // Without a sample the loop below would pass while checking nothing.
    ASSERT_FALSE(seen.empty());
    for (int p : seen) EXPECT_EQ(p, 0);
}

TEST_F(UpdateRunTest, TheClientsBandReadsCheckingThenDownloadingAndTheOutcomeLetsTheGameGoOn) {
    install("A");
    make_package("B");
    publish({"A", "B"});
    answer_ = Answer::Nothing;  // the check answers by itself
    UpdateCheck check(*manager_);
    EXPECT_EQ(check.band_text(), "...");
    check.start(server_->endpoint(), data_dir_);
    EXPECT_EQ(check.band_text(), "检查新版本...");
    // The band keeps its last text once the run ends, so the end is read from outcome() and not
    // from the text.
    ASSERT_TRUE(step_network_until([&] { return check.outcome() != UpdateCheck::Outcome::Running; }));
    EXPECT_EQ(check.band_text(), "下载更新内容...");
    EXPECT_EQ(check.outcome(), UpdateCheck::Outcome::Succeeded);
    EXPECT_EQ(installed(), "B");
}

TEST_F(UpdateRunTest, AnInstallCutByAFailedMoveIsFinishedWholeByTheNextStart) {
    install("A");
    std::string why;
    // Two files are needed for an install that can stop halfway, and the version file must name B
    // for the package to be accepted at all.
    ASSERT_TRUE(UpdatePackager::write_zip(updates_ + "B.zip",
                                          {{"res/layouts/one_B.json", "\"B\""}, {"res/layouts/two_B.json", "\"B\""},
                                           {UpdateInstall::kTempVersionFile, UpdateInstall::version_file_text("B")}},
                                          &why))
        << why;
    publish({"A", "B"});
    // A folder where one of the files goes: its move fails, whichever moved first.
    const std::string blocker = data_dir_ + "res/layouts/two_B.json/";
    ASSERT_TRUE(FileUtils::create_directories(blocker));
    // A plain remove refuses a folder that is not empty, so the file inside keeps the obstacle in
    // place even if the install tries to clear its target that way.
    ASSERT_TRUE(FileUtils::write_file_atomic(blocker + "x", "x"));
    ASSERT_TRUE(run_update());
    EXPECT_EQ(take_events(), (Events{kRequest, kFailed}));
    // The version stays A even if one_B.json has already been moved: it must not change before the
    // whole package is in place.
    EXPECT_EQ(installed(), "A");
    std::filesystem::remove_all(blocker);
    // Takes the data folder and nothing else, so the install is completed from what the failed run
    // left on disk, with no second download.
    UpdateInstall::finish_pending(data_dir_);
    EXPECT_EQ(installed(), "B");
    EXPECT_EQ(FileUtils::read_file(data_dir_ + "res/layouts/one_B.json"), "\"B\"");
    EXPECT_EQ(FileUtils::read_file(data_dir_ + "res/layouts/two_B.json"), "\"B\"");
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + UpdateInstall::kMarkerFile));
    EXPECT_FALSE(FileUtils::is_directory(data_dir_ + UpdateInstall::kStagingFolder));
}

}  // namespace
