/*
 * Draws small node trees in memory and checks the pixels, the picture files written from them and
 * the drawing done on the worker thread. A test usually builds a tree, renders it into a
 * SoftwareTarget and reads it back through at() and changed_pixels(), which take design
 * coordinates. Work given to the worker is collected by finishing the worker and then stepping the
 * director once, in that order, since the step delivers the callbacks. SDL's own fill and the
 * image loaders serve as the independent reference where exact colours or saved files matter.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "UI/Scene/TitleScene.h"
#include "support/TestEnv.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
const Rgba kBackground{20, 20, 40, 255};

// Compares colour without alpha; a test that cares about alpha has to compare it separately, as
// the blending test does.
bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A design rectangle's pixels that are not the background.
int changed_pixels(const SoftwareTarget& t, const Rect& r, Rgba background) {
    // Design y grows upwards and pixel y downwards, so the rectangle's top edge gives the smaller
    // pixel row. On a 400 x 300 frame at scale 1, Rect(0, 260, 400, 40) runs from pixel (0, 0) to
    // (400, 40), the far edges not included; at scale 0.5 it ends at (200, 20).
    Vec2 a = t.viewport().to_pixels(Vec2(r.origin.x, r.origin.y + r.size.height));
    Vec2 b = t.viewport().to_pixels(Vec2(r.origin.x + r.size.width, r.origin.y));
    int n = 0;
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x)
            if (!same(t.pixel(x, y), background)) ++n;
    return n;
}

// Takes the pixel the design point falls in, cutting off the fraction. In a 400 x 300 design drawn
// at 0.5, the point (45, 80) maps to (22.5, 110) and reads pixel (22, 110), so the same check
// works at any scale.
Rgba at(const SoftwareTarget& t, Vec2 design) {
    Vec2 p = t.viewport().to_pixels(design);
    return t.pixel(int(p.x), int(p.y));
}

// The rectangle starts at the node's own origin, so it lies at its parent's lower left corner
// unless it is moved. Given the size of the frame it serves as the background.
Ptr<Node> filled(Size s, Rgba color) {
    auto d = DrawNode::create();
    d->draw_polygon({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, color);
    return d;
}

// The box a node covers in its parent (the scene here).
Rect box_of(Node* n) { return n->bounding_box(); }
}  // namespace

class RenderFrameTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stops here when no font is found, because the text checks would otherwise fail later
        // with pixel counts that say nothing about the cause.
        ASSERT_TRUE(FontCache::instance().available()) << "a CJK font is needed: install fonts-wqy-microhei";
    }
    // "images/tile.png" in the package: 20 x 20 of one blue, {40, 160, 220}.
    bool save_tile() {
        FileUtils::create_directories(data_dir_ + "res/images");
        SoftwareTarget picture(Size(20, 20));
        picture.render(filled(Size(20, 20), Rgba{40, 160, 220, 255}).get());
        return picture.save(data_dir_ + "res/images/tile.png");
    }
};

TEST_F(RenderFrameTest, LabelSpriteStandInAndShapesDrawWhereTheirNodesAre) {
    // Positions and boxes stay in design units for both rounds; just the number of pixels changes.
    // A node placed by pixels instead of design units would be off in the 0.5 round.
    for (double scale : {1.0, 0.5}) {
        auto root = Node::create();
        // The order -1 puts the background under everything added after it. The parent keeps its
        // own reference, since the temporary Ptr from filled() is gone at the end of the
        // statement.
        root->add_child(filled(Size(400, 300), kBackground).get(), -1);
        auto label = Label::create("糖果连连看", 48);
        label->set_position(200, 230);
        root->add_child(label.get());
        auto button = Sprite::create("images/common/btn_ok.png");
        button->set_content_size(Size(160, 60));
        button->set_color(Color3{200, 60, 60});
        button->set_position(100, 80);
        root->add_child(button.get());
        auto shapes = DrawNode::create();
        shapes->draw_dot({320, 80}, 30, Rgba{0, 200, 0, 255});
        shapes->draw_segment({250, 150}, {390, 150}, 6, Rgba{250, 250, 0, 255});
        root->add_child(shapes.get());

        SoftwareTarget target(Size(400, 300), scale);
        ASSERT_EQ(target.width(), int(400 * scale));
        target.render(root.get());

        Rect text = box_of(label.get());
        int inked = changed_pixels(target, text, kBackground);
        // The box in pixels: the design area times the scale twice, so at 0.5 it is a quarter. Ink
        // between a tenth and nine tenths of it rules out both missing text and a solid block.
        double area = text.size.width * text.size.height * scale * scale;
        EXPECT_GT(inked, area * 0.1) << "scale " << scale << ": the title's strokes fill its box";
        EXPECT_LT(inked, area * 0.9) << "scale " << scale << ": the text is strokes, not a block";
        // Nothing drawn between the shapes.
        EXPECT_EQ(changed_pixels(target, Rect(0, 260, 400, 40), kBackground), 0);
        // A gap that must stay empty: the button, 160 wide around x = 100, ends at 180, and the
        // dot of radius 30 around x = 320 begins at 290, while this strip runs from 190 to 230.
        EXPECT_EQ(changed_pixels(target, Rect(190, 20, 40, 100), kBackground), 0);

        // The point is near the panel's left end, 25 units inside it, away from the name written
        // around the middle.
        EXPECT_TRUE(same(at(target, {45, 80}), Rgba{200, 60, 60, 255})) << "the stand-in panel in its colour";
        EXPECT_GT(changed_pixels(target, Rect(85, 70, 30, 20), Rgba{200, 60, 60, 255}), 0) << "its name written on it";
        EXPECT_TRUE(same(at(target, {320, 80}), Rgba{0, 200, 0, 255}));
        EXPECT_TRUE(same(at(target, {320, 150}), Rgba{250, 250, 0, 255}));
        EXPECT_TRUE(same(at(target, {320, 158}), kBackground)) << "the segment is 6 wide";
    }
}

// A broken map can scale a piece's figure far past the picture: it draws what the picture shows
// of it, in the time a picture-sized shape takes, and points that are no pixels draw nothing.
TEST_F(RenderFrameTest, ShapesFarPastThePictureDrawOnlyTheirVisiblePart) {
    const Rgba red{220, 30, 30, 255}, blue{30, 30, 220, 255};
    // Far enough out that a shape drawn by walking all its pixels would not finish, while the part
    // inside the 40 x 30 picture stays simple to check.
    const double far = 1e12, inf = std::numeric_limits<double>::infinity();
    auto root = Node::create();
    root->add_child(filled(Size(40, 30), kBackground).get(), -1);
    auto huge = DrawNode::create();
    // The left half of the picture, as a square far bigger than it; its border runs far outside.
    huge->draw_polygon({{-far, -far}, {20, -far}, {20, far}, {-far, far}}, red, 3, red);
    huge->draw_segment({30, -far}, {30, far}, 2, blue);
    // These two hold corners that are infinite or not a number. The first would cover the whole
    // picture in blue if it were drawn at all, so the red pixel at (5, 15) also proves that it was
    // dropped.
    huge->draw_polygon({{0, 0}, {inf, 0}, {0, inf}}, blue);
    huge->draw_polygon({{0, 0}, {1e300, 1}, {std::nan(""), 30}}, blue);
    root->add_child(huge.get());
    auto clipped = DrawNode::create();
    // A clip with edges this far out must be cut down to the picture; if it overflowed on the way
    // to pixels, the blue strip along the top would vanish.
    clipped->set_clip_rect(Rect(-far, -far, 2 * far, 2 * far));
    clipped->draw_polygon({{0, 28}, {40, 28}, {40, 30}, {0, 30}}, blue);
    root->add_child(clipped.get());

    SoftwareTarget target(Size(40, 30));
    target.render(root.get());
    EXPECT_TRUE(same(at(target, {5, 15}), red));
    EXPECT_TRUE(same(at(target, {19.5, 2}), red));
    // Checked at 24 and not right beside the edge, because the border is red too: 3 wide, it can
    // reach at most x = 23.
    EXPECT_TRUE(same(at(target, {24, 15}), kBackground)) << "the huge square ends at x = 20";
    EXPECT_TRUE(same(at(target, {30, 15}), blue)) << "the endless segment crosses the picture";
    // The segment is 2 wide around x = 30, so it covers 29 to 31 and x = 33 lies clear of it.
    EXPECT_TRUE(same(at(target, {33, 15}), kBackground)) << "and nothing else of it";
    EXPECT_TRUE(same(at(target, {10, 29}), blue)) << "a clip far bigger than the picture clips nothing";
}

// A see-through shape over a colour gives, channel for channel, what SDL's own blended fill gives:
// every alpha, over dark, light and mixed colours, along a row long enough for any grouping of pixels.
TEST_F(RenderFrameTest, SeeThroughShapesBlendAsSdlBlends) {
    const Rgba unders[] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {17, 130, 251, 255}};
    // The alpha of 0 is a placeholder: the loop over alpha sets the real value, from 0 to 255, for
    // each colour.
    const Rgba overs[] = {{255, 0, 128, 0}, {3, 200, 77, 0}};
    // 23 is no multiple of 4, 8 or 16, so pixels are left over at the end of the row whichever of
    // these groups a fill works in, and both the grouped and the left-over pixels get compared.
    constexpr int kWidth = 23;
    // One pixel is enough for the reference, since a plain fill gives the same result everywhere;
    // the long row is needed on the engine's side alone.
    SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(reference);
    ASSERT_TRUE(reference && sdl);
    // SDL's draw colour overwrites by default, so without this the reference would hold the upper
    // colour itself and not the blend.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const Rgba& under : unders) {
        for (Rgba over : overs) {
            for (int alpha = 0; alpha < 256; ++alpha) {
                over.a = static_cast<Uint8>(alpha);
                // The lower colour is laid down afresh for every alpha; otherwise each blend would
                // build on the result of the one before.
                SDL_FillRect(reference, nullptr, SDL_MapRGBA(reference->format, under.r, under.g, under.b, under.a));
                SDL_SetRenderDrawColor(sdl, over.r, over.g, over.b, over.a);
                SDL_RenderFillRect(sdl, nullptr);
                Rgba want;
                SDL_GetRGBA(*static_cast<Uint32*>(reference->pixels), reference->format, &want.r, &want.g, &want.b,
                            &want.a);

                auto root = Node::create();
                root->add_child(filled(Size(kWidth, 2), under).get());
                // Both rectangles have the same order value, so they are drawn as they were added
                // and the see-through one comes second.
                root->add_child(filled(Size(kWidth, 2), over).get());
                SoftwareTarget target(Size(kWidth, 2));
                target.render(root.get());
                for (int x = 0; x < kWidth; ++x) {
                    const Rgba got = target.pixel(x, 1);
                    // Stops at the first pixel that differs. There are 1536 combinations of 23
                    // pixels each, and a systematic error would otherwise bury the message in
                    // thousands of others.
                    ASSERT_TRUE(same(got, want) && got.a == want.a)
                        << "alpha " << alpha << " over (" << int(under.r) << "," << int(under.g) << ","
                        << int(under.b) << ") at x " << x << ": got (" << int(got.r) << "," << int(got.g) << ","
                        << int(got.b) << "," << int(got.a) << ") not (" << int(want.r) << "," << int(want.g) << ","
                        << int(want.b) << "," << int(want.a) << ")";
                }
            }
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(reference);
}

// A window of another aspect shows the whole design between black bars, and what lies past the
// design (a map scrolled beyond the screen) stays out of them.
TEST_F(RenderFrameTest, ASurfaceOfAnotherAspectShowsTheDesignBetweenBlackBars) {
    const Rgba red{220, 30, 30, 255};
    auto root = filled(Size(30, 30), kBackground);
    auto beyond = DrawNode::create();
    // The four shapes surround the 30 x 30 design with red reaching 100 units out, so a renderer
    // that failed to clip to the design would paint the bars red instead of leaving them black.
    beyond->draw_polygon({{-100, -100}, {130, -100}, {130, 0}, {-100, 0}}, red);
    beyond->draw_polygon({{-100, 30}, {130, 30}, {130, 130}, {-100, 130}}, red);
    beyond->draw_polygon({{-100, 0}, {0, 0}, {0, 30}, {-100, 30}}, red);
    beyond->draw_polygon({{30, 0}, {130, 0}, {130, 30}, {30, 30}}, red);
    root->add_child(beyond.get());
    struct Case {
        int w, h;
    };
    // The design fits at scale 1 both times. On 60 x 30 it covers x from 15 to 44, with bars at 0
    // to 14 and 45 to 59; on 30 x 60 the same holds for y.
    for (const Case& c : {Case{60, 30}, Case{30, 60}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        {
            // The block ends this renderer's life before the SDL_Renderer it draws with is
            // destroyed below.
            SdlRenderer r(sdl, Viewport(Size(30, 30), Size(c.w, c.h)));
            r.draw_into(surface);
            r.begin_frame();
            r.draw_tree(root.get());
            // SDL may hold draw calls back, and presenting carries them out, so the surface is
            // read after this and not before.
            SDL_RenderPresent(sdl);
        }
        auto pixel = [&](int x, int y) {
            Uint8 red_, green, blue;
            // pitch is the length of a row in bytes and may include padding. The surface has 4
            // bytes to a pixel, so pitch / 4 is the step from one row to the next.
            SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &red_, &green, &blue);
            return Rgba{red_, green, blue, 255};
        };
        const bool wide = c.w > c.h;
        EXPECT_TRUE(same(pixel(c.w / 2, c.h / 2), kBackground)) << "the design in the middle";
        // Reads pixel 15 on the axis with the bars, the very first one of the design, so a bar one
        // pixel too wide or red spilling over the edge shows here.
        EXPECT_TRUE(same(pixel(wide ? 15 : 0, wide ? 0 : 15), kBackground)) << "its corner where the bar ends";
        EXPECT_TRUE(same(pixel(wide ? 2 : 15, wide ? 15 : 2), Rgba{0, 0, 0, 255})) << "the first bar";
        EXPECT_TRUE(same(pixel(wide ? c.w - 2 : 15, wide ? 15 : c.h - 2), Rgba{0, 0, 0, 255})) << "the second bar";
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

TEST_F(RenderFrameTest, SavedPicturesLoadBackAtTheirSize) {
    auto root = filled(Size(300, 200), Rgba{250, 120, 10, 255});
    SoftwareTarget target(Size(300, 200));
    target.render(root.get());
    // The upper-case name checks that the format is chosen without regard to case. Nothing in the
    // test creates shots/, so the save has to make the folder as well.
    for (const std::string name : {"frame.png", "board.jpg", "SHARE.JPEG"}) {
        std::string path = data_dir_ + "shots/" + name;
        ASSERT_TRUE(target.save(path)) << name;
        ASSERT_TRUE(target.save(path)) << name << " saved again over itself";
        SDL_Surface* back = IMG_Load(path.c_str());
        ASSERT_NE(back, nullptr) << name << ": " << IMG_GetError();
        EXPECT_EQ(back->w, 300);
        EXPECT_EQ(back->h, 200);
        Uint8 r, g, b;
        SDL_GetRGB(*static_cast<Uint32*>(back->pixels), back->format, &r, &g, &b);
        // JPEG loses a little colour, so both formats are held to a tolerance of 8 instead of an
        // exact match.
        EXPECT_NEAR(r, 250, 8) << name;
        EXPECT_NEAR(g, 120, 8) << name;
        SDL_FreeSurface(back);
    }
    for (const auto& e : fs::directory_iterator(data_dir_ + "shots/"))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "temporary left: " << e.path();
}

TEST_F(RenderFrameTest, FailedSavesReportFalseAndWriteNothing) {
    SoftwareTarget target(Size(10, 10));
    // A frame without any tree is allowed, and it makes the target ready for saving, so the
    // failures below come from the file names alone.
    target.render(nullptr);
    EXPECT_FALSE(target.save(data_dir_ + "frame.bmp"));
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + "frame.bmp"));
    EXPECT_TRUE(logged("use a .png, .jpg or .jpeg name"));
    // "plain" is an ordinary file, so the path below needs a folder where a file already stands.
    // Unlike a folder that is merely absent, this cannot be put right by creating it.
    ASSERT_TRUE(FileUtils::write_file_atomic(data_dir_ + "plain", "x"));
    EXPECT_FALSE(target.save(data_dir_ + "plain/frame.png")) << "a folder that cannot exist";
}

TEST_F(RenderFrameTest, AnAsyncSaveWritesOnTheWorkerAndReportsOnTheMainThread) {
    struct Case {
        const char* name;
        bool saved;
    };
    const Case cases[] = {{"shots/board.jpg", true}, {"shots/frame.png", true}, {"shots/frame.bmp", false}};
    std::vector<std::string> reported;
    const auto main_thread = std::this_thread::get_id();
    for (const Case& c : cases) {
        // The test's own handle ends with each round of the loop, while the save may still be
        // waiting. A pending save therefore has to hold on to what it needs and cannot count on
        // the caller.
        auto target = std::make_shared<SoftwareTarget>(Size(300, 200));
        target->render(filled(Size(300, 200), Rgba{250, 120, 10, 255}).get());
        target->save_async(data_dir_ + c.name, [&reported, &main_thread, c](bool ok) {
            EXPECT_EQ(std::this_thread::get_id(), main_thread);
            reported.push_back(std::string(c.name) + (ok ? " saved" : " refused"));
        });
    }
    EXPECT_TRUE(reported.empty()) << "never within the call";
    // finish() waits for the worker to write the files, but the callbacks are still queued then;
    // the step that follows runs them on this thread. Leaving out either one makes the list below
    // come up short.
    engine::Worker::instance().finish();
    engine::Director::instance().step(1.0 / 60);
    // The answers come in the order of the requests, and the refused .bmp is reported like the
    // others instead of being dropped.
    EXPECT_EQ(reported, (std::vector<std::string>{"shots/board.jpg saved", "shots/frame.png saved", "shots/frame.bmp refused"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageFile::size_of(data_dir_ + c.name), c.saved ? std::optional<Size>(Size(300, 200)) : std::nullopt);
    }
    for (const auto& e : fs::directory_iterator(data_dir_ + "shots/"))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "temporary left: " << e.path();
}

// The board picture is drawn on the worker from what the board drew in its frame: the same
// pixels as drawing the tree there and then, whatever the tree has become since.
TEST_F(RenderFrameTest, AKeptDrawingGivesTheTreesPixelsOnTheWorker) {
    ASSERT_TRUE(save_tile());
    auto root = Node::create();
    root->add_child(filled(Size(400, 300), kBackground).get(), -1);
    auto label = Label::create("糖果连连看", 40);
    label->set_position(200, 250);
    root->add_child(label.get());
    auto tile = Sprite::create("images/tile.png");
    tile->set_position(60, 60);
    tile->set_scale(2);
    // Opacity, scale, clip and tint-free picture are all things a recording could lose on the way;
    // here the tile is both doubled in size and partly see-through.
    tile->set_opacity(180);
    root->add_child(tile.get());
    auto stand_in = Sprite::create("images/no_such_picture.png");
    stand_in->set_content_size(Size(120, 50));
    stand_in->set_position(200, 60);
    root->add_child(stand_in.get());
    auto clipped = DrawNode::create();
    clipped->set_clip_rect(Rect(300, 100, 60, 60));
    // The polygon is larger than the clip on every side, so if the recording lost the clip, yellow
    // would appear far outside the 60 x 60 window.
    clipped->draw_polygon({{250, 50}, {400, 50}, {400, 200}, {250, 200}}, Rgba{250, 250, 0, 200}, 2, Rgba{0, 0, 0, 255});
    clipped->draw_dot({330, 130}, 20, Rgba{0, 200, 0, 255});
    clipped->draw_segment({280, 90}, {390, 170}, 5, Rgba{200, 0, 200, 120});
    root->add_child(clipped.get());

    // The reference is drawn straight from the tree and must come before the changes below, as
    // must the recording.
    SoftwareTarget direct(Size(400, 300));
    direct.render(root.get());
    auto list = std::make_shared<DrawList>();
    list->record(root.get());
    // After the recording the text changes, the picture leaves the tree and the shapes are
    // cleared. If the list looked back at the nodes instead of keeping what they drew, the saved
    // file would differ from the reference in all three places.
    label->set_string("变了");
    tile->remove_from_parent();
    clipped->clear();

    bool reported = false, saved = false;
    SoftwareTarget::draw_async(list, Size(400, 300), data_dir_ + "shots/kept.png", [&](bool ok) {
        reported = true;
        saved = ok;
    });
    // A width that is not a number has to end in a log line and no file, not in an exception on
    // the worker. The empty callback checks that a caller may decline the report.
    SoftwareTarget::draw_async(list, Size(std::nan(""), 300), data_dir_ + "shots/none.png", {});
    // Keeps the font cache busy on this thread while the worker may be using it too. The 200 texts
    // all differ and the sizes run from 10 to 39, so the calls cannot be answered from one
    // remembered result.
    for (int i = 0; i < 200; ++i) FontCache::instance().measure("测量" + std::to_string(i), 10 + i % 30);  // while the worker draws text
    engine::Worker::instance().finish();
    engine::Director::instance().step(1.0 / 60);
    ASSERT_TRUE(reported && saved);
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + "shots/none.png"));
    EXPECT_TRUE(logged("cannot draw picture " + data_dir_ + "shots/none.png"));

    std::string error;
    SDL_Surface* kept = ImageFile::read(data_dir_ + "shots/kept.png", error);
    ASSERT_NE(kept, nullptr) << error;
    ASSERT_EQ(kept->w, direct.width());
    ASSERT_EQ(kept->h, direct.height());
    int differing = 0, drawn = 0;
    for (int y = 0; y < kept->h; ++y)
        for (int x = 0; x < kept->w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<Uint32*>(kept->pixels)[y * kept->pitch / 4 + x], kept->format, &r, &g, &b);
            const Rgba want = direct.pixel(x, y);
            // The comparison adds 0 or 1 for each pixel. PNG keeps colours exactly, so no
            // tolerance is needed and the sum must stay at 0.
            differing += !same(want, Rgba{r, g, b, 255});
            drawn += !same(want, kBackground);
        }
    SDL_FreeSurface(kept);
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also agree, so more than 12000 of the 120000 pixels must differ
    // from the background before the match counts for anything.
    EXPECT_GT(drawn, 400 * 300 / 10) << "the text, the picture, the stand-in and the shapes are there";
}

TEST_F(RenderFrameTest, SaveFrameCapturesTheVisibleSize) {
    auto scene = Scene::create();
    scene->add_child(filled(scene->content_size(), kBackground).get());
    ASSERT_TRUE(save_frame(scene.get(), data_dir_ + "scene.png"));
    // A size given by the caller replaces the scene's own: the first picture takes the full 1080 x
    // 1920, this one has the height of 1500 that was asked for.
    ASSERT_TRUE(save_frame(scene.get(), data_dir_ + "board.jpg", Size(1080, 1500)));
    EXPECT_EQ(ImageFile::size_of(data_dir_ + "scene.png"), Size(1080, 1920));
    EXPECT_EQ(ImageFile::size_of(data_dir_ + "board.jpg"), Size(1080, 1500));
}

TEST_F(RenderFrameTest, RealPictureIsDrawnTintedInsteadOfTheStandIn) {
    ASSERT_TRUE(save_tile());
    auto root = Node::create();
    root->add_child(filled(Size(200, 100), kBackground).get(), -1);
    auto plain = Sprite::create("images/tile.png");
    plain->set_position(50, 50);
    plain->set_scale(2);
    root->add_child(plain.get());
    auto tinted = Sprite::create("images/tile.png");
    tinted->set_position(150, 50);
    tinted->set_color(Color3{255, 0, 0});
    root->add_child(tinted.get());
    // A sprite with a path has found its file. Checking it first separates a tile that was not
    // found from one that was drawn wrongly.
    ASSERT_FALSE(plain->path().empty());

    SoftwareTarget target(Size(200, 100));
    target.render(root.get());
    EXPECT_TRUE(same(at(target, {50, 50}), Rgba{40, 160, 220, 255}));
    // The 20-pixel tile at scale 2 covers x from 30 to 70 around its centre at 50: 68 is just
    // inside, and 72 in the next line just outside.
    EXPECT_TRUE(same(at(target, {50 + 18, 50}), Rgba{40, 160, 220, 255})) << "scaled to 40 wide";
    EXPECT_TRUE(same(at(target, {50 + 22, 50}), kBackground));
    Rgba t = at(target, {150, 50});
    // The tint multiplies each channel: red 40 * 255 / 255 stays 40, and green 160 * 0 / 255
    // becomes 0.
    EXPECT_EQ(t.r, 40);
    EXPECT_EQ(t.g, 0);
}

TEST_F(RenderFrameTest, TextCacheForgetsTextsNoLongerShown) {
    // One target serves all the rounds, because the text cache belongs to its renderer and a new
    // target would start with an empty one. Every round shows a different text, so a cache that
    // kept them all would reach 400.
    SoftwareTarget target(Size(200, 100));
    auto counter = Label::create("0", 20);
    for (int i = 0; i < 400; ++i) {
        counter->set_string(std::to_string(i));
        target.render(counter.get());
    }
    EXPECT_LT(target.renderer().cached_text_count(), 400u);
}

TEST_F(RenderFrameTest, TitleSceneShowsItsTitleAndHint) {
    auto scene = TitleScene::create();
    SoftwareTarget target(scene->content_size(), 0.5);
    target.render(scene.get());
    // The scene's background colour is not known here, so it is read from a point 5 units in from
    // the upper left corner, which the title and the hint must leave free.
    Rgba background = at(target, {5, scene->content_size().height - 5});
    for (Label* l : {scene->title(), scene->hint()}) {
        Rect box = box_of(l);
        // The frame is drawn at half size, so a box has 0.5 * 0.5 = 0.25 of its design area in
        // pixels. A box of 400 x 100 gives 10000 pixels, of which more than 500 must be ink.
        double area = box.size.width * box.size.height * 0.25;
        EXPECT_GT(changed_pixels(target, box, background), area * 0.05) << l->string();
    }
}
