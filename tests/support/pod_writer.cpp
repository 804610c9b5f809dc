/*
 * Collects named members in memory and lays them out as one archive when bytes() or write() is
 * called. The add calls can be chained, and their order fixes both the directory order and the
 * indexes that addPointer takes. bytes() works out all sizes first, then fills directory entries,
 * names and data in a single pass. The free functions build a database member, wrap one in an
 * archive of its own, and write bytes to disk.
 */
#include "support/pod_writer.h"

#include "data/bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zephal {

namespace {

constexpr std::size_t HeaderSize = 96, Header3Size = 192, EntrySize = 20, DbdHeaderSize = 56;

void putI32(std::vector<std::uint8_t>& out, std::size_t off, std::int64_t v) {
    writeI32(out.data(), off, static_cast<std::int32_t>(v));
}

}  // namespace

PodWriter::PodWriter(PodLayout layout) : layout_(layout) {}

PodWriter& PodWriter::magic(const std::string& m) {
    magic_ = m;
    return *this;
}

PodWriter& PodWriter::entryCount(std::int32_t n) {
    entryCount_ = n;
    return *this;
}

PodWriter& PodWriter::add(const std::string& name, std::vector<std::uint8_t> bytes) {
    members_.push_back({name, std::move(bytes)});
    return *this;
}

PodWriter& PodWriter::addText(const std::string& name, const std::string& text) {
    return add(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

PodWriter& PodWriter::addPointer(const std::string& name, std::size_t member, std::int32_t size) {
    // The target must already be added and must hold bytes itself. bytes() resolves offsets in a
    // single forward pass and records none for pointer entries.
    if (member >= members_.size() || members_[member].pointsAt) throw std::invalid_argument("addPointer: no such member");
    members_.push_back({name, {}, member, size});
    return *this;
}

PodWriter& PodWriter::addDatabase(const std::string& base, std::int32_t recordCount, std::int32_t recordSize,
                                  const std::vector<std::uint8_t>& records) {
    return add("DATABASE\\" + base + ".DBD", dbdMember(recordCount, recordSize, records));
}

std::vector<std::uint8_t> PodWriter::bytes() const {
    const bool pod3 = layout_ == PodLayout::Pod3;
    std::size_t dirSize = members_.size() * EntrySize;
    // Names follow the fixed entries as one block, each with a terminating zero byte.
    for (const Member& m : members_) dirSize += m.name.size() + 1;
    std::size_t dataSize = 0;
    for (const Member& m : members_) dataSize += m.bytes.size();

    const std::size_t head = pod3 ? HeaderSize + Header3Size : HeaderSize;
    // Everything starts as zero, so unused header fields and the name terminators need no writing
    // of their own.
    std::vector<std::uint8_t> out(head + dirSize + dataSize, 0);
    writeChars(out.data(), 0, 4, pod3 ? std::string("POD3") : magic_);
    // An overriding count changes this field only; the directory still gets an entry for each
    // member.
    putI32(out, 88, entryCount_ ? *entryCount_ : static_cast<std::int64_t>(members_.size()));

    // Plain: directory, then members. POD3: members, then the directory its header points at.
    std::size_t dir = pod3 ? head + dataSize : head;
    // For a single member "A" of 10 bytes the directory takes 20 + 2 = 22 bytes. Plain puts it at
    // 96 and the data at 118, 128 bytes in all; POD3 puts the data at 288 and the directory at
    // 298, 320 in all.
    std::size_t data = pod3 ? head : head + dirSize;
    if (pod3) putI32(out, 264, static_cast<std::int64_t>(dir));

    std::size_t names = dir + members_.size() * EntrySize;
    std::vector<std::size_t> offsets(members_.size(), 0);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& m = members_[i];
        std::size_t e = dir + i * EntrySize;
        putI32(out, e, static_cast<std::int64_t>(i));
        if (m.pointsAt) {
            putI32(out, e + 4, m.pointerSize);
            putI32(out, e + 8, static_cast<std::int64_t>(offsets[*m.pointsAt]));
        } else {
            // Noted before data moves on, so that later pointer entries can reuse this start.
            offsets[i] = data;
            putI32(out, e + 4, static_cast<std::int64_t>(m.bytes.size()));
            putI32(out, e + 8, static_cast<std::int64_t>(data));
            std::copy(m.bytes.begin(), m.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(data));
            data += m.bytes.size();
        }
        std::copy(m.name.begin(), m.name.end(), out.begin() + static_cast<std::ptrdiff_t>(names));
        names += m.name.size() + 1;
    }
    return out;
}

void PodWriter::write(const std::string& path) const { writeFileBytes(path, bytes()); }

std::vector<std::uint8_t> dbdMember(std::int32_t recordCount, std::int32_t recordSize,
                                    const std::vector<std::uint8_t>& records) {
    std::vector<std::uint8_t> out(DbdHeaderSize + records.size(), 0);
    writeI32(out.data(), 16, recordCount);
    writeI32(out.data(), 20, recordSize);
    std::copy(records.begin(), records.end(), out.begin() + DbdHeaderSize);
    return out;
}

void writeDatabasePod(const std::string& path, std::size_t recordSize, const std::vector<std::uint8_t>& records,
                      PodLayout layout) {
    std::string base = std::filesystem::path(path).filename().string();
    // Cuts at the first dot, so "out/NAVAIDS.POD" gives the member "DATABASE\NAVAIDS.DBD".
    base = base.substr(0, base.find('.'));
    // recordSize must not be zero. The division rounds down, so leftover bytes are stored but not
    // counted.
    PodWriter(layout)
        .addDatabase(base, static_cast<std::int32_t>(records.size() / recordSize), static_cast<std::int32_t>(recordSize),
                     records)
        .write(path);
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    writeFileBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::path p(path);
    // A bare file name has no parent path, so no folder is made for it.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace zephal
