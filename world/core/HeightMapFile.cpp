/*
 * Reads and writes square maps of 16-bit heights one row at a time, either as a 16-bit greyscale
 * PNG through libpng or as raw little-endian values (.r16 or .raw), with the format chosen from
 * the file's extension. A reader's Open checks the file and finds its side; each ReadRow call then
 * fills `side` values, top row first. A writer's Open creates a temporary file through an
 * AtomicFileWriter, WriteRow appends rows, and only Commit puts the file in place, so dropping the
 * writer leaves any old file untouched. libpng reports errors by a long jump, caught by setjmp in
 * small helpers that return false and leave libpng's message in PngErrors. Each class keeps its
 * libpng structures, stream and row buffer in a State behind a pointer, and State's destructor
 * releases them.
 */
#include "world/core/HeightMapFile.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "world/core/FileIo.h"

namespace orv::world {
namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

// Always returns false, so that callers can write `return Fail(...)`.
bool Fail(std::string* error, const fs::path& file, const std::string& why) {
    if (error) *error = Quoted(file) + ": " + why;
    return false;
}

// libpng reports a damaged file through this, jumping back to the call that read it.
struct PngErrors {
    std::string message;
};

// png_longjmp never returns: it lands in the setjmp of whichever helper below made the failing
// libpng call.
void PngError(png_structp png, png_const_charp message) {
    static_cast<PngErrors*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

}  // namespace

bool HeightMapFormatOf(const fs::path& file, HeightMapFormat& format, std::string* error) {
    std::string extension = file.extension().string();
    // Lowered first, so "MAP.PNG" and "map.R16" are accepted.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        format = HeightMapFormat::Png;
        return true;
    }
    if (extension == ".r16" || extension == ".raw") {
        format = HeightMapFormat::Raw;
        return true;
    }
    return Fail(error, file, "not a height map: the name must end in .png, .r16 or .raw");
}

struct HeightMapReader::State {
    fs::path file;
    std::FILE* stream = nullptr;
    HeightMapFormat format = HeightMapFormat::Raw;
    int64_t side = 0;
    PngErrors errors;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<unsigned char> raw;

    ~State() {
        // libpng frees the info structure only when it is passed; the stream is closed afterwards.
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (stream) std::fclose(stream);
    }
};

namespace {

// Reads the PNG's header; false with libpng's message in `errors` when it is damaged.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height, int& depth,
                   int& colour, int& interlace) {
    // Each libpng call gets its own small frame holding setjmp, so the jump passes over no objects
    // with destructors.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    // Rows come as the machine's own 16-bit values.
    if (depth == 16) png_set_swap(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadPngRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool Square(int64_t width, int64_t height, const fs::path& file, std::string* error) {
    if (width == height && width >= 2) return true;
    return Fail(error, file,
                "the map is " + std::to_string(width) + " × " + std::to_string(height) +
                    " points; a height map must be square, at least 2 × 2");
}

}  // namespace

HeightMapReader::HeightMapReader() = default;
HeightMapReader::~HeightMapReader() = default;

int64_t HeightMapReader::side() const { return state_ ? state_->side : 0; }

bool HeightMapReader::Open(const fs::path& file, std::string* error) {
    // A fresh State on each Open releases whatever an earlier Open held.
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.file = file;
    if (!HeightMapFormatOf(file, s.format, error)) return false;
    s.stream = std::fopen(file.c_str(), "rb");
    if (!s.stream) return Fail(error, file, std::string("cannot be opened: ") + std::strerror(errno));

    if (s.format == HeightMapFormat::Raw) {
        std::error_code ec;
        const uintmax_t bytes = fs::file_size(file, ec);
        if (ec) return Fail(error, file, "cannot be read: " + ec.message());
        // A raw map of n × n points holds 2·n² bytes; the two loops correct any rounding of the
        // square root, e.g. 2,101,250 bytes give 1,050,625 values and side 1025.
        const auto values = static_cast<int64_t>(bytes / 2);
        auto side = static_cast<int64_t>(std::sqrt(static_cast<double>(values)));
        while (side * side > values) --side;
        while ((side + 1) * (side + 1) <= values) ++side;
        // For example 10 bytes give 5 values and side 2; 2·2 ≠ 5, so the file is refused.
        if (bytes % 2 != 0 || side * side != values || side < 2)
            return Fail(error, file,
                        std::to_string(bytes) +
                            " bytes are not a square of 16-bit values (a raw map of n × n points holds 2·n² bytes)");
        s.side = side;
        // One row's bytes, reused by every ReadRow.
        s.raw.resize(static_cast<size_t>(side) * 2);
        return true;
    }

    unsigned char signature[8] = {};
    // The signature is checked before libpng is set up, so a file that is not a PNG gets a plain
    // message.
    if (std::fread(signature, 1, sizeof signature, s.stream) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return Fail(error, file, "not a PNG file");
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.errors, PngError, PngWarning);
    if (!s.png) return Fail(error, file, "cannot be read: out of memory");
    s.info = png_create_info_struct(s.png);
    if (!s.info) return Fail(error, file, "cannot be read: out of memory");
    png_init_io(s.png, s.stream);
    // Tells libpng that the eight signature bytes have already been read.
    png_set_sig_bytes(s.png, sizeof signature);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    if (!ReadPngHeader(s.png, s.info, width, height, depth, colour, interlace))
        return Fail(error, file, "the PNG is damaged (" + s.errors.message + ")");
    // Only grey without alpha passes; palette, RGB and grey with alpha are all refused.
    if (colour != PNG_COLOR_TYPE_GRAY)
        return Fail(error, file, "the PNG has colour or transparency; a height map is a plain greyscale image");
    if (depth != 16)
        return Fail(error, file,
                    "the PNG has " + std::to_string(depth) + " bits a point; a height map needs 16");
    if (interlace != PNG_INTERLACE_NONE)
        return Fail(error, file, "the PNG is interlaced; save it without interlacing");
    if (!Square(width, height, file, error)) return false;
    s.side = width;
    return true;
}

// Needs a successful Open, since it reads from state_ unchecked; `values` must have room for
// side() entries.
bool HeightMapReader::ReadRow(uint16_t* values, std::string* error) {
    State& s = *state_;
    if (s.format == HeightMapFormat::Raw) {
        if (std::fread(s.raw.data(), 1, s.raw.size(), s.stream) != s.raw.size())
            return Fail(error, s.file, "the file ends early");
        for (int64_t i = 0; i < s.side; ++i)
            values[i] = static_cast<uint16_t>(s.raw[2 * i] | s.raw[2 * i + 1] << 8);
        return true;
    }
    // libpng writes the row straight into the caller's buffer: side values of two bytes each,
    // already in the machine's order.
    if (!ReadPngRow(s.png, reinterpret_cast<png_bytep>(values)))
        return Fail(error, s.file, "the PNG is cut off or damaged (" + s.errors.message + ")");
    return true;
}

struct HeightMapWriter::State {
    // An optional, because the writer needs the path and is only made in Open.
    std::optional<AtomicFileWriter> file;
    HeightMapFormat format = HeightMapFormat::Raw;
    int64_t side = 0;
    PngErrors errors;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<unsigned char> bytes;

    ~State() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

namespace {

void PngWrite(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<AtomicFileWriter*>(png_get_io_ptr(png));
    // png_error jumps back to the setjmp in WritePngRow or WritePngEnd, which turns the failure
    // into a false result.
    if (!file->write(std::string_view(reinterpret_cast<const char*>(data), length))) png_error(png, "write error");
}

// Nothing to do: the data reaches the disk through the fsync in finish().
void PngFlush(png_structp) {}

bool WritePngHeader(png_structp png, png_infop info, png_uint_32 side) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, side, side, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Big maps: the fastest compression, and one cheap filter that suits smooth relief.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // Set after the header is written, so only the row data is byte-swapped: rows are given in the
    // machine's order.
    png_set_swap(png);
    return true;
}

bool WritePngRow(png_structp png, png_const_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_row(png, row);
    return true;
}

bool WritePngEnd(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, info);
    return true;
}

}  // namespace

