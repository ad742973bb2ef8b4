/*
 * Keeps the settings text parsed in a SettingsDocument while holding its file descriptor open.
 * Open or Create attaches a file, and Read, Write and their text forms work only on the document.
 * WriteText sets changed_ when a value really changes. Close calls Rewrite only when changed_ is
 * set, then Release drops everything. Rewrite serialises into a temporary file beside the real
 * target, syncs it, renames it over the target and syncs the folder.
 */
#include "app/settings/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app {
namespace {

// Write may take fewer bytes than offered, so the rest is retried. A signal interruption is
// retried, and any other error returns false with the output partial.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReadAll(int fd, std::string& out) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A zero-byte read is end of file.
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// These codes mean writing is forbidden, unlike ENOENT, and lead Open to retry read-only.
bool WriteRefused(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY; }

// The file the path finally names, so that a symbolic link stays a link after the rewrite.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        // If resolving fails, the path itself is the target.
        if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    // For example, "s.pref" gives ".", "/s.pref" gives "/" and "/w/s.pref" gives "/w".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
    // The folder is opened so that the rename's new entry can be flushed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse fsync on folders; the rename itself has happened.
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

SettingsFile::~SettingsFile() { Release(); }

bool SettingsFile::Open(const std::string& path) {
    if (isOpen()) Close();
    // Non-blocking, so that a pipe or device under the file's name cannot stall the start;
    // only regular files are accepted below.
    bool readOnly = false;
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // Other failures such as a missing file return false, so OpenOrCreateSettings can create it.
    if (fd < 0 && WriteRefused(errno)) {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0) return false;
    struct stat st {};
    std::string bytes;
    // The type check comes after opening, on the descriptor actually read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd, bytes)) {
        ::close(fd);
        return false;
    }
    document_ = SettingsDocument::Parse(bytes);
    // Attach clears changed_, so a freshly read file is not written back unchanged.
    Attach(fd, path, readOnly);
    return true;
}

bool SettingsFile::Create(const std::string& path) {
    if (isOpen()) Close();
    // O_TRUNC empties a file of that name, and 0644 is still narrowed by the umask.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    document_ = SettingsDocument();
    Attach(fd, path, false);
    return true;
}

void SettingsFile::Attach(int fd, const std::string& path, bool readOnly) {
    fd_ = fd;
    path_ = path;
    readOnly_ = readOnly;
    changed_ = false;
}

int64_t SettingsFile::Read(std::string_view key, int64_t fallback) const {
    return document_.ReadInteger(key, fallback);
}

bool SettingsFile::Write(std::string_view key, int64_t value) { return WriteText(key, std::to_string(value)); }

std::optional<std::string> SettingsFile::ReadText(std::string_view key) const {
    const std::optional<std::string_view> found = document_.Find(key);
    return found ? std::optional<std::string>(*found) : std::nullopt;
}

bool SettingsFile::WriteText(std::string_view key, std::string_view value) {
    const std::optional<std::string> before = ReadText(key);
    if (!document_.Write(key, value)) return false;
    // Writing the value a line already holds leaves the file as it is.
    if (ReadText(key) != before) changed_ = true;
    return true;
}

bool SettingsFile::Close() {
    if (!isOpen()) return true;
    // Release runs even when Rewrite fails, so the changes in memory are lost while the file on
    // disk stays as it was.
    const bool ok = !changed_ || Rewrite();
    Release();
    return ok;
}

void SettingsFile::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
    // Reads after release find an empty document and return their fallbacks.
    document_ = SettingsDocument();
    readOnly_ = false;
    changed_ = false;
}

bool SettingsFile::Rewrite() const {
    const std::string target = ResolveTarget(path_);
    // A file that refused writing at open is only replaced if it accepts writing now;
    // the rename below would otherwise bypass its protection.
    if (readOnly_) {
        // The probe is made on the resolved target, the file that would be replaced.
        const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) return false;
        ::close(probe);
    }
    struct stat st {};
    // Permission bits, including the setuid, setgid and sticky bits, carry over to the
    // replacement. 0644 is used when fstat fails.
    const mode_t mode = (::fstat(fd_, &st) == 0) ? (st.st_mode & 07777) : 0644;

    // The temporary file sits in the target's folder, so the rename stays on one file system.
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const std::string bytes = document_.Serialise();
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close is evaluated first, so the descriptor is always closed, and a failing close also
    // counts as a failure.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

}  // namespace orv::app
