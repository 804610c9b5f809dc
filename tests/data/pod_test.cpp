/*
 * Checks TPOD, which opens an archive by path, reads its directory into Entries and Names, and
 * leaves Stream on the first record of the database member named after the file. The tests build
 * archives with PodWriter in a scratch directory, sometimes patch or cut the bytes, then open them
 * and look at the fields and at the member readers. Damaged archives must end up with fewer
 * entries or none, while lack of memory must come out as an exception. For that last case the
 * global new and delete are replaced for the whole test program, with a per-thread limit that is
 * normally off.
 */
#include "data/pod.h"

#include "data/bytes.h"
#include "support/pod_writer.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>

// Allocation failure on demand: while armed, any request of bigLimit bytes or more fails as a machine
// out of memory does. Every non-aligned form is replaced, so that new and delete stay paired.
namespace {
// Being thread_local, it makes only the thread that sets it fail; other threads go on allocating.
thread_local std::size_t bigLimit = 0;  // 0: disarmed
void* allocate(std::size_t n) {
    if (bigLimit != 0 && n >= bigLimit) throw std::bad_alloc();
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
// This form must report failure by a null pointer; an exception leaving a noexcept function would
// end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The size is not needed, since free finds the block from its pointer alone.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zephal {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on. With 40-byte records the first starts with
// 3 and the second with 27 (283 - 256), so a read from the wrong place shows up in the comparison.
std::vector<std::uint8_t> sampleRecords(std::size_t count, std::size_t size) {
    std::vector<std::uint8_t> r(count * size);
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return r;
}

// The parameter is the archive layout, so the same expectations are run against both directory
// positions.
class PodLayoutTest : public ::testing::TestWithParam<PodLayout> {
protected:
    ScratchDir dir{"pod"};
};

TEST_P(PodLayoutTest, ReadsDirectoryAndStandsOnFirstRecord) {
    // The database member is put between two others, so that neither the first nor the last entry
    // is right by chance.
    const auto records = sampleRecords(3, 40);
    const std::string path = dir.file("AIRPORT.POD");
    PodWriter(GetParam())
        .addText("DATA\\README.TXT", "hello\r\n")
        .addDatabase("AIRPORT", 3, 40, records)
        .add("DATA\\LFPG.BGR", bytesOf("bgr"))
        .write(path);

    TPOD pod(path);
    // Fatal on failure, because the stream is dereferenced further down; the two size checks are
    // fatal for the same reason, as indexing follows.
    ASSERT_TRUE(pod.Stream);
    EXPECT_EQ(pod.EntryCount, 3);
    ASSERT_EQ(pod.Names.size(), 3u);
    ASSERT_EQ(pod.Entries.size(), 3u);
    EXPECT_EQ(pod.Names[0], "DATA\\README.TXT");
    EXPECT_EQ(pod.Names[1], "DATABASE\\AIRPORT.DBD");
    EXPECT_EQ(pod.IndexOf("DATA\\LFPG.BGR"), 2);
    EXPECT_EQ(pod.IndexOf("data\\lfpg.bgr"), -1);
    // A 56-byte header, then 3 records of 40 bytes: 176 in all.
    EXPECT_EQ(pod.Entries[1].Size, 56 + 120);
    EXPECT_EQ(pod.RecordCount, 3);
    EXPECT_EQ(pod.RecordSize, 40);
    // The record count stands at byte 16 of the database header.
    EXPECT_EQ(readI32(pod.DbdHeader, 16), 3);
    EXPECT_EQ(std::memcmp(pod.Header, GetParam() == PodLayout::Pod3 ? "POD3" : "POD2", 4), 0);

    // The position has to be checked before ReadMember and ReadTextMember, which read other places
    // through the same stream. It is just past the 56-byte header, so the records can be read with
    // no further seek.
    EXPECT_EQ(static_cast<std::int64_t>(pod.Stream->tellg()), pod.Entries[1].Offset + 56);
    std::vector<std::uint8_t> first(40);
    pod.Stream->read(reinterpret_cast<char*>(first.data()), 40);
    EXPECT_EQ(first, std::vector<std::uint8_t>(records.begin(), records.begin() + 40));

    std::vector<std::uint8_t> bgr;
    EXPECT_TRUE(pod.ReadMember(2, bgr));
    EXPECT_EQ(bgr, bytesOf("bgr"));
    std::vector<std::string> lines;
    EXPECT_TRUE(pod.ReadTextMember("DATA\\README.TXT", lines));
    // The final line break ends "hello" and adds no empty line after it.
    EXPECT_EQ(lines, std::vector<std::string>{"hello"});
}

INSTANTIATE_TEST_SUITE_P(Layouts, PodLayoutTest, ::testing::Values(PodLayout::Plain, PodLayout::Pod3));

TEST(PodTest, FileNameDecidesExtensionAndDatabaseMember) {
    struct Case {
        const char* file;
        const char* member;  // stored database member
        bool opened;
        std::int32_t records;
    };
    // The extension is compared without regard to case and must be the last one. The member looked
    // for is built from the file name up to its first dot, with its case kept: "A.B.POD" looks for
    // DATABASE\A.DBD, not DATABASE\A.B.DBD.
    const Case cases[] = {
        {"AIRPORT.POD", "DATABASE\\AIRPORT.DBD", true, 2},
        {"airport.pod", "DATABASE\\airport.DBD", true, 2},
        {"airport.pod", "DATABASE\\AIRPORT.DBD", true, 0},  // member names compare with case
        {"Airport.Pod", "DATABASE\\Airport.DBD", true, 2},
        {"A.B.POD", "DATABASE\\A.DBD", true, 2},
        {"A.B.POD", "DATABASE\\A.B.DBD", true, 0},
        {"AIRPORT.DAT", "DATABASE\\AIRPORT.DBD", false, 0},
        {"AIRPORT.PODX", "DATABASE\\AIRPORT.DBD", false, 0},
        {"AIRPORT", "DATABASE\\AIRPORT.DBD", false, 0},
        {"AIRPORT.POD.BAK", "DATABASE\\AIRPORT.DBD", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.member);
        ScratchDir dir("pod");
        const std::string path = dir.file(c.file);
        // The contents are a sound archive in each row, so the file name alone decides whether it
        // is opened.
        PodWriter().add(c.member, dbdMember(2, 10, sampleRecords(2, 10))).write(path);
        TPOD pod(path);
        EXPECT_EQ(static_cast<bool>(pod.Stream), c.opened);
        // An opened archive lists its one member even when that is not the database looked for;
        // only the record fields stay 0.
        EXPECT_EQ(pod.EntryCount, c.opened ? 1 : 0);
        EXPECT_EQ(pod.RecordCount, c.records);
        EXPECT_EQ(pod.RecordSize, c.records ? 10 : 0);
    }
}

TEST(PodTest, MissingArchiveIsEmpty) {
    ScratchDir dir("pod");
    TPOD pod(dir.file("NOWHERE.POD"));
    EXPECT_FALSE(pod.Stream);
    EXPECT_EQ(pod.EntryCount, 0);
    EXPECT_EQ(pod.RecordCount, 0);
    EXPECT_EQ(pod.IndexOf("DATABASE\\NOWHERE.DBD"), -1);
    EXPECT_EQ(pod.IndexOf(""), -1);
    // The line already there shows that a failed lookup leaves the caller's list as it was.
    std::vector<std::string> lines{"kept"};
    EXPECT_FALSE(pod.ReadTextMember("X", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(PodTest, PlainMagicReadsDirectoryAtOffset96) {
    // "pod3" is not "POD3": bytes 264..267 (inside the directory) are not a directory offset.
    for (const char* magic : {"POD2", "pod3", "XXXX"}) {
        SCOPED_TRACE(magic);
        ScratchDir dir("pod");
        const std::string path = dir.file("WAYPOINT.POD");
        PodWriter w;
        w.magic(magic);
        // Twelve members and the database make 13 entries of 20 bytes, so the entries run from 96
        // to 356 and cover bytes 264 to 267. Taking those for an offset would give a different
        // directory.
        for (int i = 0; i < 12; ++i) w.add("DATA\\M" + std::string(1, static_cast<char>('A' + i)), bytesOf("x"));
        w.addDatabase("WAYPOINT", 1, 8, sampleRecords(1, 8)).write(path);
        TPOD pod(path);
        EXPECT_EQ(pod.EntryCount, 13);
        EXPECT_EQ(pod.RecordCount, 1);
        // The longer header is read only for the POD3 magic, so for the others it stays zero.
        for (std::uint8_t b : pod.Header3) ASSERT_EQ(b, 0);
    }
}

TEST(PodTest, ArchiveWithoutDatabaseMemberHasNoRecords) {
    ScratchDir dir("pod");
    const std::string path = dir.file("COMM.POD");
    // The member is a valid database, but COMM.POD looks for DATABASE\COMM.DBD, so its five
    // records must not be taken.
    PodWriter(PodLayout::Pod3).add("DATABASE\\OTHER.DBD", dbdMember(5, 10, sampleRecords(5, 10))).write(path);
    TPOD pod(path);
    EXPECT_EQ(pod.EntryCount, 1);
    EXPECT_EQ(pod.RecordCount, 0);
    for (std::uint8_t b : pod.DbdHeader) ASSERT_EQ(b, 0);
}

// A damaged directory keeps the entries whose names were read whole, paired with them.
TEST(PodTest, DamagedDirectoryKeepsWhatWasRead) {
    const auto full = PodWriter()
                          .add("DATA\\ONE", bytesOf("1"))
                          .add("DATA\\TWO", bytesOf("22"))
                          .addDatabase("NAVAID", 1, 4, sampleRecords(1, 4))
                          .bytes();
    // The names follow the 96-byte header and three 20-byte entries, at 156. "DATA\ONE" with its
    // NUL takes 9 bytes, so a cut 12 bytes into the names falls inside the second and one at 18
    // falls right after it.
    const std::size_t names = 96 + 3 * 20;  // first name byte
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int32_t entries;
    };
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)); };
    // Overwrites the entry count, at byte 88 of the header, in a copy; the file keeps its real
    // length.
    auto withCount = [&](std::int32_t n) {
        auto b = full;
        writeI32(b.data(), 88, n);
        return b;
    };
    const Case cases[] = {
        {"header cut", cut(60), 0},
        {"entries cut", cut(96 + 30), 0},
        {"inside the second name", cut(names + 12), 1},
        {"after the second NUL", cut(names + 18), 2},
        {"count beyond the file", withCount(0x7FFFFFFF), 0},
        {"negative count", withCount(-5), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("pod");
        const std::string path = dir.file("NAVAID.POD");
        writeFileBytes(path, c.bytes);
        TPOD pod(path);
        EXPECT_TRUE(pod.Stream);
        EXPECT_EQ(pod.EntryCount, c.entries);
        // Entries and Names must shrink together with EntryCount, since one index is used for
        // both.
        EXPECT_EQ(pod.Entries.size(), static_cast<std::size_t>(c.entries));
        EXPECT_EQ(pod.Names.size(), static_cast<std::size_t>(c.entries));
        // The database is the third entry and no row keeps three, so there are no records even
        // where the first names survive.
        EXPECT_EQ(pod.RecordCount, 0);
        if (c.entries >= 1) {
            EXPECT_EQ(pod.IndexOf("DATA\\ONE"), 0);
        }
    }
}

// A damaged archive is an empty one (above), but memory running out while reading a sound one is
// not a property of the archive: it must reach the caller, not pass for an archive with no entries.
TEST(PodTest, MemoryRunningOutIsNotAnEmptyArchive) {
    ScratchDir dir("pod");
    const std::string path = dir.file("NAVAID.POD");
    PodWriter writer;
    for (int i = 0; i < 300; ++i) writer.add("DATA\\M" + std::to_string(i), bytesOf("x"));  // a 6000-byte directory
    writer.addDatabase("NAVAID", 1, 4, sampleRecords(1, 4)).write(path);
    // Reads the same file with the limit off first, which proves the archive sound: a failure
    // below can then come only from memory.
    ASSERT_EQ(TPOD(path).EntryCount, 301);

    bool threw = false;
    // Below the 301 * 20 = 6020 bytes of entries, so reading them in one block fails while small
    // requests still succeed.
    bigLimit = 4096;
    try {
        TPOD pod(path);
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    // Disarmed before the check, because the test framework allocates too.
    bigLimit = 0;
    EXPECT_TRUE(threw);
}

TEST(PodTest, Pod3ReadsDirectoryAtStoredOffset) {
    ScratchDir dir("pod");
    const std::string path = dir.file("ILS.POD");
    auto bytes = PodWriter(PodLayout::Pod3).addDatabase("ILS", 2, 16, sampleRecords(2, 16)).bytes();
    // In this layout byte 264 of the header holds the place of the directory, where the plain
    // layout has it fixed at 96.
    const std::int32_t stored = readI32(bytes.data(), 264);
    EXPECT_GT(stored, 288);  // the writer puts the directory after the members
    writeFileBytes(path, bytes);
    EXPECT_EQ(TPOD(path).RecordCount, 2);

    // One byte off shifts all the fields of the entry, so the database member is no longer found.
    writeI32(bytes.data(), 264, stored + 1);  // misplaced directory: nonsense entry
    writeFileBytes(path, bytes);
    EXPECT_EQ(TPOD(path).RecordCount, 0);
}

TEST(PodTest, TextMemberLines) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR and LF each end a line and empty lines are dropped, which is why CR LF and CR CR LF need
    // no case of their own. Text counts as a line only once a break has followed it, so "A\r\nB"
    // gives A alone.
    const Case cases[] = {
        {"empty lines skipped", "A\r\n\r\nB\r\n", {"A", "B"}},
        {"text after the last break dropped", "A\r\nB", {"A"}},
        {"empty member", "", {}},
        {"leading breaks", "\r\n\r\nX\r\n", {"X"}},
        {"LF only", "A\n\nB\n", {"A", "B"}},
        {"an LF takes no byte of the next line", "A\nBC\nD\n", {"A", "BC", "D"}},
        {"CR CR LF is one line end", "A\r\r\nB\r\r\n", {"A", "B"}},
        {"lone CR", "A\rB\r", {"A", "B"}},
        {"8-bit bytes kept", "caf\xE9\r\n", {"caf\xE9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("pod");
        const std::string path = dir.file("X.POD");
        PodWriter().addText("T", c.bytes).write(path);
        TPOD pod(path);
        // Lines are added after those already in the list; the one placed here must still come
        // first.
        std::vector<std::string> lines{"before"};
        ASSERT_TRUE(pod.ReadTextMember("T", lines));
        std::vector<std::string> expected{"before"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lines, expected);
    }
}

TEST(PodTest, MemberBeyondEndOfFile) {
    ScratchDir dir("pod");
    const std::string path = dir.file("X.POD");
    auto bytes = PodWriter().addText("T", "line\r\n").add("B", bytesOf("abc")).bytes();
    // The second entry starts at 96 + 20, and its size field lies 4 bytes into it.
    writeI32(bytes.data(), 96 + 20 + 4, 1 << 30);  // member B claims a gigabyte
    writeFileBytes(path, bytes);
    TPOD pod(path);
    ASSERT_EQ(pod.EntryCount, 2);

    // Filled beforehand, to show that a read that fails at the end of the file leaves the output
    // empty and not half written.
    std::vector<std::uint8_t> out{1, 2};
    EXPECT_FALSE(pod.ReadMember(1, out));
    EXPECT_TRUE(out.empty());
    // Index 2 equals EntryCount, the first one out of range.
    EXPECT_FALSE(pod.ReadMember(2, out));
    EXPECT_FALSE(pod.ReadMember(-1, out));
    std::vector<std::string> lines;
    // A member that is listed but can't be read whole throws; a name that is not listed only gives
    // false, as in the test of the missing archive.
    EXPECT_THROW(pod.ReadTextMember("B", lines), std::runtime_error);
    // The stream is usable again after the failed read.
    EXPECT_TRUE(pod.ReadTextMember("T", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"line"});
}

}  // namespace
}  // namespace zephal