HeightMapWriter::HeightMapWriter() = default;
HeightMapWriter::~HeightMapWriter() = default;

bool HeightMapWriter::Open(const fs::path& file, HeightMapFormat format, int64_t side, std::string* error) {
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.format = format;
    s.side = side;
    // The temporary file is created first; when that fails, no libpng structure exists.
    s.file.emplace(file);
    if (!s.file->open(error)) return false;
    if (format == HeightMapFormat::Raw) {
        s.bytes.resize(static_cast<size_t>(side) * 2);
        return true;
    }
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s.errors, PngError, PngWarning);
    if (!s.png) return Fail(error, file, "cannot be written: out of memory");
    s.info = png_create_info_struct(s.png);
    if (!s.info) return Fail(error, file, "cannot be written: out of memory");
    // The AtomicFileWriter lives inside the heap-held State, so this pointer stays valid for as
    // long as libpng uses it.
    png_set_write_fn(s.png, &*s.file, PngWrite, PngFlush);
    if (!WritePngHeader(s.png, s.info, static_cast<png_uint_32>(side)))
        return Fail(error, file, "cannot be written (" + s.errors.message + ")");
    return true;
}

bool HeightMapWriter::WriteRow(const uint16_t* values, std::string* error) {
    State& s = *state_;
    if (s.format == HeightMapFormat::Raw) {
        for (int64_t i = 0; i < s.side; ++i) {
            // Low byte first, the order that ReadRow reads back.
            s.bytes[2 * i] = static_cast<unsigned char>(values[i] & 0xff);
            s.bytes[2 * i + 1] = static_cast<unsigned char>(values[i] >> 8);
        }
        if (!s.file->write(std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size())))
            return Fail(error, s.file->target(), std::string("cannot be written: ") + std::strerror(errno));
        return true;
    }
    if (!WritePngRow(s.png, reinterpret_cast<png_const_bytep>(values)))
        return Fail(error, s.file->target(), "cannot be written (" + s.errors.message + ")");
    return true;
}

// Call after all side rows; without Commit the State's AtomicFileWriter removes the temporary file
// and the target keeps its old content.
bool HeightMapWriter::Commit(std::string* error) {
    State& s = *state_;
    // Raw maps have no libpng structure, so for them this step is skipped and the file is only
    // finished and committed.
    if (s.png && !WritePngEnd(s.png, s.info))
        return Fail(error, s.file->target(), "cannot be written (" + s.errors.message + ")");
    return s.file->finish(error) && s.file->commit(error);
}

}  // namespace orv::world
