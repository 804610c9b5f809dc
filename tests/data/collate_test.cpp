#include "data/collate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zephal {
namespace {

TEST(Collation, AccentsBesideTheirLettersCaseIgnored) {
    // Pairs in the order the list shows them; Windows-1252 bytes.
    const std::pair<std::string, std::string> ordered[] = {
        {"abc", "ABD"},
        {"\xE9t\xE9", "Ezra"},          // "été" by its letters: e t e < e z r a
        {"\xC7\xE0 va", "Cessna"},       // "Ça va": c a < c e
        {"yz", "\x8E" "a"},                  // "Ža" among the z...
        {"\x8E" "a", "zebra"},               // ...by its letters
        {"Oe", "\x9Cuvre"},               // "œuvre" spelt oe
        {"ete", "\xE9te"},                // same letters: the plain one first
        {"Stra\xDF" "e", "Strasse2"},     // ß spelt ss
        {"Z", "\xB0"},                    // a sign that is no letter comes after the letters
    };
    for (const auto& [a, b] : ordered) {
        SCOPED_TRACE(a + " < " + b);
        EXPECT_TRUE(collateLess(a, b));
        EXPECT_FALSE(collateLess(b, a));
    }
    EXPECT_FALSE(collateLess("same", "same"));
}

}  // namespace
}  // namespace zephal
