/*
 * Drives a real update manager against a loopback server, with packages and signed manifests made
 * on the spot. A test fills the served folder with make_package() and publish(), in that order,
 * since an entry takes its size and digest from the package on disk. run_update() then steps
 * network and frames together while listeners record the manager's events and answer its
 * confirmation request. Manager, server and folder are torn down in that order, so nothing is
 * still downloading from a server that has gone.
 */
#include "support/UpdateTest.h"

#include <filesystem>

#include "UpdatePackager.h"
#include "core/UpdateInstall.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace testenv {

namespace fs = std::filesystem;
using engine::FileUtils;

void UpdateTest::SetUp() {
    EngineTest::SetUp();
    keys_ = UpdateKeys::generate();
    // File names are appended to this path directly, so it must end in a slash.
    updates_ = make_temp_dir();
    server_ = std::make_unique<UpdateServer>(updates_);
    manager_ = std::make_unique<UpdateManager>();
    manager_->set_public_key(keys_.public_key);
    manager_->init(server_->base_url(), server_->base_url(), data_dir_);
    auto& events = engine::Director::instance().event_dispatcher();
    for (const char* name : {UpdateManager::kRequestUpdateConfirm, UpdateManager::kUpdateSucceeded, UpdateManager::kUpdateFailed}) {
        listeners_.push_back(events.add_custom_listener(name, [this, name](engine::EventCustom&) {
            // Recorded before the answer is dispatched, so the request stands ahead of whatever
            // the answer sets off.
            events_.push_back(name);
            if (name == std::string(UpdateManager::kRequestUpdateConfirm)) {
                if (answer_ == Answer::Confirm) engine::Director::instance().event_dispatcher().dispatch_custom(UpdateManager::kUpdateConfirmed);
                if (answer_ == Answer::Cancel) engine::Director::instance().event_dispatcher().dispatch_custom(UpdateManager::kUpdateCanceled);
            } else {
                // Success and failure both count; run_update() waits for this number to grow.
                ++outcomes_;
            }
        }));
    }
}

void UpdateTest::TearDown() {
    manager_.reset();
    for (auto id : listeners_) engine::Director::instance().event_dispatcher().remove_listener(id);
    listeners_.clear();
    server_.reset();
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of tear-down.
    fs::remove_all(updates_, ec);
    EngineTest::TearDown();
}

void UpdateTest::install(const std::string& version) {
    ASSERT_TRUE(UpdateInstall::write_current_version(data_dir_, version));
}

void UpdateTest::make_package(const std::string& v, const std::string& temp) {
    std::string why;
    // make_package("1.2") writes 1.2.zip, whose JSON file holds "1.2" in quotes. A different temp
    // makes the version file inside disagree with the package's name.
    ASSERT_TRUE(UpdatePackager::write_zip(updates_ + v + ".zip",
                                          {{"res/layouts/pkg_" + v + ".json", "\"" + v + "\""},
                                           {UpdateInstall::kTempVersionFile, UpdateInstall::version_file_text(temp.empty() ? v : temp)}},
                                          &why))
        << why;
}

UpdateManifest::Entry UpdateTest::entry_of(const std::string& v) const {
    const std::string zip = updates_ + v + ".zip";
    // Without a package file the entry has size 0 and an empty digest.
    if (!FileUtils::is_file(zip)) return {v, 0, ""};
    return {v, fs::file_size(zip), *UpdateKeys::sha256_of_file(zip)};
}

void UpdateTest::publish(const std::vector<std::string>& versions) {
    std::vector<UpdateManifest::Entry> entries;
    for (const auto& v : versions) entries.push_back(entry_of(v));
    publish_entries(entries);
}

void UpdateTest::publish_entries(const std::vector<UpdateManifest::Entry>& entries) {
    // A failed ASSERT ends only this helper; the calling test goes on with the failure recorded.
    ASSERT_TRUE(FileUtils::write_file_atomic(updates_ + UpdateInstall::kManifestFile, UpdateManifest::write(entries, keys_.secret)));
    FileUtils::remove_file(updates_ + UpdateInstall::kManifestFile + ".bak");
}

void UpdateTest::store_served_manifest() {
    auto text = FileUtils::read_file(updates_ + UpdateInstall::kManifestFile);
    ASSERT_TRUE(text);
    ASSERT_TRUE(FileUtils::write_file_atomic(data_dir_ + UpdateInstall::kManifestFile, *text));
}

bool UpdateTest::step_network_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        engine::HttpClient::instance().wait(5);
        step_frames(1);
        // Asked only after a frame, so at least one frame runs even if done() already holds.
        if (done()) return true;
    }
    return false;
}

bool UpdateTest::run_update() {
    // Taken before the start, so an outcome reported inside start_update_ex() counts and one from
    // an earlier run does not.
    const int before = outcomes_;
    manager_->start_update_ex();
    return step_network_until([&] { return outcomes_ > before; });
}

std::vector<std::string> UpdateTest::take_events() { return std::exchange(events_, {}); }

std::map<std::string, std::string> UpdateTest::listing(const std::string& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // A missing dir sets ec and gives an empty map instead of throwing.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        // A file a/b.txt yields the keys "a/" with no text and "a/b.txt" with its bytes, so empty
        // directories show up too.
        if (it->is_regular_file(ec)) out[rel] = FileUtils::read_file(it->path().string()).value_or("<unreadable>");
        else out[rel + "/"] = "";
    }
    return out;
}

}  // namespace testenv
