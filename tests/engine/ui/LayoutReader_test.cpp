/*
 * Feeds layout JSON, inline or from files, to the reader and checks the node tree, the timeline
 * and the error text that come back. Parsing and loading give one result that tests true on
 * success and carries a root, a timeline and an error. Reading and building split that work, so
 * one document can yield several trees. The sample text serves the geometry tests, while tables of
 * bad input pin the wording of failures.
 */
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RadialProgress.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/TestEnv.h"

namespace {

using engine::LayoutReader;

class LayoutReaderTest : public testenv::EngineTest {};

// The tests below depend on these numbers and names. The bar's percent lies past its range, the
// field has a placeholder but no text, and the button says nothing about touch, so those three
// show what the reader or widget supplies itself.
const char* kSample = R"({
  "size": [1080, 1920],
  "root": {"name": "root", "type": "Node", "children": [
    {"name": "node", "type": "Node", "size": [1080, 1920], "percent_position": [0.5, 0.5], "percent_size": [1, 1],
     "children": [
      {"name": "image_dia", "type": "Image", "image": "images/x.png", "size": [800, 600], "position": [540, 960],
       "z": 3, "color": "#ff8800", "children": [
         {"name": "text_title", "type": "Text", "text": "标题", "font_size": 50, "position": [400, 550]},
         {"name": "button_ok", "type": "Button", "image": "images/ok.png", "size": [200, 80], "position": [400, 80]},
         {"name": "bar", "type": "LoadingBar", "size": [400, 30], "percent": 140, "direction": "right"},
         {"name": "cd", "type": "RadialProgress", "size": [80, 80], "percent": 25},
         {"name": "num", "type": "BitmapText", "text": "x20"},
         {"name": "field", "type": "TextField", "placeholder": "点击输入文字", "max_length": 3},
         {"name": "list", "type": "ListView", "size": [300, 400], "margin": 10, "children": [
            {"name": "row_1", "type": "Node", "size": [300, 100]},
            {"name": "row_2", "type": "Node", "size": [300, 100]}]}]},
      {"name": "image_black", "type": "Panel", "background": "#00000080", "visible": false}]}]},
  "timeline": {"animations": [{"name": "x_in", "start": 0, "end": 10}],
               "events": [{"frame": 10, "name": "x_in_end"}],
               "tracks": [{"node": "image_dia", "property": "scale",
                           "frames": [{"frame": 0, "value": [0.5, 0.5]}, {"frame": 10, "value": [1, 1]}]}]}
})";

// The .csb ending is optional: it is dropped when present, and the folder and .json are put around
// what remains.
TEST_F(LayoutReaderTest, AScreenNameFindsItsLayoutFile) {
    EXPECT_EQ(LayoutReader::layout_path("item_info.csb"), "layouts/item_info.json");
    EXPECT_EQ(LayoutReader::layout_path("warning"), "layouts/warning.json");
    auto l = LayoutReader::load("common_popup.csb");
    // The result converts to bool for success, and its error text is printed if the check fails.
    ASSERT_TRUE(l) << l.error;
    EXPECT_NE(l.root->find_descendant("button_get"), nullptr);
    EXPECT_TRUE(l.timeline->has_animation("common_popup_out"));
}

