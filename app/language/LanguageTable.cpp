/*
 * Turns a language file of UTF-8 lines into the 8-bit display texts of a LanguageTable.
 * FillSprachList picks the German or English file, reads it in 8192-byte pieces and hands each to
 * a LanguageLineReader. The reader joins pieces into lines, caps each line at
 * kMaxLanguageLineBytes and stores it through DecodeLanguageLine until the wanted count is
 * reached. Its Finish then stores a last unterminated line and empties the rest. FillAddedEntries
 * can then give the newer entries a built-in German or English text wherever the file left them
 * empty.
 */
#include "app/language/LanguageTable.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app {
namespace {

// Continuation bytes have the bit pattern 10xxxxxx, so the top two bits decide.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length a lead byte announces; 0 for bytes that cannot start a sequence of several bytes.
std::size_t SequenceLength(unsigned char lead) {
    // 0xC0–0xDF start two bytes, 0xE0–0xEF three, 0xF0–0xF7 four; ASCII, continuation bytes and
    // 0xF8 and above give 0.
    if (lead >= 0xC0 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    return 0;
}

// A line cut at the cap must not end in half a character.
void DropIncompleteTail(std::string& raw) {
    // Walks back over at most three trailing continuation bytes to the byte before them, the
    // possible lead of the last sequence. Example: a line cut after E4 B8 steps back once to E4,
    // which announces 3 bytes while only 2 remain, so both are removed. A lone lead byte at the
    // end is removed the same way; a complete sequence or an ASCII tail is kept, and a line of
    // nothing but up to three continuation bytes is left as is.
    std::size_t start = raw.size();
    while (start > 0 && raw.size() - start < 3 && IsContinuation(static_cast<unsigned char>(raw[start - 1]))) --start;
    if (start == 0) return;
    const std::size_t lead = start - 1;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(raw[lead]));
    if (length > 0 && raw.size() - lead < length) raw.resize(lead);
}

}  // namespace

std::string DecodeLanguageLine(std::string_view utf8) {
    // The output is never longer than the input, since each output byte consumes at least one
    // input byte.
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (IsContinuation(b)) {
            ++i;
        } else if (SequenceLength(b) == 2 && i + 1 < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + 1]))) {
            // Five bits of the lead and six of the continuation: C3 A4 gives (0x03 << 6) | 0x24 =
            // 0xE4, which fits one byte, while leads C4 and above yield code points over 0xFF and
            // become "?".
            const unsigned codePoint = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            // C0 and C1 are overlong spellings of ASCII, not characters of their own.
            out += (b >= 0xC2 && codePoint <= 0xFF) ? static_cast<char>(codePoint) : '?';
            i += 2;
        } else {
            // Longer sequences: "?" for the lead; their continuation bytes fall away as strays.
            out += '?';
            // A two-byte lead whose next byte is not a continuation also lands here, and that next
            // byte is then decoded on its own.
            ++i;
        }
    }
    return out;
}

LanguageLineReader::LanguageLineReader(LanguageTable& table, int count)
    : table_(table), count_(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(table.size())))) {}

