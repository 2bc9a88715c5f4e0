// A package made by the packaging tool changes one text of a layout: the update check installs
// it, what is loaded afterwards shows the new text, and the next check finds the game up to date.
#include <gtest/gtest.h>

#include <filesystem>

#include "UpdatePackager.h"
#include "UI/Layer/CaptureScreenLayer.h"
#include "core/UpdateCheck.h"
#include "core/UpdateInstall.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "support/UpdateTest.h"

namespace {

using engine::FileUtils;

const engine::Node* find_named(const engine::Node* node, const std::string& name) {
    if (node->name() == name) return node;
    for (const auto& child : node->children())
        if (auto found = find_named(child.get(), name)) return found;
    return nullptr;
}

// The close button's mark, a text the popup's code leaves as its layout gives it.
std::string popup_close_text() {
    auto layout = engine::LayoutReader::load("common_popup.csb");
    auto text = dynamic_cast<const engine::Text*>(layout ? find_named(layout.root.get(), "text_x") : nullptr);
    return text ? text->string() : "<missing>";
}

class UpdateEndToEnd : public testenv::UpdateTest {};

TEST_F(UpdateEndToEnd, APackagedTextChangeIsLoadedAfterTheCheckAndTheNextCheckDownloadsNothing) {
    const std::string keys = testenv::make_temp_dir(), files = testenv::make_temp_dir();
    std::string why;
    ASSERT_TRUE(UpdatePackager::keygen(keys, &why)) << why;
    auto secret = UpdatePackager::read_secret(keys + "update.key", &why);
    ASSERT_TRUE(secret) << why;
    manager_->set_public_key(*UpdateKeys::public_key_from_hex(*FileUtils::read_file(keys + "update.pub")));
    std::string layout = *FileUtils::read_file(std::string(SOURCE_ROOT) + "/res/layouts/common_popup.json");
    ASSERT_EQ(popup_close_text(), "×");
    layout.replace(layout.find("\"×\""), std::string("\"×\"").size(), "\"关\"");
    ASSERT_TRUE(FileUtils::write_file_atomic(files + "res/layouts/common_popup.json", layout));
    const auto shipped = manager_->get_current_version();
    ASSERT_TRUE(shipped);  // the package's own, with nothing in the writable directory yet
    ASSERT_TRUE(UpdatePackager::pack(*secret, "1.2.0", files, updates_, *shipped, &why)) << why;

    answer_ = Answer::Nothing;  // the check answers by itself
    UpdateCheck check(*manager_);
    check.start(server_->endpoint(), data_dir_);
    EXPECT_EQ(check.band_text(), "检查新版本...");
    ASSERT_TRUE(step_network_until([&] { return check.outcome() != UpdateCheck::Outcome::Running; }));
    EXPECT_EQ(check.outcome(), UpdateCheck::Outcome::Succeeded);
    EXPECT_EQ(check.band_text(), "下载更新内容...");
    EXPECT_EQ(take_events(), (std::vector<std::string>{"REQUEST_UPDATE_CONFIRM", "UPDATE_SUCCEEDED"}));
    EXPECT_EQ(installed(), "1.2.0");
    EXPECT_EQ(popup_close_text(), "关");
    EXPECT_EQ(CaptureScreenLayer::version_list_text(*manager_), "1:" + *shipped + ",2:1.2.0,")
        << "the developer listing of the stored version list";
    server_->take_requests();

    check.start(server_->endpoint(), data_dir_);
    ASSERT_TRUE(step_network_until([&] { return check.outcome() != UpdateCheck::Outcome::Running; }));
    EXPECT_EQ(check.outcome(), UpdateCheck::Outcome::Succeeded);
    EXPECT_EQ(check.band_text(), "检查新版本...");
    EXPECT_EQ(take_events(), std::vector<std::string>{"UPDATE_SUCCEEDED"});
    EXPECT_EQ(server_->take_requests(), std::vector<std::string>{UpdateInstall::kManifestFile});

    std::error_code ec;
    std::filesystem::remove_all(keys, ec);
    std::filesystem::remove_all(files, ec);
}

}  // namespace
