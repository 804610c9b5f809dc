#pragma once
// Reader of the simulator's ".POD" archives and of the database member inside them.
#include "data/file_read.h"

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
    // A missing or unreadable archive gives EntryCount 0 and RecordCount 0. A directory that the file
    // cannot hold keeps only the entries whose names were read whole (EntryCount with them). Throws
    // nothing but std::bad_alloc.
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
    // The member's bytes in the archive's own buffer, valid until the next read of a member: no copy
    // and no fresh memory per member. False when absent or unreadable.
    bool ReadMemberView(int index, std::string_view& out);
    // Up to `size` of the member's bytes from `from` on: fewer at the member's end, or at the end of
    // the file for a member announced longer than the file. False when `from` lies beyond the file.
    bool ReadMemberPart(int index, std::int64_t from, std::int64_t size, std::vector<std::uint8_t>& out);
    // The lines ReadTextMember gives, as views into bytes: split as every text is (file_read.h), less
    // the empty lines and a last line without its end.
    template <class F>
    static void forEachTextLine(std::string_view bytes, F&& f);
    // The size of the archive file, or -1; the loader checks counts against it before allocating.
    std::int64_t FileSize() const { return fileSize_; }

private:
    void readDirectory(const std::string& fileName);
    bool readAt(std::int64_t offset, std::int64_t size, std::vector<std::uint8_t>& out);
    bool inFile(std::int64_t offset, std::int64_t size) const;
    bool readRaw(std::int64_t offset, std::int64_t size, std::uint8_t* dst);

    std::vector<std::uint8_t> Buffer;  // grows to the largest member read through it
    std::int64_t fileSize_ = -1;
};

template <class F>
void TPOD::forEachTextLine(std::string_view bytes, F&& f) {
    const char* const end = bytes.data() + bytes.size();
    forEachLine(bytes, [&](std::string_view line) {
        // The last line without its end stays unread, as a partly filled line list would.
        if (!line.empty() && line.data() + line.size() != end) f(line);
    });
}

}  // namespace zephal