bool LanguageLineReader::Feed(std::string_view bytes) {
    while (!bytes.empty() && index_ < count_) {
        // A CR at the end of the previous piece may be the first half of CR LF; an LF at the start
        // of this piece is then swallowed instead of ending an empty line.
        if (pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            if (bytes.front() == '\n') {
                bytes.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = bytes.find_first_of("\r\n");
        Append(bytes.substr(0, end));
        // No line end yet: the partial line stays in raw_ and the next Feed continues it.
        if (end == std::string_view::npos) break;
        pendingCarriageReturn_ = bytes[end] == '\r';
        EndLine();
        bytes.remove_prefix(end + 1);
    }
    // Once count lines are stored, the rest of the input is ignored, and the false result lets the
    // caller stop reading.
    return index_ < count_;
}

void LanguageLineReader::Finish() {
    // A file not ending in a line break still has its last line stored; a file ending in one
    // leaves raw_ empty, so no extra line is counted. Every entry still missing is then cleared,
    // which also removes texts an earlier fill left in the table.
    if (index_ < count_ && (!raw_.empty() || truncated_)) EndLine();
    for (; index_ < count_; ++index_) table_[index_].clear();
}

void LanguageLineReader::Append(std::string_view part) {
    // raw_ never grows past the cap, so room cannot underflow; once it is 0, further pieces only
    // mark the line as cut.
    const std::size_t room = kMaxLanguageLineBytes - raw_.size();
    if (part.size() > room) truncated_ = true;
    raw_.append(part.substr(0, room));
}

void LanguageLineReader::EndLine() {
    // Only a cut line can end inside a character; the bad tail of an uncut line is left to the
    // decoder.
    if (truncated_) DropIncompleteTail(raw_);
    table_[index_++] = DecodeLanguageLine(raw_);
    raw_.clear();
    truncated_ = false;
}

FillResult FillSprachList(LanguageTable& table, int64_t language, std::string_view folder, int count) {
    // Checked before any path is built, so an unknown number touches no file.
    if (language != kLanguageGerman && language != kLanguageEnglish) return FillResult::NoSuchLanguage;
    std::string path(folder);
    // The folder is joined without a separator and must end in one, as LanguageFolder's does.
    path += language == kLanguageGerman ? kLanguageFileGerman : kLanguageFileEnglish;

    LanguageLineReader reader(table, count);
    // Non-blocking open: a pipe under the file's name must not stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Any other open failure skips straight to Finish, leaving the entries empty.
    if (fd < 0 && errno == ENOENT) {
        // A missing file is created empty; in a missing folder this fails and nothing appears.
        const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (created >= 0) ::close(created);
    }
    if (fd >= 0) {
        struct stat st {};
        // Only regular files are read; a FIFO, directory or device under the name gives empty
        // entries.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            char buffer[8192];
            for (;;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                // A read interrupted by a signal is retried; end of file, any other error or a
                // reader that has all its lines ends the loop.
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0 || !reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
            }
        }
        ::close(fd);
    }
    // Runs on every path, so entries 0 … count − 1 are always assigned, even when nothing was
    // read.
    reader.Finish();
    return FillResult::Filled;
}

namespace {

// A built-in text in both languages for one entry from lang::kFirstAddedEntry on.
struct AddedText {
    int entry;
    const char* german;  // 8-bit, like the table
    const char* english;
};

// Literals are split after a hex escape wherever the next letter is a hex digit, since the escape
// would otherwise swallow it.
constexpr AddedText kAddedTexts[] = {
    {lang::kMenuEdit, "Bearbeiten", "Edit"},
    {lang::kMenuUndo, "R\xFC" "ckg\xE4ngig", "Undo"},
    {lang::kMenuRedo, "Wiederholen", "Redo"},
    {lang::kRecoverQuestion,
     "Diese Welt hat automatisch gesicherte \xC4nderungen aus einer Sitzung, die nicht regul\xE4r beendet wurde. "
     "Sollen sie wiederhergestellt werden?",
     "This world holds autosaved changes from a session that did not end normally. Recover them?"},
    {lang::kSharedInputTaken, "Diese Eingabe ist schon belegt mit:", "This input is already bound to:"},
    {lang::kSharedInputKeep, "Trotzdem auch hier verwenden? Mit Nein bleibt die bisherige Belegung.",
     "Use it here as well? No keeps the previous binding."},
    {lang::kMenuImportHeightMap, "H\xF6henkarte importieren...", "Import height map..."},
    {lang::kMenuExportHeightMap, "H\xF6henkarte exportieren...", "Export height map..."},
    {lang::kHeightMapFileLabel, "Datei:", "File:"},
    {lang::kHeightMapChooseFile, "Ausw\xE4hlen...", "Choose..."},
    {lang::kHeightMapLowLabel, "H\xF6he des Werts 0:", "Height of value 0:"},
    {lang::kHeightMapHighLabel, "H\xF6he des Werts 65535:", "Height of value 65535:"},
    {lang::kHeightMapFileFilter, "H\xF6henkarten (*.png *.r16 *.raw)", "Height maps (*.png *.r16 *.raw)"},
    {lang::kHeightMapResampleQuestion, "Die H\xF6henkarte hat eine andere Gr\xF6\xDF" "e als die Welt und wird bilinear auf deren Gr\xF6\xDF" "e umgerechnet. Fortfahren?", "The height map's size differs from the world's; it will be resampled bilinearly to the world's size. Continue?"},
    {lang::kHeightMapNoUndoQuestion, "Dieser Import ist zu gro\xDF f\xFCr den Verlauf und kann nicht r\xFC" "ckg\xE4ngig gemacht werden. Trotzdem importieren?", "This import is too large for the history and cannot be undone. Import anyway?"},
    {lang::kHeightMapImporting, "H\xF6henkarte wird importiert", "Importing the height map"},
    {lang::kHeightMapExporting, "H\xF6henkarte wird exportiert", "Exporting the height map"},
    {lang::kHeightMapFailed, "Die H\xF6henkarte konnte nicht verarbeitet werden; die Welt ist unver\xE4ndert.", "The height map could not be processed; the world is unchanged."},
    {lang::kHeightMapBadRange, "Die H\xF6he des Werts 65535 muss \xFC" "ber der des Werts 0 liegen.", "The height of value 65535 must lie above that of value 0."},
    {lang::kMenuDelete, "L\xF6schen", "Delete"},
    {lang::kMenuQuit, "Beenden", "Quit"},
    {lang::kMenuRecentWorlds, "Zuletzt ge\xF6" "ffnet", "Recent worlds"},
    {lang::kSaveAndGoOn, "Speichern und fortfahren", "Save and continue"},
    {lang::kTileFileDamaged, "\"%1\": %2; die Kachel wird flach gezeigt, und ihre Datei bleibt, wie sie ist",
     "\"%1\": %2; the tile is shown flat and its file is kept"},
    {lang::kTileTerrainFailed, "Kachel %1: ihr Gel\xE4" "nde konnte nicht erstellt werden: %2",
     "Tile %1: its terrain could not be built: %2"},
    {lang::kTileBodyFailed, "Kachel %1: ihr Physikk\xF6" "rper konnte nicht erstellt werden: %2",
     "Tile %1: its physics body could not be made: %2"},
    {lang::kTileBatchFailed, "Kachel %1: ihre B\xE4" "ume konnten nicht zusammengefasst werden und werden einzeln gezeichnet: %2",
     "Tile %1: its trees could not be batched and are drawn one by one: %2"},
    {lang::kTileObjectsFailed, "Kachel %1: ihre Objekte konnten nicht gezeigt werden: %2",
     "Tile %1: its objects could not be shown: %2"},
    {lang::kTileUpdateFailed, "Kachel %1: ihr Gel\xE4" "nde konnte nicht aktualisiert werden: %2",
     "Tile %1: its terrain could not be updated: %2"},
    {lang::kTileFreeFailed, "Kachel %1: sie konnte nicht sauber freigegeben werden: %2",
     "Tile %1: it could not be released cleanly: %2"},
    {lang::kTileEditsNotKept, "Kachel %1: ihre \xC4" "nderungen konnten nicht in den Sitzungsordner geschrieben werden; sie bleibt geladen, bis das gelingt: %2",
     "Tile %1: its edits could not be written into the session folder, so it stays loaded until they can be: %2"},
    {lang::kTileFileUnreadable, "die Datei kann nicht gelesen werden (%1)",
     "the file cannot be read (%1)"},
    {lang::kTileFileEmpty, "die Datei ist leer",
     "the file is empty"},
    {lang::kTileFileNotTerrain, "keine Gel\xE4" "ndedatei",
     "not a terrain file"},
    {lang::kTileFileDoubleReals, "eine Gel\xE4" "ndedatei mit 64-Bit-Zahlen, nicht die dieses Editors",
     "a terrain file with 64-bit reals, not this editor's"},
    {lang::kTileFileCutOff, "die Datei ist abgeschnitten (%1 von %2 Bytes)",
     "the file is cut off (%1 of %2 bytes)"},
    {lang::kTileFileTrailingBytes, "die Datei hat Bytes nach ihrem Gel\xE4" "nde",
     "the file has bytes after its terrain"},
    {lang::kTileFileOtherVersion, "eine Gel\xE4" "ndedatei einer anderen Version",
     "a terrain file of another version"},
    {lang::kTileFileNoDescription, "die Beschreibung des Gel\xE4" "ndes fehlt",
     "the terrain's description is missing"},
    {lang::kTileFileWrongSize, "ein Gel\xE4" "nde von %1 Punkten und %2 Einheiten Seitenl\xE4" "nge statt der %3 und %4 einer Kachel",
     "a terrain of %1 points and %2 units a side, not a tile's %3 and %4"},
    {lang::kTileFileBadBatches, "die Blockgr\xF6" "\xDF" "en des Gel\xE4" "ndes sind besch\xE4" "digt",
     "the terrain's batch sizes are damaged"},
    {lang::kTileFileHeightsCutOff, "die H\xF6" "hen sind abgeschnitten",
     "the heights are cut off"},
    {lang::kTileFileHeightsDamaged, "die H\xF6" "hen sind besch\xE4" "digt",
     "the heights are damaged"},
    {lang::kTileFileHeightsIncomplete, "die H\xF6" "hen sind unvollst\xE4" "ndig",
     "the heights are incomplete"},
    {lang::kTileFileMapsDamaged, "die Ebenen und Karten sind besch\xE4" "digt",
     "the layers and maps are damaged"},
    {lang::kTileNotSaved, "Kachel %1: ihr Gel\xE4" "nde konnte nicht geschrieben werden: %2",
     "Tile %1: its terrain could not be written: %2"},
    {lang::kWorldSizeTitle, "Weltgr\xF6\xDF" "e", "World size"},
    {lang::kMenuZurMitte, "Zur Weltmitte", "Back to the world's centre"},
    {lang::kStatusTile, "Kachel", "Tile"},
    {lang::kStatusHeight, "H\xF6he", "Height"},
};
// An entry added to LanguageEntries.h without a text here, or a text too many, stops the build;
// the assert only counts, so each entry must still be named once by hand.
static_assert(std::size(kAddedTexts) == lang::kEntryCount - lang::kFirstAddedEntry);

}  // namespace

void FillAddedEntries(LanguageTable& table, int64_t language) {
    for (const AddedText& added : kAddedTexts) {
        // The entry number indexes the table directly; every added entry lies below kEntryCount.
        std::string& entry = table[static_cast<std::size_t>(added.entry)];
        // A text from the language file wins; only an empty entry, left by a short or missing file
        // or an empty line, takes the built-in one.
        if (entry.empty()) entry = language == kLanguageEnglish ? added.english : added.german;
    }
}

}  // namespace orv::app
