#pragma once
// Builds ".POD" archives as the simulator stores them, in the plain layout (directory at offset 96)
// or the "POD3" layout (directory offset at file offset 264, directory after the members).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

enum class PodLayout { Plain, Pod3 };

class PodWriter {
public:
    explicit PodWriter(PodLayout layout = PodLayout::Plain);

    // Magic of the plain layout ("POD2" unless set); the "POD3" layout always writes "POD3".
    PodWriter& magic(const std::string& m);
    // Stores this value as the entry count instead of the number of members.
    PodWriter& entryCount(std::int32_t n);

    PodWriter& add(const std::string& name, std::vector<std::uint8_t> bytes);
    PodWriter& addText(const std::string& name, const std::string& text);
    // An entry with no bytes of its own: it points at the start of an earlier member (by its index
    // among the members added so far) and announces `size` bytes, which may reach past that member or
    // past the end of the file, as a damaged directory may.
    PodWriter& addPointer(const std::string& name, std::size_t member, std::int32_t size);
    // The member "DATABASE\" + base + ".DBD": its 56-byte header (record count at 16, record size at
    // 20) and the records as given.
    PodWriter& addDatabase(const std::string& base, std::int32_t recordCount, std::int32_t recordSize,
                           const std::vector<std::uint8_t>& records);

    std::vector<std::uint8_t> bytes() const;
    void write(const std::string& path) const;

private:
    struct Member {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::size_t> pointsAt;  // a pointer entry: the member whose offset it takes
        std::int32_t pointerSize = 0;
    };
    PodLayout layout_;
    std::string magic_ = "POD2";
    std::optional<std::int32_t> entryCount_;
    std::vector<Member> members_;
};

// A database member's bytes: the 56-byte header followed by the records.
std::vector<std::uint8_t> dbdMember(std::int32_t recordCount, std::int32_t recordSize,
                                    const std::vector<std::uint8_t>& records);

// An archive holding only "DATABASE\" + base + ".DBD" with count = records.size() / recordSize;
// base is the file name of path cut before its first ".".
void writeDatabasePod(const std::string& path, std::size_t recordSize, const std::vector<std::uint8_t>& records,
                      PodLayout layout = PodLayout::Plain);

// The file's folders are made first; throws when the file cannot be written.
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeFileBytes(const std::string& path, std::string_view bytes);

}  // namespace zephal
