/*
 * Asks the asynchronous texture cache for a file that exists and one that does not, then follows
 * the loaded texture through holding, sweeping and removal by path. Completions land in a map
 * keyed by path, and they arrive while frames are stepped. The steps share one singleton cache and
 * must keep their order, as each starts from what the last one left there.
 */
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

class TextureCacheTest : public testenv::EngineTest {
protected:
    // Steps frames until n completions have come in (the worker reads at its own pace).
    void wait_for(const std::map<std::string, bool>& got, std::size_t n) {
        step_until([&] { return got.size() >= n; });
        // A fatal failure here leaves only this helper; the calling test body runs on.
        ASSERT_EQ(got.size(), n);
    }
};

TEST_F(TextureCacheTest, CompletesEveryRequestOnTheMainThreadAndKeepsWhatLoaded) {
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(data_dir_ + "res/cache_test/a.png", "pixels"));
    auto& cache = engine::TextureCache::instance();
    std::map<std::string, bool> got;
    const auto main_thread = std::this_thread::get_id();
    // The path is captured by value because the loop variable is gone when the completion runs.
    for (const char* path : {"cache_test/a.png", "cache_test/missing.png"})
        cache.add_image_async(path, [&, path](bool ok) {
            EXPECT_EQ(std::this_thread::get_id(), main_thread);
            got[path] = ok;
        });
    EXPECT_TRUE(got.empty());  // never within the call
    wait_for(got, 2);
    EXPECT_TRUE(got["cache_test/a.png"]);
    EXPECT_FALSE(got["cache_test/missing.png"]);
    ASSERT_NE(cache.texture("cache_test/a.png"), nullptr);
    EXPECT_EQ(cache.texture("cache_test/a.png")->data(), "pixels");
    EXPECT_EQ(cache.texture("cache_test/missing.png"), nullptr);

    // A texture someone holds survives the sweep of unused ones; removal by path drops it.
    engine::Ptr<engine::Texture> held(cache.texture("cache_test/a.png"));
    cache.remove_unused_textures();
    EXPECT_NE(cache.texture("cache_test/a.png"), nullptr);
    // With this handle gone, the same sweep that spared the texture now drops it.
    held = nullptr;
    cache.remove_unused_textures();
    EXPECT_EQ(cache.texture("cache_test/a.png"), nullptr);

    // Two old entries would end the wait at once and then fail its exact count of one.
    got.clear();
    cache.add_image_async("cache_test/a.png", [&](bool ok) { got["again"] = ok; });
    wait_for(got, 1);
    cache.remove_texture_for_key("cache_test/a.png");
    EXPECT_EQ(cache.texture("cache_test/a.png"), nullptr);
}

}  // namespace
