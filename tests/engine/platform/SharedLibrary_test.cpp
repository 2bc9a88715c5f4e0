#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Cosine = double (*)(double);

struct Case {
    const char* soname;
    const char* symbol;
    bool ahead;          // opened ahead on its thread before the open that waits
    bool opens;
    const char* reason;  // part of the error when it does not
};

TEST(SharedLibraryTest, OpensByNameFindsEverySymbolAndNamesWhatIsMissing) {
    const Case cases[] = {
        {"libm.so.6", "cos", false, true, ""},
        {"libm.so.6", "cos", true, true, ""},
        {"libm.so.6", "no_such_function", false, false, "libm.so.6 has no no_such_function"},
        {"libm.so.6", "no_such_function", true, false, "libm.so.6 has no no_such_function"},
        {"libno-such-library.so.9", "cos", false, false, "libno-such-library.so.9"},
        {"libno-such-library.so.9", "cos", true, false, "libno-such-library.so.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.symbol + (c.ahead ? " ahead" : ""));
        void* found = nullptr;
        engine::SharedLibrary library(c.soname, {{c.symbol, &found}});
        if (c.ahead) library.open_ahead();
        // The answer and its reason stay the same on every later call.
        for (int call = 0; call < 2; ++call) {
            std::string error;
            EXPECT_EQ(library.open(error), c.opens);
            if (c.opens) {
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(reinterpret_cast<Cosine>(found)(0.5), std::cos(0.5));
                EXPECT_EQ(error, "");
            } else {
                EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            }
        }
    }
}

TEST(SharedLibraryTest, ALibraryOpeningAheadAndNeverAskedForEndsCleanly) {
    void* found = nullptr;
    {
        engine::SharedLibrary library("libm.so.6", {{"sin", &found}});
        library.open_ahead();
        library.open_ahead();  // the second start is no second thread
    }
    // The destructor waited for the load, so the symbol is in place.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reinterpret_cast<Cosine>(found)(0.25), std::sin(0.25));
}

}  // namespace
