#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/SettingsDocument.h"

namespace orv::app {

// The settings file, held open for the run and rewritten as a whole at Close when anything
// was written. The rewrite goes through a temporary file in the same folder that replaces
// the old one only once it is complete on disk, so a crash never leaves a partial file.
class SettingsFile {
public:
    SettingsFile() = default;
    ~SettingsFile();  // releases the file without writing: only Close() persists changes
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Reads an existing file whole; falls back to read-only when writing is refused.
    // Fails when the file does not exist, cannot be read at all or is no regular file.
    bool Open(const std::string& path);
    // Creates the file empty (truncating one of that name) and keeps it open.
    bool Create(const std::string& path);

    int64_t Read(std::string_view key, int64_t fallback) const;
    // Changes the copy in memory only; false for a key no line could hold.
    bool Write(std::string_view key, int64_t value);
    // A value as text (the recent world folders), and writing one; false for a key or value no
    // line could hold as it is.
    std::optional<std::string> ReadText(std::string_view key) const;
    bool WriteText(std::string_view key, std::string_view value);

    // Writes the file back if anything was written, then releases it. False when that
    // write failed; the file on disk is then unchanged.
    bool Close();

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    bool changed() const { return changed_; }
    const SettingsDocument& document() const { return document_; }

private:
    void Attach(int fd, const std::string& path, bool readOnly);
    bool Rewrite() const;
    void Release();

    int fd_ = -1;
    std::string path_;
    SettingsDocument document_;
    bool readOnly_ = false;
    bool changed_ = false;
};

}  // namespace orv::app
