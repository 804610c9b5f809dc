/*
 * Runs the Python server script as a child process and learns its port through a pipe. The
 * constructor blocks until the child prints its first line, "PORT " and a number, or closes its
 * output. The destructor kills and reaps the child.
 */
#include "support/ftp_server.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

namespace zephal {

namespace {

std::string python() {
    // Debian's interpreter carries python3-pyftpdlib, whatever else the PATH finds first.
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

}  // namespace

FtpServer::FtpServer(const std::string& root, Mode mode) {
    const std::string script = std::string(ZEPHAL_SOURCE_DIR) + "/tests/support/ftp_server.py";
    const char* modeName = mode == Mode::Break     ? "break"
                         : mode == Mode::Stall   ? "stall"
                         : mode == Mode::Trickle ? "trickle"
                                                 : "serve";
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string py = python();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        close(out[0]);
        close(out[1]);
        execlp(py.c_str(), py.c_str(), script.c_str(), root.c_str(), modeName, static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent. The parent then reads end of file.
        _exit(127);
    }
    // While the parent held this write end, a child that died silently would leave the read below
    // waiting forever.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // A throwing constructor gets no destructor call, so the child is killed and reaped here.
    if (line.rfind("PORT ", 0) != 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("the FTP server did not start (python3-pyftpdlib missing?)");
    }
    // "PORT 2121" gives 2121.
    port_ = std::stoi(line.substr(5));
}

FtpServer::~FtpServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

int closedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the chosen port back into a.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

}  // namespace zephal
