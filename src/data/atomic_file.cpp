#include "data/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zephal {

void (*atomicWriteHook)(const std::string& tempPath) = nullptr;

namespace {

// Takes the error number as a value because close and unlink, run before the report, may change
// errno.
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

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::size_t RandomChars = 6;  // the XXXXXX of mkstemp

// Removes the temporary files of target that no save is writing: a writer holds its lock until it
// ends, and a killed one has lost it.
void removeStaleTemps(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = atomicTempPrefix(baseName(target));
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.size() != prefix.size() + RandomChars || name.substr(0, prefix.size()) != prefix) continue;
        const std::string path = folder + "/" + std::string(name);
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(d);
}

// A locked temporary file for target, still under its name (a sweep may take a file between its
// creation and its lock: then another is made). False with errno set.
bool makeLockedTemp(const std::string& target, std::string& name, int& fd) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = folderOf(target) + "/" + atomicTempPrefix(baseName(target)) + std::string(RandomChars, 'X');
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX) != 0) return true;  // a folder without locks: no sweep can lock it either
        struct stat mine {}, named {};
        if (::fstat(fd, &mine) == 0 && ::stat(name.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
            mine.st_ino == named.st_ino)
            return true;
        ::close(fd);  // swept away under its name already
        fd = -1;
    }
    errno = EAGAIN;
    return false;
}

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

std::string atomicTempPrefix(const std::string& name) {
    // Room for the prefix and the random part within a file name's 255 bytes.
    return "." + name.substr(0, 200) + ".zephal-tmp-";
}

bool fileReplaceable(const std::string& path, std::string* errorText) {
    std::string target;
    return replaceTarget(path, target, errorText);
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* errorText) {
    std::string target;
    if (!replaceTarget(path, target, errorText)) return false;

    removeStaleTemps(target);
    TempFile tmp;
    if (!makeLockedTemp(target, tmp.name, tmp.fd)) {
        const int err = errno;
        const std::string name = tmp.name;
        tmp.name.clear();
        return fail(errorText, "Cannot create " + name, err);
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
    if (atomicWriteHook) atomicWriteHook(tmp.name);
    if (::fsync(tmp.fd) != 0) return fail(errorText, "Cannot write " + path, errno);
    // Renamed while still open, so locked: no sweep takes it on its way.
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
