#include "data/text_codec.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

TEST(TextCodec, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(TextCodec, KnownCharacters) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    };
    const Case cases[] = {
        {"\x80", "€"},  {"\x8A", "Š"},  {"\x92", "’"},  {"\x96", "–"},  {"\x99", "™"},
        {"\x9F", "Ÿ"},  {"\xA0", "\xC2\xA0"}, {"\xB0", "°"}, {"\xE9", "é"}, {"\xFF", "ÿ"},
        {"\x81", "\xC2\x81"},  // undefined in the code page: kept as the C1 control
        {"Arr\xEAt\xE9", "Arrêté"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(TextCodec, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("a€b"), "a\x80" "b");
    EXPECT_EQ(utf8ToCp1252("Ωx"), "?x");              // Greek has no byte
    EXPECT_EQ(utf8ToCp1252("漢字"), "??");
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");  // a 4-byte emoji
    EXPECT_EQ(utf8ToCp1252("\xE9t\xE9"), "?t?");     // Latin-1 bytes, not UTF-8
    EXPECT_EQ(utf8ToCp1252("\xC3"), "?");             // cut short at the end
    EXPECT_EQ(utf8ToCp1252("\xC0\xA9"), "?");         // overlong form
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "?");     // a surrogate
}

}  // namespace
}  // namespace zephal
