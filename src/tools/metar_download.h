#pragma once
// The METAR download: the current hour's cycle file of a public METAR server, fetched by anonymous
// passive FTP into memory and put in place of the simulator's METAR file only once it has come
// whole. Blocking: the window runs it on a worker thread.
#include <atomic>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace zephal {

// The server's folder of hourly cycle files.
inline constexpr const char* MetarCyclesFolder = "/data/observations/metar/cycles/";

// "%.2dZ.TXT" of an hour of the day in UTC.
std::string metarCycleFileName(int utcHour);
// The UTC hour of a local time in a zone offsetEastMinutes ahead of UTC (daylight saving included),
// carried across midnight.
int utcHourOf(int localHour, int localMinute, int offsetEastMinutes);
// The cycle file of the moment.
std::string metarCycleFileName(std::time_t now);

// A host name or an IPv4 address, letters, digits, "-" and "." only: what the settings may name.
bool validHostName(std::string_view host);

struct MetarDownload {
    std::string host;
    int port = 21;
    std::string remoteFile;  // in MetarCyclesFolder
    std::string target;      // the local METAR file, replaced on success
    long timeoutSeconds = 30;    // connect, each reply, and a transfer below minBytesPerSecond that long
    long minBytesPerSecond = 256;  // a server that trickles slower is given up
    long totalSeconds = 600;     // the whole download, however it goes
    std::size_t maxBytes = std::size_t{64} << 20;  // a bigger file is refused
    const std::atomic<bool>* cancel = nullptr;     // set to stop the transfer (window closing)

    // The [Tools] NetTimeout setting: the time-out, and twenty times it for the whole download (ten
    // minutes at the default, room for a cycle file of a few megabytes on a slow line).
    void useNetTimeout(long seconds) {
        timeoutSeconds = seconds;
        totalSeconds = seconds * 20;
    }
};

enum class MetarOutcome {
    Done,          // target replaced
    NoFile,        // the server has no such file (or folder)
    NoConnection,  // host unknown, unreachable, or the connection refused
    LoginRefused,  // the anonymous login was refused
    Broken,        // the transfer stopped before its end
    TimedOut,      // the server stopped answering
    Empty,         // the file came with no byte
    TooLarge,      // beyond maxBytes
    WriteFailed,   // the file came but could not be put in place
    Cancelled,
    BadHost,       // the host setting is no host name
    Failed,        // anything else; detail says what
};

struct MetarResult {
    MetarOutcome outcome = MetarOutcome::Failed;
    std::string detail;  // the transfer library's or the file system's text
    std::size_t bytes = 0;
};

// Never throws. The target is written only for Done.
MetarResult downloadMetar(const MetarDownload& d);

// What the user is told: the message's kind (true: information) and its text.
struct MetarNotice {
    bool information = false;
    std::string text;
};
MetarNotice metarNotice(const MetarResult& r, const MetarDownload& d);

}  // namespace zephal
