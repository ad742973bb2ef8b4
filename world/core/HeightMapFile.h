#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// Height map files as other terrain tools exchange them: square maps of 16-bit values, as a
// greyscale PNG or as raw little-endian values without a header (".r16", ".raw"). Both are
// read and written a row at a time, so a map far larger than the memory passes through.
namespace orv::world {

enum class HeightMapFormat { Png, Raw };

// The format a file name asks for by its extension (any letter case). False with the reason
// for another extension.
bool HeightMapFormatOf(const std::filesystem::path& file, HeightMapFormat& format, std::string* error);

class HeightMapReader {
public:
    HeightMapReader();
    ~HeightMapReader();
    HeightMapReader(const HeightMapReader&) = delete;
    HeightMapReader& operator=(const HeightMapReader&) = delete;

    // Opens the map and checks its kind and size. False with a message naming the file and
    // what is wrong (missing, not a 16-bit greyscale PNG, not square, a raw length that is no
    // square of 16-bit values).
    bool Open(const std::filesystem::path& file, std::string* error);
    int64_t side() const;
    // The next row from the top, `side` values. False with the reason when the file ends early
    // or is damaged.
    bool ReadRow(uint16_t* values, std::string* error);

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Writes a map beside its place and renames it there on Commit; dropped before that, it leaves
// an existing file as it was.
class HeightMapWriter {
public:
    HeightMapWriter();
    ~HeightMapWriter();
    HeightMapWriter(const HeightMapWriter&) = delete;
    HeightMapWriter& operator=(const HeightMapWriter&) = delete;

    bool Open(const std::filesystem::path& file, HeightMapFormat format, int64_t side, std::string* error);
    bool WriteRow(const uint16_t* values, std::string* error);
    bool Commit(std::string* error);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace orv::world
