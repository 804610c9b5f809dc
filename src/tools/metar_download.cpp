/*
 * Fetches one METAR cycle file by anonymous FTP with libcurl and words the outcome for the user.
 * downloadMetar gathers the whole body in memory through onData while onProgress polls the cancel
 * flag, and it writes the target only after a complete transfer that brought some bytes. outcomeOf
 * reduces curl's result codes to a MetarOutcome, from which metarNotice picks the message. The
 * cycle names and the host check are plain functions without state.
 */
#include "tools/metar_download.h"

#include "data/atomic_file.h"
#include "data/messages.h"
#include "data/num_text.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace zephal {

// The double modulo brings any hour into 0..23, since % keeps the sign in C++: -1 gives 23 and 24
// gives 0.
std::string metarCycleFileName(int utcHour) { return intText(((utcHour % 24) + 24) % 24, 0, 2) + "Z.TXT"; }

// The offset is subtracted, so places east of Greenwich are ahead of UTC. 00:30 at 120 minutes
// east gives -90, wrapped to 1350, which is hour 22 of the previous UTC day.
int utcHourOf(int localHour, int localMinute, int offsetEastMinutes) {
    const int minutes = localHour * 60 + localMinute - offsetEastMinutes;
    return ((minutes % 1440) + 1440) % 1440 / 60;
}

std::string metarCycleFileName(std::time_t now) {
    // Clock time counts whole days of 86400 seconds from midnight UTC.
    const long long s = static_cast<long long>(now);
    return metarCycleFileName(static_cast<int>(((s % 86400) + 86400) % 86400 / 3600));
}

// Callers join the host straight into an address, so ":", "/", "@" and spaces must fail here, or
// the text could change the port, the path or the login. An IPv6 literal fails too. 253 characters
// is the longest DNS name.
bool validHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-' || host.back() == '.')
        return false;
    // Starting from "." treats the beginning like the end of a label.
    char prev = '.';
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok || (c == '.' && prev == '.')) return false;
        prev = c;
    }
    return true;
}

namespace {

struct Transfer {
    std::string bytes;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // bytes never grows past maxBytes because of this test, so the subtraction cannot wrap below
    // zero. The limit thus holds even when the server announces no size.
    if (n > t.maxBytes - t.bytes.size()) {
        // Returning 0 makes curl end with CURLE_WRITE_ERROR, which alone does not tell why;
        // outcomeOf reads this flag to report TooLarge.
        t.tooLarge = true;
        return 0;  // stops the transfer
    }
    t.bytes.append(data, n);
    return n;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK. Without a cancel flag the
// transfer runs until it ends or a limit stops it.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<const Transfer*>(user);
    return t.cancel && t.cancel->load() ? 1 : 0;
}

// call_once lets several threads start downloads at the same time, yet runs the global set-up a
// single time, before any of them creates a handle.
void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

MetarOutcome outcomeOf(CURLcode rc, const Transfer& t) {
    switch (rc) {
        case CURLE_OK: return MetarOutcome::Done;
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_REMOTE_ACCESS_DENIED: return MetarOutcome::NoFile;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return MetarOutcome::NoConnection;
        case CURLE_LOGIN_DENIED: return MetarOutcome::LoginRefused;
        case CURLE_OPERATION_TIMEDOUT: return MetarOutcome::TimedOut;
        case CURLE_FILESIZE_EXCEEDED: return MetarOutcome::TooLarge;
        case CURLE_WRITE_ERROR: return t.tooLarge ? MetarOutcome::TooLarge : MetarOutcome::Failed;
        case CURLE_ABORTED_BY_CALLBACK: return MetarOutcome::Cancelled;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT: return MetarOutcome::Broken;
        default: return MetarOutcome::Failed;
    }
}

}  // namespace

MetarResult downloadMetar(const MetarDownload& d) {
    MetarResult r;
    if (!validHostName(d.host) || d.port <= 0 || d.port > 65535) {
        r.outcome = MetarOutcome::BadHost;
        r.detail = d.host;
        return r;
    }
    initOnce();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.detail = "curl_easy_init";
        return r;
    }
    Transfer t;
    t.maxBytes = d.maxBytes;
    t.cancel = d.cancel;
    // "%2F": the folder is absolute on the server, not below the login folder.
    const std::string url = "ftp://" + d.host + "/%2F" + std::string(MetarCyclesFolder + 1) + d.remoteFile;
    // Zeroed so that an empty first character later means curl left no text of its own, and the
    // general text for the code is used instead.
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PORT, static_cast<long>(d.port));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, "anonymous");
    curl_easy_setopt(c, CURLOPT_PASSWORD, "");
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, d.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, d.timeoutSeconds);
    // A server that sends a few bytes a second is never silent: the speed floor and the overall
    // limit end it.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, d.minBytesPerSecond);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, d.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, d.totalSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(d.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // curl calls the progress function only with this at 0; otherwise the cancel flag would never
    // be read.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(c);
    // Set before the outcome is examined, so a failed transfer also reports how much had arrived.
    r.bytes = t.bytes.size();
    r.outcome = outcomeOf(rc, t);
    if (rc != CURLE_OK) {
        r.detail = error[0] ? error : curl_easy_strerror(rc);
        return r;
    }
    // A transfer can succeed with no bytes. Returning here leaves a file already at the target as
    // it was.
    if (t.bytes.empty()) {
        r.outcome = MetarOutcome::Empty;
        return r;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(d.target).parent_path();
    // With ec, a folder that cannot be made does not throw; the write below decides the outcome.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (!writeFileAtomic(d.target, t.bytes, &r.detail)) {
        r.outcome = MetarOutcome::WriteFailed;
        if (r.detail.empty()) r.detail = d.target;
    }
    return r;
}

MetarNotice metarNotice(const MetarResult& r, const MetarDownload& d) {
    switch (r.outcome) {
        case MetarOutcome::Done: return {true, MsgFormat(msg::MetarLoaded, d.remoteFile)};
        case MetarOutcome::NoFile: return {false, MsgFormat(msg::MetarNoFile, d.remoteFile)};
        case MetarOutcome::NoConnection: return {false, MsgFormat(msg::MetarNoConnection, d.host)};
        case MetarOutcome::LoginRefused: return {false, MsgFormat(msg::MetarLoginRefused, d.host)};
        case MetarOutcome::Broken: return {false, MsgFormat(msg::MetarBroken, d.remoteFile)};
        case MetarOutcome::TimedOut: return {false, MsgFormat(msg::MetarTimedOut, d.host)};
        case MetarOutcome::Empty: return {false, MsgFormat(msg::MetarEmpty, d.remoteFile)};
        case MetarOutcome::TooLarge: return {false, MsgFormat(msg::MetarTooLarge, d.remoteFile)};
        case MetarOutcome::WriteFailed: return {false, MsgFormat(msg::MetarWriteFailed, r.detail)};
        case MetarOutcome::BadHost: return {false, MsgFormat(msg::BadAddress, "MetarHost=" + d.host)};
        // These two share the general message after the switch. There is no default, so a compiler
        // can warn when a new outcome lacks a case.
        case MetarOutcome::Cancelled:
        case MetarOutcome::Failed: break;
    }
    return {false, MsgFormat(msg::MetarFailed, r.detail)};
}

}  // namespace zephal
