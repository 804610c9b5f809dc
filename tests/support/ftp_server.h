#pragma once
// A real FTP server on 127.0.0.1 for the download tests (tests/support/ftp_server.py, Debian's
// python3-pyftpdlib), started on a free port and stopped with the object.
#include <string>

namespace zephal {

class FtpServer {
public:
    enum class Mode { Serve, Break, Stall, Trickle };
    // Serves root anonymously. Throws std::runtime_error when the server does not start.
    FtpServer(const std::string& root, Mode mode = Mode::Serve);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;
    int port() const { return port_; }

private:
    int pid_ = -1;
    int port_ = 0;
};

// A port of 127.0.0.1 on which nothing listens (taken from the system, then closed).
int closedPort();

}  // namespace zephal
