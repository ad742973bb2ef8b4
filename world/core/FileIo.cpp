/*
 * Reads files whole, and writes files so that a reader sees either the old content or the complete
 * new one. An AtomicFileWriter must be driven in order: open, any number of writes, finish, then
 * commit. The bytes go to a temporary file beside the target, which finish flushes and closes and
 * commit renames over the target. A write error is kept in the writer and reported by finish, so
 * callers may ignore write's result. The destructor closes the temporary file and removes it,
 * unless it was committed or keepTemporary() was called.
 */
#include "world/core/FileIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::world {

namespace {

std::string Describe(const char* what, const std::filesystem::path& file, int error) {
    return std::string(what) + " \"" + file.string() + "\": " + std::strerror(error);
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
    // A target with no folder part has an empty parent path, which means the working directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // makes renames durable; a folder that cannot be synced still has them
    ::close(fd);
}

// For example "maps/a.bin" gives "maps/.a.bin.saving": the same folder, so the rename in commit()
// never crosses file systems.
std::filesystem::path AtomicFileWriter::TemporaryFor(const std::filesystem::path& target) {
    // A fixed name: a save that was killed leaves at most one stale file, which the next
    // save truncates and reuses.
    return target.parent_path() / ("." + target.filename().string() + ".saving");
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& content, std::string* error) {
    content.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Describe("cannot open", file, errno));
        return false;
    }
    struct stat info {};
    // When fstat fails, `info` stays zeroed, so reading goes on with a size hint of 0.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetError(error, Describe("cannot read", file, EISDIR));
        return false;
    }
    // Read straight into the result, one byte of room to spare so that the end shows without
    // growing it; a file that grows meanwhile is read on in steps.
    size_t filled = 0;
    // For a 100-byte file the buffer holds 101: the first read fills 100, and the next one returns
    // 0 into the spare byte, ending the loop with no resize; a file that grew fills the spare byte
    // and then grows the buffer 64 KiB at a time.
    content.resize((info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0) + 1);
    while (true) {
        if (filled == content.size()) content.resize(filled + (1 << 16));
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            content.clear();
            SetError(error, Describe("cannot read", file, e));
            return false;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    content.resize(filled);
    ::close(fd);
    return true;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(std::move(target)), temporary_(TemporaryFor(target_)) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !keep_) ::unlink(temporary_.c_str());
}

bool AtomicFileWriter::open(std::string* error) {
    // O_TRUNC empties a stale temporary left by a save that was killed.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        SetError(error, Describe("cannot create", temporary_, errno));
        return false;
    }
    return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
    // After the first failure every later write does nothing, so finish() reports the first error
    // and not a later one.
    if (fd_ < 0 || writeErrno_ != 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A short write goes on from where it stopped.
        const ssize_t done = ::write(fd_, p, left);
        if (done < 0) {
            if (errno == EINTR) continue;
            writeErrno_ = errno;
            return false;
        }
        p += done;
        left -= static_cast<size_t>(done);
    }
    return true;
}

bool AtomicFileWriter::finish(std::string* error) {
    if (fd_ < 0) {
        SetError(error, "\"" + temporary_.string() + "\" is not open");
        return false;
    }
    // The first error wins: a write error, then fsync, then close; the descriptor is always closed
    // and set to -1, so a second finish() reports "not open".
    int e = writeErrno_;
    if (e == 0 && ::fsync(fd_) != 0) e = errno;
    if (::close(fd_) != 0 && e == 0) e = errno;
    fd_ = -1;
    if (e != 0) {
        SetError(error, Describe("cannot write", temporary_, e));
        return false;
    }
    finished_ = true;
    return true;
}

bool AtomicFileWriter::commit(std::string* error) {
    if (!finished_) {
        SetError(error, "\"" + temporary_.string() + "\" was not finished");
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        SetError(error, Describe("cannot replace", target_, errno));
        return false;
    }
    committed_ = true;
    // The folder's flush is not checked; the rename has already succeeded.
    SyncFolder(target_.parent_path());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    AtomicFileWriter writer(file);
    if (!writer.open(error)) return false;
    // The result is ignored on purpose: a failed write is kept in the writer and reported by
    // finish().
    writer.write(bytes);
    return writer.finish(error) && writer.commit(error);
}

}  // namespace orv::world
