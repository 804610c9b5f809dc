/*
 * Replaces a file by filling a uniquely named sibling, flushing it and renaming it over the
 * target. The sibling sits in the target's folder because a rename works only within one file
 * system. A failure after its creation removes it again and is reported through fail.
 */
#include "data/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zephal {

namespace {

// Takes the error number as a value because close and unlink, run before the report, may change
// errno.
bool fail(std::string* errorText, const std::string& what, int err) {
    if (errorText) *errorText = what + ": " + std::strerror(err);
    return false;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* errorText) {
    std::string tmpl = path + ".XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return fail(errorText, "Cannot create " + tmpl, errno);

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat st {};
    // mkstemp creates the file as 0600, so the final mode has to be set explicitly.
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, hence the immediate restore; 0022 gives 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may accept fewer bytes than asked, so the loop advances by n.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmpl.c_str());
            return fail(errorText, "Cannot write " + path, err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a crash could leave path naming data that never reached the
    // disk.
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmpl.c_str());
        return fail(errorText, "Cannot write " + path, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmpl.c_str());
        return fail(errorText, "Cannot write " + path, err);
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmpl.c_str());
        return fail(errorText, "Cannot replace " + path, err);
    }
    // Make the rename itself durable.
    std::size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // The new contents are already in place here, so failing to open the folder does not change
    // the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace zephal
