/*
 * Checks the signed list of versions: which version texts are allowed, that a list written with a
 * secret key reads back under its public key, and that a changed text or a malformed list is
 * refused.
 */
#include "core/UpdateManifest.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateManifest, VersionsAreFileSafeTexts) {
    for (const char* ok : {"1.1.0", "A", "v2_beta-3", "1.2.3.4"}) EXPECT_TRUE(UpdateManifest::valid_version(ok)) << ok;
    for (const char* bad : {"", "..", "1..2", "../x", "a/b", "a\\b", "a b", "a:b", "\xe7\x89\x88"})
        EXPECT_FALSE(UpdateManifest::valid_version(bad)) << bad;
    // The letter itself is allowed, so the refusal here is for the length of 65 alone.
    EXPECT_FALSE(UpdateManifest::valid_version(std::string(65, 'a')));
}

TEST(UpdateManifest, ReadsBackWhatItWroteAndRefusesAnyChangeOfTheSignedText) {
    auto keys = UpdateKeys::generate();
    const std::string digest(64, 'b');
    // Size 0 with an empty digest stands for a version without a package.
    const std::string text = UpdateManifest::write({{"A", 0, ""}, {"B", 42, digest}}, keys.secret);
    auto m = UpdateManifest::read(text, keys.public_key);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->versions(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(m->find("A")->has_package());
    EXPECT_EQ(m->find("B")->size, 42u);
    EXPECT_EQ(m->find("B")->sha256, digest);

    std::string tampered = text;
    tampered.replace(tampered.find("42"), 2, "43");
    std::string why;
    EXPECT_FALSE(UpdateManifest::read(tampered, keys.public_key, &why));
    EXPECT_EQ(why, "signature does not match");
    EXPECT_FALSE(UpdateManifest::read(text, UpdateKeys::generate().public_key));
}

// These lists are signed with the matching key, so the refusal comes from their content: no
// entries, a version listed twice, a digest that is too short, and 64 characters that are not hex
// digits.
TEST(UpdateManifest, RefusesSignedListsThatAreNotWellFormed) {
    auto keys = UpdateKeys::generate();
    const std::string digest(64, 'c');
    const std::vector<std::vector<UpdateManifest::Entry>> bad = {
        {},
        {{"A", 0, ""}, {"A", 1, digest}},
        {{"A", 1, "XYZ"}},
        {{"A", 1, std::string(64, 'G')}},
    };
    for (const auto& entries : bad) EXPECT_FALSE(UpdateManifest::read(UpdateManifest::write(entries, keys.secret), keys.public_key));
}

}  // namespace
