/*
 * Checks the conversions between numbers and text: fixed, integer and shortest output, three
 * parsers and the printf-like Format. The tests are mostly tables of input and expected result,
 * walked by a loop that names the row in its failure message. Refused input shows in two ways: the
 * parsers give std::nullopt, while Format throws std::invalid_argument. Only the locale test
 * touches state outside itself, the LC_ALL environment variable, which it puts back at its end.
 */
#include "data/num_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace zephal {
namespace {

// A text read with a decimal separator, and what it gives.
struct SepCase {
    const char* text;
    char sep;
    // std::nullopt marks a text that has to be refused, which is different from one that reads as
    // 0.
    std::optional<double> v;
};

TEST(NumText, FixedDecimals) {
    struct Case {
        double v;
        int decimals;
        char sep;
        // Least number of characters, filled with spaces on the left; 0 asks for no padding, and a
        // longer number is not cut (1234 in width 3 stays "1234").
        int width;
        std::string text;
    };
    const Case cases[] = {
        {12.345, 2, '.', 0, "12.35"},   // binary 12.3450000000000006 rounds up
        {0.125, 2, '.', 0, "0.13"},     // an exact tie rounds away from zero
        {2.5, 0, '.', 0, "3"},
        {-2.5, 0, '.', 0, "-3"},
        {-0.4, 0, '.', 0, "0"},         // no "-0"
        {-0.00001, 4, '.', 0, "0.0000"},
        {9.99995, 4, '.', 0, "10.0000"},
        {999.96, 1, ',', 0, "1000,0"},
        {1234.5678, 3, ',', 0, "1234,568"},
        {5, 0, '.', 3, "  5"},          // "%3.0f"
        {123.4, 0, '.', 3, "123"},
        {1234, 0, '.', 3, "1234"},
        {1e20, 0, '.', 0, "100000000000000000000"},
        {0.1, 6, '.', 0, "0.100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fixedText(c.v, c.decimals, c.sep, c.width), c.text);
    }
}

TEST(NumText, IntegerPadding) {
    EXPECT_EQ(intText(7), "7");
    EXPECT_EQ(intText(7, 3), "  7");
    EXPECT_EQ(intText(7, 0, 2), "07");
    // The second argument is the width in spaces, the third the least number of digits filled with
    // zeros. Four digits already fill a width of four, so no space is added.
    EXPECT_EQ(intText(1, 4, 4), "0001");
    EXPECT_EQ(intText(12345, 0, 4), "12345");
    // The sign does not count as a digit: -5 with three digits has four characters.
    EXPECT_EQ(intText(-5, 0, 3), "-005");
    // The smallest value has no positive counterpart in long long, so its digits can't be had by
    // simply negating it.
    EXPECT_EQ(intText(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(NumText, ShortestFloatText) {
    struct Case {
        double v;
        std::string text;
    };
    // At most 15 significant digits are kept. Plain notation holds from 0.00001 up to 15 integer
    // digits; 0.000001 and 1e15 are the first values on either side written with an exponent.
    const Case cases[] = {
        {12.5, "12.5"},         {0, "0"},         {-648000, "-648000"},
        {0.1, "0.1"},           {1.0 / 3, "0.333333333333333"},
        {0.00001, "0.00001"},   {0.000001, "1E-6"}, {-1.5e-7, "-1.5E-7"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {1e20, "1E20"},
        {999999999999999.9, "1E15"},  // rounds to 15 digits first
        {-180.25, "-180.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatText(c.v), c.text);
    }
    EXPECT_EQ(floatText(-648000.5, ','), "-648000,5");
    EXPECT_EQ(floatText(2.5e-7, ','), "2,5E-7");
}

TEST(NumText, ParseInt) {
    struct Case {
        const char* text;
        std::optional<int> v;
    };
    // Hexadecimal is read as a 32-bit pattern, so $FFFFFFFF gives -1 and $100000000, one bit
    // longer, is refused. Decimal text must fit an int. The smallest int is written as -2147483647
    // - 1 because 2147483648 is itself no int literal.
    const Case cases[] = {
        {"16", 16},       {"0x10", 16},   {"0X1f", 31},  {"$10", 16},        {"$ff", 255},
        {" -42 ", -42},   {"+7", 7},      {"-$10", -16}, {"$FFFFFFFF", -1},  {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt}, {"$100000000", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt}, {"$", std::nullopt},
        {"1.5", std::nullopt}, {"12a", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt(c.text), c.v);
    }
}

TEST(NumText, ParseFloatWithGivenSeparator) {
    // Only the given separator is accepted here, and empty text is refused; strictNumber below
    // takes either separator and reads empty text as 0.
    const SepCase cases[] = {
        {"-648000.5", '.', -648000.5}, {"-648000,5", ',', -648000.5},
        {"-648000,5", '.', std::nullopt}, {"-648000.5", ',', std::nullopt},
        {" 12 ", '.', 12.0},          {"+3.25", '.', 3.25},   {"1E20", '.', 1e20}, {"2,5E-7", ',', 2.5e-7},
        {".5", '.', 0.5},             {"", '.', std::nullopt}, {"abc", '.', std::nullopt},
        {"inf", '.', std::nullopt},   {"nan", '.', std::nullopt}, {"0x10", '.', std::nullopt},
        {"1.5.3", '.', std::nullopt}, {"+-1", '.', std::nullopt}, {"1e999", '.', std::nullopt},
        {"1,5,3", ',', std::nullopt},
    };
    for (const SepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " sep " << c.sep);
        EXPECT_EQ(parseFloat(c.text, c.sep), c.v);
    }
}

TEST(NumText, StrictNumberOfACell) {
    const SepCase cases[] = {
        // A number, with either separator once, a sign and an exponent.
        {"4500", '.', 4500.0},       {"-1234,5", '.', -1234.5}, {"-1234,5", ',', -1234.5},
        {"12.5", ',', 12.5},         {" +95 ", '.', 95.0},      {"1.5e3", '.', 1500.0},
        {"2,5E-1", ',', 0.25},       {".5", '.', 0.5},
        // Nothing, or the grid's lone "-", is 0.
        {"", '.', 0.0},              {"  ", ',', 0.0},          {"-", '.', 0.0},
        // Anything else is no number, not the number at its start or its end.
        {"FL65", '.', std::nullopt}, {"12x", '.', std::nullopt}, {"abc", ',', std::nullopt},
        {"65 ft", '.', std::nullopt}, {"1.2.3", '.', std::nullopt}, {"1,2.3", '.', std::nullopt},
        {"1.2,3", ',', std::nullopt}, {"--5", '.', std::nullopt},  {"+", '.', std::nullopt},
        {"1e", '.', std::nullopt},   {"1e999", '.', std::nullopt}, {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},  {"0x10", '.', std::nullopt}, {"$10", '.', std::nullopt},
    };
    for (const SepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" sep " << c.sep);
        EXPECT_EQ(strictNumber(c.text, c.sep), c.v);
    }
}

TEST(NumText, LocaleSeparatorLeavesGlobalLocaleAlone) {
    const char* saved = std::getenv("LC_ALL");
    // A copy is needed because a later setenv may invalidate the pointer from getenv. After this,
    // saved only tells whether the variable was set at all.
    std::string keep = saved ? saved : "";
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(localeDecimalSeparator(), '.');
    ::setenv("LC_ALL", "no_such_locale.UTF-8", 1);
    // A locale that can't be loaded falls back to the point.
    EXPECT_EQ(localeDecimalSeparator(), '.');
    // A comma locale, when the system has one, gives ','; the C locale stays in force anyway.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.utf8"}) {
        ::setenv("LC_ALL", name, 1);
        char sep = localeDecimalSeparator();
        // Either answer passes, since the names tried may not be installed on the machine running
        // the test.
        EXPECT_TRUE(sep == ',' || sep == '.') << name;
    }
    // With a null pointer setlocale only reports the locale in force and changes nothing.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    if (saved) ::setenv("LC_ALL", keep.c_str(), 1);
    else ::unsetenv("LC_ALL");
}

TEST(NumText, FormatStrings) {
    // Width and precision together: the precision makes four digits with zeros, which leaves
    // nothing for the width to pad.
    EXPECT_EQ(Format("WPT%4.4d", {1}), "WPT0001");
    EXPECT_EQ(Format("%s%.3d", {"RW", 9}), "RW009");
    EXPECT_EQ(Format("%3.0f°", {45.6}), " 46°");
    EXPECT_EQ(Format("%3d", {5}), "  5");
    // An empty precision counts as 0, yet the value 0 still prints its digit; C's printf would
    // print only spaces here.
    EXPECT_EQ(Format("%3.d'", {0}), "  0'");
    // Without a precision %f gives two decimals, not the six of printf, so 12.345 becomes 12,35.
    // The separator applies to the numbers alone.
    EXPECT_EQ(Format("%f° %f NM", {1.0, 12.345}, ','), "1,00° 12,35 NM");
    EXPECT_EQ(Format("%.3f Mhz", {113.6}), "113.600 Mhz");
    EXPECT_EQ(Format("%.6f", {2}), "2.000000");
    EXPECT_EQ(Format("%d réponses", {12}), "12 réponses");
    EXPECT_EQ(Format("%s;%s;%d;", {"A", std::string("B"), -3}), "A;B;-3;");
    // Width counts characters, not bytes: "é" takes two bytes in UTF-8 but gets three spaces to
    // reach four. A precision on %s cuts the text.
    EXPECT_EQ(Format("%-4s|%4s|%.2s", {"é", "ab", "xyz"}), "é   |  ab|xy");
    EXPECT_EQ(Format("100%%", {}), "100%");
    EXPECT_EQ(Format("%d SCF lus", {std::size_t{3}}), "3 SCF lus");
    // Too few arguments, an argument of the wrong type for its conversion and an unknown
    // conversion letter are all refused.
    EXPECT_THROW(Format("%d", {}), std::invalid_argument);
    EXPECT_THROW(Format("%d", {1.5}), std::invalid_argument);
    EXPECT_THROW(Format("%s", {1}), std::invalid_argument);
    EXPECT_THROW(Format("%q", {1}), std::invalid_argument);
    // Widths and precisions are bounded: a larger one is a bad format, not an overflow or 1.5 GB.
    EXPECT_EQ(Format("%1000d", {7}).size(), 1000u);
    EXPECT_EQ(Format("%.1000d", {7}).size(), 1000u);
    // The bound of 1000 is itself allowed; the extra character is the bar after the padded text.
    EXPECT_EQ(Format("%-1000s|", {"a"}).size(), 1001u);
    // 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to 32 bits, so the limit has to
    // hold while the digits are being read.
    for (const char* bad : {"%1001d", "%1500000000d", "%99999999999d", "%.99999999999d", "%3.1001f", "%.4294967297s"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, {1}), std::invalid_argument);
    }
}

}  // namespace
}  // namespace zephal
