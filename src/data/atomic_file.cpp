#include "data/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zephal {

namespace {

bool fail(std::string* errorText, const std::string& what, int err) {
    if (errorText) *errorText = what + ": " + std::strerror(err);
    return false;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The file a chain of symbolic links ends at (path itself when it is no link); the last link's
// target may be missing, and is then created. False with errno set for a loop or an unreadable link.
bool followLinks(const std::string& path, std::string& file) {
    file = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops >= 40) {
            errno = ELOOP;
            return false;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.resize(static_cast<std::size_t>(n));
        file = target.front() == '/' ? target : folderOf(file) + "/" + target;
    }
}

// Removes the temporary file unless it has been renamed into place.
struct TempFile {
    std::string name;
    int fd = -1;
    bool kept = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!kept && !name.empty()) ::unlink(name.c_str());
    }
};

// The file that replacing path replaces, once path's links are followed and a read-only file refused.
bool replaceTarget(const std::string& path, std::string& target, std::string* errorText) {
    // A link stays a link: the file it names is the one replaced.
    if (!followLinks(path, target)) return fail(errorText, "Cannot follow " + path, errno);

    // A file without any write bit is read-only to the user, whoever runs the program.
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode) && ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return fail(errorText, "Cannot write " + path, EACCES);
    return true;
}

}  // namespace

bool fileReplaceable(const std::string& path, std::string* errorText) {
    std::string target;
    return replaceTarget(path, target, errorText);
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* errorText) {
    std::string target;
    if (!replaceTarget(path, target, errorText)) return false;

    TempFile tmp;
    tmp.name = target + ".XXXXXX";
    tmp.fd = ::mkstemp(tmp.name.data());
    if (tmp.fd < 0) {
        const int err = errno;
        tmp.name.clear();
        return fail(errorText, "Cannot create " + target + ".XXXXXX", err);
    }

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(tmp.fd, mode);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(tmp.fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errorText, "Cannot write " + path, errno);
        }
        if (n == 0) return fail(errorText, "Cannot write " + path, EIO);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(tmp.fd) != 0) return fail(errorText, "Cannot write " + path, errno);
    const int fd = tmp.fd;
    tmp.fd = -1;
    if (::close(fd) != 0) return fail(errorText, "Cannot write " + path, errno);
    if (::rename(tmp.name.c_str(), target.c_str()) != 0) return fail(errorText, "Cannot replace " + path, errno);
    tmp.kept = true;
    // Make the rename itself durable.
    const int dfd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace zephal
