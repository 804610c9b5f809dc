#include "data/pod.h"

#include "data/ascii.h"
#include "data/bytes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zephal {

namespace {

constexpr std::size_t EntrySize = 20;
// Must not exceed the DbdHeader array, into which readDirectory reads this many bytes.
constexpr std::size_t DbdHeaderSize = 56;

std::string fileNamePart(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TPOD::TPOD(const std::string& fileName) {
    std::string name = fileNamePart(fileName);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || asciiUpper(name.substr(dot)) != ".POD") return;
    // An unreadable archive is an empty one, told by its counts, not by an exception: the reader stops
    // where the bytes fail and keeps what was read. Only memory running out leaves the constructor.
    readDirectory(fileName);
}

void TPOD::readDirectory(const std::string& fileName) {
    auto stream = std::make_unique<std::ifstream>(fileName, std::ios::binary);
    if (!stream->is_open()) return;
    Stream = std::move(stream);
    std::ifstream& in = *Stream;

    in.seekg(0, std::ios::end);
    fileSize_ = static_cast<std::int64_t>(in.tellg());
    in.seekg(0, std::ios::beg);
    if (fileSize_ < 0) return;

    if (!in.read(reinterpret_cast<char*>(Header), sizeof Header)) return;
    bool pod3 = std::memcmp(Header, "POD3", 4) == 0;
    if (pod3 && !in.read(reinterpret_cast<char*>(Header3), sizeof Header3)) return;

    const std::int64_t count = readI32(Header, 88);
    // The offset is at byte 264 of the file and Header3 starts at byte 96, hence index 168.
    // Without "POD3" the directory follows the first header, where the stream already stands. With
    // the directory at 96, a 1000-byte file can pass the check below with at most 904 / 21 = 43
    // entries.
    const std::int64_t dirOffset = pod3 ? readI32(Header3, 264 - sizeof Header) : static_cast<std::int64_t>(sizeof Header);
    // Each entry takes 20 bytes and its name at least its NUL: a count the file cannot hold is refused
    // before anything is sized from it.
    if (count < 0 || dirOffset < 0 || dirOffset > fileSize_ ||
        count > (fileSize_ - dirOffset) / static_cast<std::int64_t>(EntrySize + 1))
        return;
    if (pod3) in.seekg(dirOffset);

    std::vector<std::uint8_t> raw(static_cast<std::size_t>(count) * EntrySize);
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) return;

    Names.reserve(static_cast<std::size_t>(count));
    std::string member;
    for (std::int64_t i = 0; i < count; ++i) {
        std::getline(in, member, '\0');
        // getline sets eof only if the bytes run out before the NUL, so a name whose NUL is the
        // file's last byte is kept.
        if (!in || in.eof()) break;  // a name cut by the end of the file is not a name
        Names.push_back(member);
    }
    // Entries and names stay paired: an entry whose name could not be read is dropped with it.
    Entries.resize(Names.size());
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        Entries[i].Size = readI32(raw.data(), i * EntrySize + 4);
        Entries[i].Offset = readI32(raw.data(), i * EntrySize + 8);
    }
    EntryCount = static_cast<std::int32_t>(Names.size());
    // After an incomplete name list the database member is not looked up, and RecordCount stays 0.
    if (Names.size() != static_cast<std::size_t>(count)) return;

    std::string base = fileNamePart(fileName);
    base = base.substr(0, base.find('.'));
    // ILS.POD looks for "DATABASE\ILS.DBD". An archive without it still serves its other members.
    int db = IndexOf("DATABASE\\" + base + ".DBD");
    if (db < 0) return;
    in.seekg(Entries[db].Offset);
    // If the file ends inside this header, the stream is left failed: tellg then gives -1 and
    // loadTable refuses a non-zero count.
    in.read(reinterpret_cast<char*>(DbdHeader), DbdHeaderSize);
    RecordCount = readI32(DbdHeader, 16);
    RecordSize = readI32(DbdHeader, 20);
}

// Linear search; of duplicate names the first wins.
int TPOD::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<int>(i);
    return -1;
}

bool TPOD::inFile(std::int64_t offset, std::int64_t size) const {
    return Stream && size >= 0 && offset >= 0 && offset <= fileSize_ && size <= fileSize_ - offset;
}

bool TPOD::readRaw(std::int64_t offset, std::int64_t size, std::uint8_t* dst) {
    if (!inFile(offset, size)) return false;
    Stream->clear();
    Stream->seekg(offset);
    return static_cast<bool>(Stream->read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(size)));
}

bool TPOD::readAt(std::int64_t offset, std::int64_t size, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!inFile(offset, size)) return false;
    out.resize(static_cast<std::size_t>(size));
    if (!readRaw(offset, size, out.data())) {
        out.clear();
        return false;
    }
    return true;
}

bool TPOD::ReadMemberView(int index, std::string_view& out) {
    out = {};
    if (index < 0 || static_cast<std::size_t>(index) >= Entries.size()) return false;
    const TPodEntry& e = Entries[static_cast<std::size_t>(index)];
    if (!inFile(e.Offset, e.Size)) return false;
    // The buffer only grows: members of like sizes are read into the same memory, which is not
    // cleared first.
    if (Buffer.size() < static_cast<std::size_t>(e.Size)) Buffer.resize(static_cast<std::size_t>(e.Size));
    if (!readRaw(e.Offset, e.Size, Buffer.data())) return false;
    out = std::string_view(reinterpret_cast<const char*>(Buffer.data()), static_cast<std::size_t>(e.Size));
    return true;
}

bool TPOD::ReadMember(int index, std::vector<std::uint8_t>& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= Entries.size()) {
        out.clear();
        return false;
    }
    return readAt(Entries[index].Offset, Entries[index].Size, out);
}

bool TPOD::ReadMemberPart(int index, std::int64_t from, std::int64_t size, std::vector<std::uint8_t>& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= Entries.size() || from < 0 || size < 0) {
        out.clear();
        return false;
    }
    const TPodEntry& e = Entries[static_cast<std::size_t>(index)];
    const std::int64_t at = static_cast<std::int64_t>(e.Offset) + from;
    if (at < 0 || at > fileSize_) {
        out.clear();
        return false;
    }
    // Within the member and within the file: a member announced longer than the file ends with it.
    const std::int64_t rest = std::max<std::int64_t>(0, static_cast<std::int64_t>(e.Size) - from);
    // From a 100-byte member, 50 bytes from 80 on come out as 20. A start behind the member but
    // inside the file gives true with out empty.
    return readAt(at, std::min({size, rest, fileSize_ - at}), out);
}

bool TPOD::ReadTextMember(const std::string& name, std::vector<std::string>& list) {
    int i = IndexOf(name);
    if (i < 0) return false;
    std::string_view bytes;
    if (!ReadMemberView(i, bytes))
        throw std::runtime_error("Read error: member " + name + " lies beyond the end of the archive");
    forEachTextLine(bytes, [&](std::string_view line) { list.emplace_back(line); });
    return true;
}

}  // namespace zephal
