#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No window and no sound device in tests.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
