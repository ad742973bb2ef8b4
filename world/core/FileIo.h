#pragma once

#include <filesystem>
#include <string_view>
#include <string>

namespace orv::world {

// The whole content of a file. False with a reason in `error` when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& content, std::string* error);

// Writes a file so that a crash or a full disk never leaves it half written: the bytes go to
// a temporary file beside it, which is flushed to disk and then renamed over the old file.
// Dropping the writer before commit() leaves the old file as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();  // removes the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool open(std::string* error);
    bool write(std::string_view bytes);
    // Flushes and closes the temporary file; it is not yet in place.
    bool finish(std::string* error);
    // Renames the finished temporary file over the target and flushes the folder.
    bool commit(std::string* error);
    // Leaves the finished temporary file in place when the writer goes (for a later commit).
    void keepTemporary() { keep_ = true; }

    // Where the bytes go before commit(): a fixed name beside the target.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& target);

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int writeErrno_ = 0;
    bool finished_ = false;
    bool committed_ = false;
    bool keep_ = false;
};

// Flushes a folder's entries (renames, new and removed files) to disk.
void SyncFolder(const std::filesystem::path& folder);

// One file written whole through an AtomicFileWriter.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error);

}  // namespace orv::world
