// The archive directory (TPOD): whatever the bytes, entries and names stay paired, a member is read
// only inside the file and then holds the file's own bytes, and text members split into lines.
#include "data/pod.h"
#include "fuzz_util.h"

#include <cstring>
#include <stdexcept>

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::scratchPath("FUZZ.POD");
    fuzz::writeInput(path, data, size);

    TPOD pod(path);
    FUZZ_CHECK(pod.EntryCount >= 0);
    FUZZ_CHECK(pod.Entries.size() == pod.Names.size());
    FUZZ_CHECK(static_cast<std::size_t>(pod.EntryCount) == pod.Names.size());
    // Each entry costs at least 21 bytes of directory.
    FUZZ_CHECK(pod.Names.size() * 21 <= size);
    FUZZ_CHECK(!pod.Stream || pod.FileSize() == static_cast<std::int64_t>(size));

    std::vector<std::uint8_t> member;
    for (std::size_t i = 0; i < pod.Entries.size(); ++i) {
        const TPodEntry& e = pod.Entries[i];
        const bool inside = e.Offset >= 0 && e.Size >= 0 && static_cast<std::uint64_t>(e.Offset) + e.Size <= size;
        const bool read = pod.ReadMember(static_cast<int>(i), member);
        FUZZ_CHECK(read == inside);
        if (read) {
            FUZZ_CHECK(member.size() == static_cast<std::size_t>(e.Size));
            FUZZ_CHECK(member.empty() || std::memcmp(member.data(), data + e.Offset, member.size()) == 0);
        } else {
            FUZZ_CHECK(member.empty());
        }
        FUZZ_CHECK(pod.IndexOf(pod.Names[i]) >= 0 && pod.IndexOf(pod.Names[i]) <= static_cast<int>(i));

        std::vector<std::string> lines;
        try {
            FUZZ_CHECK(pod.ReadTextMember(pod.Names[i], lines));
            std::size_t total = 0;
            for (const std::string& l : lines) {
                FUZZ_CHECK(!l.empty() && l.find_first_of("\r\n") == std::string::npos);
                total += l.size();
            }
            FUZZ_CHECK(total <= static_cast<std::size_t>(pod.Entries[pod.IndexOf(pod.Names[i])].Size));
        } catch (const std::runtime_error&) {
            // A member beyond the end of the file is the one error the text read raises.
            const TPodEntry& first = pod.Entries[pod.IndexOf(pod.Names[i])];
            FUZZ_CHECK(first.Offset < 0 || first.Size < 0 ||
                       static_cast<std::uint64_t>(first.Offset) + first.Size > size);
        }
    }
    FUZZ_CHECK(!pod.ReadMember(-1, member) && !pod.ReadMember(static_cast<int>(pod.Entries.size()), member));
    return 0;
}
