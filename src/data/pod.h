#pragma once
// Reader of the simulator's ".POD" archives and of the database member inside them.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

struct TPodEntry {
    std::int32_t Size = 0;    // member size in bytes
    std::int32_t Offset = 0;  // from the start of the archive file
};

class TPOD {
public:
    // Never throws: a missing or unreadable archive gives EntryCount 0 and RecordCount 0. A directory
    // that the file cannot hold keeps only the entries whose names were read whole (EntryCount with them).
    explicit TPOD(const std::string& fileName);

    std::uint8_t Header[96] = {};
    std::uint8_t Header3[192] = {};
    std::int32_t EntryCount = 0;
    std::vector<TPodEntry> Entries;
    std::vector<std::string> Names;  // byte for byte as stored
    std::uint8_t DbdHeader[56] = {};
    std::int32_t RecordCount = 0;
    std::int32_t RecordSize = 0;
    std::unique_ptr<std::ifstream> Stream;  // absent when the archive cannot be opened

    int IndexOf(const std::string& name) const;  // exact, case-sensitive; -1 when absent
    // Adds the member's non-empty lines to list; false when there is no such member. Throws
    // std::runtime_error when the member's bytes lie beyond the end of the file.
    bool ReadTextMember(const std::string& name, std::vector<std::string>& list);
    // The member's bytes, read in memory; false when absent or unreadable.
    bool ReadMember(int index, std::vector<std::uint8_t>& out);
    // Up to `size` of the member's bytes from `from` on: fewer at the member's end, or at the end of
    // the file for a member announced longer than the file. False when `from` lies beyond the file.
    bool ReadMemberPart(int index, std::int64_t from, std::int64_t size, std::vector<std::uint8_t>& out);
    // The lines ReadTextMember gives, as views into bytes: CR or LF ends a non-empty line and the
    // byte after it is stepped over with it (the LF of CR LF); empty lines are none.
    template <class F>
    static void forEachTextLine(std::string_view bytes, F&& f);
    // The size of the archive file, or -1; the loader checks counts against it before allocating.
    std::int64_t FileSize() const { return fileSize_; }

private:
    void readDirectory(const std::string& fileName);
    bool readAt(std::int64_t offset, std::int64_t size, std::vector<std::uint8_t>& out);

    std::vector<std::uint8_t> Buffer;
    std::int64_t fileSize_ = -1;
};

template <class F>
void TPOD::forEachTextLine(std::string_view bytes, F&& f) {
    std::size_t k = 0, start = 0;
    bool inLine = false;
    while (k < bytes.size()) {
        const char b = bytes[k];
        if (b != '\r' && b != '\n') {
            if (!inLine) start = k;
            inLine = true;
            ++k;
        } else if (inLine) {
            f(bytes.substr(start, k - start));
            inLine = false;
            k += 2;
        } else {
            ++k;
        }
    }
    // The last line has no line end: it stays unread, as a partly filled line list would.
}

}  // namespace zephal
