#include "data/collate.h"

#include <array>
#include <cstdint>

namespace zephal {

namespace {

// Each byte's letters for the first comparison: up to two lower-case ASCII letters, or the byte
// itself when it is no letter.
struct Folded {
    char a = 0, b = 0;  // b is 0 for a single letter
};

constexpr std::array<Folded, 256> makeFolds() {
    std::array<Folded, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = {static_cast<char>(i), 0};
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = {static_cast<char>(c - 'A' + 'a'), 0};
    auto set = [&t](unsigned byte, const char* letters) {
        t[byte] = {letters[0], letters[1]};
    };
    set(0x8A, "s"), set(0x9A, "s"), set(0x8C, "oe"), set(0x9C, "oe"), set(0x8E, "z"), set(0x9E, "z");
    set(0x9F, "y"), set(0xFF, "y"), set(0xDD, "y"), set(0xFD, "y");
    for (unsigned c : {0xC0u, 0xC1u, 0xC2u, 0xC3u, 0xC4u, 0xC5u}) set(c, "a"), set(c + 0x20, "a");
    set(0xC6, "ae"), set(0xE6, "ae"), set(0xC7, "c"), set(0xE7, "c");
    for (unsigned c : {0xC8u, 0xC9u, 0xCAu, 0xCBu}) set(c, "e"), set(c + 0x20, "e");
    for (unsigned c : {0xCCu, 0xCDu, 0xCEu, 0xCFu}) set(c, "i"), set(c + 0x20, "i");
    set(0xD0, "d"), set(0xF0, "d"), set(0xD1, "n"), set(0xF1, "n");
    for (unsigned c : {0xD2u, 0xD3u, 0xD4u, 0xD5u, 0xD6u, 0xD8u}) set(c, "o"), set(c + 0x20, "o");
    for (unsigned c : {0xD9u, 0xDAu, 0xDBu, 0xDCu}) set(c, "u"), set(c + 0x20, "u");
    set(0xDE, "th"), set(0xFE, "th"), set(0xDF, "ss");
    return t;
}

constexpr std::array<Folded, 256> kFolds = makeFolds();

// The folded letters of a name, one at a time.
class Letters {
public:
    explicit Letters(std::string_view s) : s_(s) {}
    bool next(unsigned char& out) {
        if (pending_) {
            out = static_cast<unsigned char>(pending_);
            pending_ = 0;
            return true;
        }
        if (i_ >= s_.size()) return false;
        const Folded& f = kFolds[static_cast<unsigned char>(s_[i_++])];
        out = static_cast<unsigned char>(f.a);
        pending_ = f.b;
        return true;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
    char pending_ = 0;
};

}  // namespace

int collate(std::string_view a, std::string_view b) {
    Letters la(a), lb(b);
    for (;;) {
        unsigned char x = 0, y = 0;
        const bool hasX = la.next(x), hasY = lb.next(y);
        if (!hasX || !hasY) {
            if (hasX != hasY) return hasX ? 1 : -1;
            break;
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // The same letters: the bytes decide (plain before accented, capitals before small letters).
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace zephal
