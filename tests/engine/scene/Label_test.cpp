/*
 * Checks how a label turns text, font size and box into lines, a content size and text draw calls.
 * The sizes come from TextMeasure, so the expected numbers rest on its built-in widths except
 * where a test installs a measurer. Layout is read from the label directly, and placement from
 * what a visit records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMeasure.h"
#include "engine/scene/Label.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnv.h"

using namespace engine;

class LabelTest : public testenv::EngineTest {};

TEST_F(LabelTest, ContentSizeFollowsTheTextAndItsLines) {
    auto l = Label::create("糖果", 40);
    // Two characters as wide as the font size give 80, and one line is 1.2 times the font size
    // high: 48.
    EXPECT_NEAR(l->content_size().width, 80, 1e-9);
    EXPECT_NEAR(l->content_size().height, 48, 1e-9);
    l->set_string("糖\n糖果连");
    EXPECT_EQ(l->lines(), (std::vector<std::string>{"糖", "糖果连"}));
    // The widest line sets the width, 3 * 40 = 120, and two lines of 48 make 96.
    EXPECT_NEAR(l->content_size().width, 120, 1e-9);
    EXPECT_NEAR(l->content_size().height, 96, 1e-9);
    l->set_font_size(20);
    EXPECT_NEAR(l->content_size().width, 60, 1e-9);
    l->set_dimensions(Size(300, 200));
    // A box with both sides set replaces the measured size.
    EXPECT_EQ(l->content_size(), Size(300, 200));
}

TEST_F(LabelTest, DimensionsWrapLongLines) {
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    // Font size 10: a CJK character is 10 wide, a Latin letter 5.5, a space 3.
    const Case cases[] = {
        {"糖果连连看", 30, {"糖果连", "连看"}},
        {"糖果连连看", 0, {"糖果连连看"}},  // no width: no wrapping
        {"aaa bbb ccc", 40, {"aaa bbb", "ccc"}},  // words move whole
        {"aaaaaaaaaa", 20, {"aaa", "aaa", "aaa", "a"}},  // a word wider than the box breaks
        {"糖果\n\n连", 100, {"糖果", "", "连"}},  // empty lines keep their place
        {"关卡 3", 20, {"关卡", "3"}},  // the space at the break is not drawn
    };
    for (const Case& c : cases) {
        auto l = Label::create(c.text, 10);
        l->set_dimensions(Size(c.width, 0));
        EXPECT_EQ(l->lines(), c.lines) << c.text << " in " << c.width;
        // A width of 0 sets no limit, so there is nothing to hold the lines to.
        if (c.width <= 0) continue;
        for (const auto& line : l->lines()) EXPECT_LE(TextMeasure::measure(line, 10).width, c.width) << line;
    }
}

TEST_F(LabelTest, AlignmentPlacesEachLineInTheBox) {
    struct Case {
        Label::Align align;
        double anchor_x, x;
    };
    // The x values are the box's left edge, middle and right edge; anchor_x tells which part of
    // the text sits on that point.
    const Case cases[] = {{Label::Align::Left, 0, 100}, {Label::Align::Center, 0.5, 250}, {Label::Align::Right, 1, 400}};
    for (const Case& c : cases) {
        auto l = Label::create("糖\n糖果", 50);
        l->set_dimensions(Size(300, 200));
        l->set_alignment(c.align);
        l->set_position(250, 500);  // box from (100, 400) to (400, 600)
        testenv::RecordingRenderer r;
        l->visit(r, Affine(), 255);
        auto texts = r.of_kind("text");
        ASSERT_EQ(texts.size(), 2u);
        // Two lines of 60 centred in the height: centres 30 above and below the middle.
        EXPECT_NEAR(texts[0].points[0].x, c.x, 1e-9);
        EXPECT_NEAR(texts[0].points[0].y, 530, 1e-9);
        EXPECT_NEAR(texts[1].points[0].y, 470, 1e-9);
        EXPECT_EQ(texts[1].text, "糖果");
        EXPECT_DOUBLE_EQ(texts[0].anchor.x, c.anchor_x);
        EXPECT_EQ(texts[0].size, 50);
    }
}

TEST_F(LabelTest, DrawsWithTheWorldScaleRotationColourAndOpacity) {
    auto parent = Node::create();
    parent->set_scale(2);
    parent->set_opacity(128);
    auto l = Label::create("糖", 30);
    l->set_rotation(90);
    l->set_color(Color3{10, 20, 30});
    parent->add_child(l.get());
    testenv::RecordingRenderer r;
    parent->visit(r, Affine(), 255);
    auto texts = r.of_kind("text");
    ASSERT_EQ(texts.size(), 1u);
    // The parent's scale of 2 reaches the font size, 30 * 2, and its opacity the alpha, while the
    // colour is the label's own.
    EXPECT_NEAR(texts[0].size, 60, 1e-9);
    EXPECT_NEAR(texts[0].rotation, 90, 1e-9);
    EXPECT_NEAR(texts[0].points[0].x, 0, 1e-9);  // centred on its position
    EXPECT_NEAR(texts[0].points[0].y, 0, 1e-9);
    EXPECT_EQ(texts[0].color.r, 10);
    EXPECT_EQ(texts[0].color.b, 30);
    EXPECT_EQ(texts[0].color.a, 128);
}

TEST_F(LabelTest, InstalledFontMetricsSizeTheLabel) {
    TextMeasure::set_measurer([](const std::string& s, double size) { return Size(s.size() * 2.0, size); });
    auto l = Label::create("abc", 10);
    // The measurer is shared, so it is taken out again for later tests. Doing so before the check
    // also shows that the label keeps the size measured earlier: 3 bytes * 2 = 6 wide, 10 high.
    TextMeasure::set_measurer(nullptr);
    EXPECT_EQ(l->content_size(), Size(6, 10));
}
