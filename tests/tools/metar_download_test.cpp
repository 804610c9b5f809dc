/*
 * Checks the METAR download from the name of the hourly cycle file to the notice shown to the
 * user. The pure helpers for file and host names are tested directly; the transfers run against a
 * local FTP server that serves a scratch directory, into a second scratch directory standing for
 * the simulator. The fixture puts an older METAR file at the target before each test, so a
 * transfer that fails can be shown to leave it untouched. Outcomes and, in several tests, the
 * notice text are compared too.
 */
#include "tools/metar_download.h"

#include "data/file_read.h"
#include "data/language.h"
#include "data/messages.h"
#include "support/ftp_server.h"
#include "support/pod_writer.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zephal {
namespace {

TEST(MetarCycleTest, FileNameOfTheUtcHour) {
    struct Case {
        const char* what;
        // offsetEast is in minutes, positive east of UTC and negative west of it.
        int hour, minute, offsetEast;
        const char* file;
    };
    // The first two cases cross midnight in opposite directions: 00:30 less 120 minutes is 22:30
    // the day before, and 23:30 plus 300 minutes is 04:30 the day after. In the half-hour zone
    // 00:15 less 330 minutes is 18:45, which gives 18, so the minutes must take part before the
    // hour is cut off.
    const Case cases[] = {
        {"00:30 two hours east of UTC in summer", 0, 30, 120, "22Z.TXT"},
        {"23:30 five hours west of UTC in winter", 23, 30, -300, "04Z.TXT"},
        {"UTC itself", 9, 59, 0, "09Z.TXT"},
        {"half-hour zone", 0, 15, 330, "18Z.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(metarCycleFileName(utcHourOf(c.hour, c.minute, c.offsetEast)), c.file);
    }
    EXPECT_EQ(metarCycleFileName(std::time_t{0}), "00Z.TXT");              // 1970-01-01 00:00 UTC
    // 13:59 still belongs to hour 13: the hour is truncated, not rounded.
    EXPECT_EQ(metarCycleFileName(std::time_t{86400 * 365 + 13 * 3600 + 59 * 60}), "13Z.TXT");
}

TEST(MetarHostTest, OnlyHostNames) {
    for (const char* ok : {"tgftp.nws.noaa.gov", "127.0.0.1", "a-b.example"}) EXPECT_TRUE(validHostName(ok)) << ok;
    // A port, user, path or scheme inside the name is refused, as are empty labels; the port
    // travels separately in MetarDownload.
    for (const char* bad : {"", "host/path", "user@host", "host:21", "a..b", ".a", "a b", "ftp://x"})
        EXPECT_FALSE(validHostName(bad)) << bad;
}

// The server's tree and a simulator folder holding an older METAR file.
struct MetarDownloadTest : ::testing::Test {
    ScratchDir root{"ftp-root"};
    ScratchDir sim{"ftp-sim"};
    // Built from root and sim, so these two must stay declared after them: members are initialised
    // in order of declaration.
    const std::string cycles = root.file("data/observations/metar/cycles");
    const std::string target = sim.file("METAR/metar.txt");
    const std::string old = "OLD 010000Z 00000KT CAVOK\r\n";

    void SetUp() override {
        resetLanguage();
        std::filesystem::create_directories(cycles);
        writeFileBytes(target, old);
    }
    MetarDownload request(int port, const std::string& file = "12Z.TXT") const {
        MetarDownload d;
        d.host = "127.0.0.1";
        d.port = port;
        d.remoteFile = file;
        d.target = target;
        d.timeoutSeconds = 2;
        return d;
    }
    std::string local() const { return readWholeFile(target).value_or("<none>"); }
};

TEST_F(MetarDownloadTest, CompleteFileReplacesTheOldOne) {
    const std::string metar = "2026/12/21 12:00\r\nLFPG 211200Z 27010KT CAVOK 10/05 Q1020\r\n";
    writeFileBytes(cycles + "/12Z.TXT", metar);
    FtpServer server(root.path());
    const MetarDownload d = request(server.port());
    const MetarResult r = downloadMetar(d);
    EXPECT_EQ(r.outcome, MetarOutcome::Done) << r.detail;
    EXPECT_EQ(local(), metar);
    const MetarNotice n = metarNotice(r, d);
    EXPECT_TRUE(n.information);
    EXPECT_EQ(n.text, MsgFormat(msg::MetarLoaded, "12Z.TXT"));

    // The simulator folder without its METAR folder gets one.
    std::filesystem::remove_all(sim.file("METAR"));
    EXPECT_EQ(downloadMetar(d).outcome, MetarOutcome::Done);
    EXPECT_EQ(local(), metar);
}

TEST_F(MetarDownloadTest, FailuresKeepTheOldFileByteForByte) {
    writeFileBytes(cycles + "/12Z.TXT", std::string(200000, 'M'));
    writeFileBytes(cycles + "/13Z.TXT", "");
    struct Case {
        const char* what;
        FtpServer::Mode mode;
        const char* file;
        MetarOutcome outcome;
        int message;
    };
    // Each case pairs one server behaviour with the outcome and the message it must lead to.
    const Case cases[] = {
        {"missing remote file", FtpServer::Mode::Serve, "05Z.TXT", MetarOutcome::NoFile, msg::MetarNoFile},
        {"empty remote file", FtpServer::Mode::Serve, "13Z.TXT", MetarOutcome::Empty, msg::MetarEmpty},
        {"transfer broken in the middle", FtpServer::Mode::Break, "12Z.TXT", MetarOutcome::Broken, msg::MetarBroken},
        {"stalled server", FtpServer::Mode::Stall, "12Z.TXT", MetarOutcome::TimedOut, msg::MetarTimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is given at construction, so each case runs its own server and takes the port
        // from it.
        FtpServer server(root.path(), c.mode);
        const MetarDownload d = request(server.port(), c.file);
        const MetarResult r = downloadMetar(d);
        EXPECT_EQ(r.outcome, c.outcome) << r.detail;
        EXPECT_EQ(local(), old);
        const MetarNotice n = metarNotice(r, d);
        EXPECT_FALSE(n.information);
        // A time-out names the host, the other failures name the remote file.
        EXPECT_EQ(n.text, MsgFormat(c.message, c.message == msg::MetarTimedOut ? d.host : d.remoteFile));
    }
}

TEST_F(MetarDownloadTest, RefusedOversizedAndBadHost) {
    MetarDownload refused = request(closedPort());
    MetarResult r = downloadMetar(refused);
    EXPECT_EQ(r.outcome, MetarOutcome::NoConnection) << r.detail;
    EXPECT_EQ(metarNotice(r, refused).text, MsgFormat(msg::MetarNoConnection, "127.0.0.1"));
    EXPECT_EQ(local(), old);

    writeFileBytes(cycles + "/12Z.TXT", std::string(5000, 'M'));
    FtpServer server(root.path());
    MetarDownload small = request(server.port());
    // The file's 5000 bytes exceed this limit, so the transfer must end without replacing the
    // target.
    small.maxBytes = 1000;
    EXPECT_EQ(downloadMetar(small).outcome, MetarOutcome::TooLarge);
    EXPECT_EQ(local(), old);

    MetarDownload bad = request(server.port());
    bad.host = "127.0.0.1/../../etc";
    EXPECT_EQ(downloadMetar(bad).outcome, MetarOutcome::BadHost);
    EXPECT_EQ(local(), old);
}

// A server that keeps sending a few bytes a second is given up: below the speed floor for the
// time-out, or past the overall limit (small limits here, so the test takes seconds).
TEST_F(MetarDownloadTest, ATricklingServerIsGivenUp) {
    writeFileBytes(cycles + "/12Z.TXT", std::string(60, 'M'));
    struct Case {
        const char* what;
        long minBytesPerSecond, totalSeconds;
    };
    // Each case leaves just one limit in reach: with a floor of 256 bytes per second the 600
    // seconds are far off, and with a floor of 1 the slow stream passes it, so the 3 seconds end
    // the transfer.
    const Case cases[] = {
        {"below the speed floor", 256, 600},
        {"past the overall limit", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpServer server(root.path(), FtpServer::Mode::Trickle);
        MetarDownload d = request(server.port());
        d.minBytesPerSecond = c.minBytesPerSecond;
        d.totalSeconds = c.totalSeconds;
        const MetarResult r = downloadMetar(d);
        EXPECT_EQ(r.outcome, MetarOutcome::TimedOut) << r.detail;
        // Fewer than the file's 60 bytes shows that the transfer was cut short, not finished and
        // then reported as late.
        EXPECT_LT(r.bytes, 60u);
        EXPECT_EQ(local(), old);
        EXPECT_EQ(metarNotice(r, d).text, MsgFormat(msg::MetarTimedOut, "127.0.0.1"));
    }
    // The setting gives both limits.
    MetarDownload d;
    d.useNetTimeout(30);
    EXPECT_EQ(d.timeoutSeconds, 30);
    EXPECT_EQ(d.totalSeconds, 600);
}

TEST_F(MetarDownloadTest, CancelStopsTheTransfer) {
    writeFileBytes(cycles + "/12Z.TXT", "x");
    FtpServer server(root.path(), FtpServer::Mode::Stall);
    // Set before the call, so no second thread is needed. The request holds only a pointer to the
    // flag, which must outlive the download.
    std::atomic<bool> cancel{true};
    MetarDownload d = request(server.port());
    d.timeoutSeconds = 30;  // the cancel flag, not the time-out, ends it
    d.cancel = &cancel;
    EXPECT_EQ(downloadMetar(d).outcome, MetarOutcome::Cancelled);
    EXPECT_EQ(local(), old);
}

}  // namespace
}  // namespace zephal