TEST_F(LayoutReaderTest, BuildsTheNodeTreeWithItsGeometry) {
    auto l = LayoutReader::parse("sample", kSample);
    ASSERT_TRUE(l) << l.error;
    // The cast gives null if the name is not found or if the type key built some other class, so
    // one check covers both.
    auto* dia = dynamic_cast<engine::ImageView*>(l.root->find_descendant("image_dia"));
    ASSERT_NE(dia, nullptr);
    EXPECT_EQ(dia->content_size(), engine::Size(800, 600));
    EXPECT_EQ(dia->position(), engine::Vec2(540, 960));
    EXPECT_EQ(dia->local_z_order(), 3);
    // Two hex digits a channel: ff is 255, 88 is 136 and 00 is 0.
    EXPECT_EQ(dia->color(), (engine::Color3{255, 136, 0}));
    EXPECT_DOUBLE_EQ(dia->scale(), 0.5);  // the timeline's first frame
    EXPECT_EQ(dynamic_cast<engine::Text*>(l.root->find_descendant("text_title"))->string(), "标题");
    auto* ok = dynamic_cast<engine::Widget*>(l.root->find_descendant("button_ok"));
    // Nothing in the sample asks for touch, so being a Button is enough to turn it on.
    EXPECT_TRUE(ok->touch_enabled());
    auto* bar = dynamic_cast<engine::LoadingBar*>(l.root->find_descendant("bar"));
    // The sample's 140 is clamped to the full 100.
    EXPECT_DOUBLE_EQ(bar->percent(), 100);
    EXPECT_EQ(bar->direction(), engine::LoadingBar::Direction::Right);
    EXPECT_DOUBLE_EQ(dynamic_cast<engine::RadialProgress*>(l.root->find_descendant("cd"))->percent(), 25);
    auto* field = dynamic_cast<engine::TextField*>(l.root->find_descendant("field"));
    // With no text given, string() returns the placeholder.
    EXPECT_EQ(field->string(), "点击输入文字");
    auto* list = dynamic_cast<engine::ListView*>(l.root->find_descendant("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item_count(), 2u);
    // Two rows of 100 and a margin of 10 need far less than the list's own height of 400, so the
    // inner area does not shrink below the list.
    EXPECT_DOUBLE_EQ(list->inner_size().height, 400);
    auto* black = dynamic_cast<engine::Panel*>(l.root->find_descendant("image_black"));
    EXPECT_FALSE(black->visible());
    // The last pair of digits in #00000080 is the alpha.
    EXPECT_EQ(black->background().a, 0x80);
}

// Fractions win over the absolute size also given for the node, and they are applied again
// whenever the layout pass runs after a resize.
TEST_F(LayoutReaderTest, FractionalGeometryFollowsTheParentsNewSize) {
    auto l = LayoutReader::parse("sample", kSample);
    l.root->set_content_size(engine::Size(900, 1600));
    engine::Widget::update_layout(l.root.get());
    auto* node = l.root->child_by_name("node");
    // A size fraction of 1 gives the parent's whole 900 by 1600; a position fraction of 0.5 gives
    // 450 and 800.
    EXPECT_EQ(node->content_size(), engine::Size(900, 1600));
    EXPECT_EQ(node->position(), engine::Vec2(450, 800));
}

TEST_F(LayoutReaderTest, ABrokenLayoutIsNamedWithWhereItBreaks) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages about a node start with its path of names from the root, so root/r/c is the child c
    // of r. The cases go from unreadable text through wrong shapes and values to faults in the
    // timeline.
    const Case cases[] = {
        {"{", "bad JSON"},
        {"[1]", "root: a node must be an object"},
        {R"({"root": {"name": "r", "type": "Spinner"}})", "root/r: unknown type \"Spinner\""},
        {R"({"root": {"name": "r", "children": [{"name": "c", "position": [1]}]}})", "root/r/c: \"position\" must be a pair"},
        {R"({"root": {"name": "r", "color": "pink"}})", "\"color\" must be a colour"},
        {R"({"root": {"name": "r"}, "timeline": {"tracks": [{"node": "r", "property": "size", "frames": []}]}})",
         "unknown property \"size\""},
        {R"({"root": {"name": "r"}, "timeline": {"animations": [{"start": 0}]}})", "animation without a name"},
    };
    for (const auto& c : cases) {
        auto l = LayoutReader::parse("broken.csb", c.text);
        EXPECT_FALSE(l) << c.text;
        // A substring search, so the reader may put more words around the expected part.
        EXPECT_NE(l.error.find(c.message), std::string::npos) << l.error;
        // A root is present even after a failure, so callers must test the result itself and not
        // its root to learn whether the layout was read.
        EXPECT_TRUE(l.root) << "an empty root stands in";
        EXPECT_TRUE(logged("layout broken.csb"));
    }
}

TEST_F(LayoutReaderTest, AMissingLayoutNamesItsFile) {
    auto l = LayoutReader::load("no_such_screen.csb");
    EXPECT_FALSE(l);
    EXPECT_TRUE(logged("layouts/no_such_screen.json not found"));
    // A name that climbs out of the layout folder is refused too; the last test of this file pins
    // the reason.
    EXPECT_FALSE(LayoutReader::load("../etc/passwd.csb"));
}

// Reading gives a document that can be built from repeatedly. No node is shared between the trees,
// and changing a tree does not write back into the document.
TEST_F(LayoutReaderTest, OneReadingBuildsCopiesThatStandApart) {
    std::string error;
    const auto document = LayoutReader::read("common_popup.csb", error);
    ASSERT_TRUE(document) << error;
    auto first = LayoutReader::build("common_popup.csb", *document);
    auto second = LayoutReader::build("common_popup.csb", *document);
    ASSERT_TRUE(first && second);
    ASSERT_NE(first.root, second.root);
    engine::Node* button = first.root->find_descendant("button_get");
    ASSERT_NE(button, nullptr);
    // The check relies on the layout itself not placing this button at (-7, -7).
    button->set_position(engine::Vec2(-7, -7));
    EXPECT_NE(second.root->find_descendant("button_get")->position(), engine::Vec2(-7, -7));
    // A third build, made after the first copy was changed, must still match a fresh load from the
    // file.
    EXPECT_EQ(LayoutReader::build("common_popup.csb", *document).root->find_descendant("button_get")->position(),
              LayoutReader::load("common_popup.csb").root->find_descendant("button_get")->position());
}

TEST_F(LayoutReaderTest, AReadingThatFailsGivesTheReasonALoadLogs) {
    struct Case {
        const char* name;
        const char* reason;
    };
    // An empty name is refused as a name, before it could be reported as a file that was not
    // found.
    const Case cases[] = {
        {"no_such_screen.csb", "layouts/no_such_screen.json not found"},
        {"../etc/passwd.csb", "not a layout name"},
        {"", "not a layout name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LayoutReader::read(c.name, error)) << c.name;
        // Compared whole, unlike the parse errors above, so any change of wording shows here.
        EXPECT_EQ(error, c.reason);
        // A load must report the same words as a bare read.
        EXPECT_EQ(LayoutReader::load(c.name).error, c.reason);
    }
}

}  // namespace
