/*
 * Tests for SettingsFile, which opens or creates a settings file, reads and writes integer keys,
 * and rewrites the file at Close. Open and Create refuse missing paths, folders and pipes. Close
 * replaces the file only when something changed. The rewrite keeps comments, unknown keys and
 * groups, and leaves no temporary file, even when it fails. Checks that need a lowered limit or
 * lost rights run in a forked child through InChild, and report back only through its exit status.
 */
#include "app/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace orv::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The user and group id the child drops to when it must run without root rights.
constexpr uid_t kNobody = 65534;

// Runs check in a child process, so that limits and lost rights do not touch the test
// runner. With unprivileged set, a root runner drops to an ordinary user first: the
// permission checks under test do not apply to root.
bool InChild(const std::function<bool()>& check, bool unprivileged) {
    // Flushes buffered output first, so the child does not write the parent's pending output a
    // second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // A failed fork counts as a failed check.
    if (pid < 0) return false;
    if (pid == 0) {
        // The group goes before the user: once setuid has dropped root, setgid is no longer
        // allowed. Exit status 2 marks a failed drop, which the parent counts as a failure like
        // any other non-zero status.
        if (unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // Only a normal exit with status 0 passes; a child killed by a signal also fails.
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child's gtest expectations never reach the parent, so a failing step names itself on stderr
// before the child exits non-zero.
bool Report(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    return ok;
}

// Counts what is in the folder; the tests use it to prove that no temporary file was left beside
// the settings file.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SettingsFile, OpenFailsForMissingFilesAndFolders) {
    TempDir dir;
    SettingsFile file;
    EXPECT_FALSE(file.Open((dir / "missing.pref").string()));
    EXPECT_FALSE(file.Open((dir / "no/such/folder.pref").string()));
    // A folder's path is refused like a missing file.
    EXPECT_FALSE(file.Open(dir.path().string()));
    EXPECT_FALSE(file.Create((dir / "no/such/folder.pref").string()));
    // A pipe under the file's name, with no writer: refused at once instead of waiting.
    const std::string pipe = (dir / "pipe.pref").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(file.Open(pipe));
    EXPECT_FALSE(file.Create(pipe));
    // After every refusal, no file is left open.
    EXPECT_FALSE(file.isOpen());
}

TEST(SettingsFile, NothingWrittenLeavesTheFileUntouched) {
    TempDir dir;
    const fs::path path = dir / "s.pref";
    // Covers a lower-case key, a blank line, a comment, a group and a last line with no '=' and no
    // line end; the exact bytes must survive.
    const std::string odd = "breite=800\n\n;x\n[g]\nstray";
    WriteFile(path, odd);
    SettingsFile file;
    ASSERT_TRUE(file.Open(path.string()));
    // Keys match regardless of case: "Breite" finds "breite=800".
    EXPECT_EQ(file.Read("Breite", 1024), 800);
    // Writing the value the file already holds is no change either.
    EXPECT_TRUE(file.Write("Breite", 800));
    EXPECT_FALSE(file.changed());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(path), odd);

    // Released without Close (an abnormal end): changes are not written either.
    {
        SettingsFile dropped;
        ASSERT_TRUE(dropped.Open(path.string()));
        dropped.Write("Breite", 1);
    }
    EXPECT_EQ(ReadFile(path), odd);
}

TEST(SettingsFile, RewriteAtCloseKeepsLinesCommentsAndUnknownKeys) {
    TempDir dir;
    const fs::path path = dir / "s.pref";
    WriteFile(path, "; kept comment\nbreite=800\nUnknown = abc\n[Group]\nx=1\n");
    SettingsFile file;
    ASSERT_TRUE(file.Open(path.string()));
    EXPECT_EQ(file.Read("Breite", 1024), 800);
    file.Write("Breite", 1280);
    file.Write("PosX", -20);
    EXPECT_TRUE(file.Close());
    // The key takes the spelling used by Write, the spacing becomes " = ", and every line ends in
    // CRLF. The new key PosX lands after the last ungrouped line, before "[Group]", and the
    // grouped "x=1" is respaced too.
    EXPECT_EQ(ReadFile(path),
              "; kept comment\r\nBreite = 1280\r\nUnknown = abc\r\nPosX = -20\r\n[Group]\r\nx = 1\r\n");
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file is left behind";
}

TEST(SettingsFile, OnlyLanguageKeyGetsGeometryAppended) {
    TempDir dir;
    const fs::path path = dir / "s.pref";
    WriteFile(path, "Sprache = 1\r\n");
    SettingsFile file;
    ASSERT_TRUE(file.Open(path.string()));
    EXPECT_EQ(file.Read("Sprache", 0), 1);
    // Reading a missing key yields its default and does not add the key, so Vorne is absent from
    // the result.
    EXPECT_EQ(file.Read("Vorne", 33), 33);
    file.Write("PosX", 10);
    file.Write("PosY", 20);
    file.Write("Breite", 1024);
    file.Write("Hoehe", 768);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(path), "Sprache = 1\r\nPosX = 10\r\nPosY = 20\r\nBreite = 1024\r\nHoehe = 768\r\n");
}

TEST(SettingsFile, ByteOrderMarkIsWrittenBack) {
    TempDir dir;
    const fs::path path = dir / "s.pref";
    WriteFile(path, "\xEF\xBB\xBF" "Sprache = 1\r\n");
    SettingsFile file;
    ASSERT_TRUE(file.Open(path.string()));
    EXPECT_EQ(file.Read("Sprache", 0), 1);
    file.Write("Sprache", 0);
    ASSERT_TRUE(file.Close());
    // The byte order mark is written back as a line of its own, followed by CRLF, before the keys.
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF\r\nSprache = 0\r\n");
}

TEST(SettingsFile, CreateTruncatesAndKeepsModeAndLinks) {
    TempDir dir;
    const fs::path real = dir / "real.pref";
    const fs::path link = dir / "link.pref";
    WriteFile(real, "old = 1\r\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);

    SettingsFile file;
    // Create goes through the link and empties the target at once, before any Close.
    ASSERT_TRUE(file.Create(link.string()));
    EXPECT_EQ(ReadFile(real), "") << "created empty";
    EXPECT_EQ(file.Read("old", 7), 7);
    file.Write("AA", 2);
    ASSERT_TRUE(file.Close());
    // The rewrite replaces the target, not the link, and the target keeps its 0600 mode; masking
    // with perms::all leaves out the special bits.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "AA = 2\r\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Runs in a child because the lowered file size limit would otherwise stay on the test runner;
// root rights do not matter here.
TEST(SettingsFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path path = dir / "s.pref";
    const std::string old = "Breite = 800\r\n";
    WriteFile(path, old);
    // The new content outgrows the file size limit: the write fails part-way.
    const bool closedFalse = InChild(
        [&] {
            // Without this, passing the size limit would kill the child with SIGXFSZ instead of
            // making the write fail.
            std::signal(SIGXFSZ, SIG_IGN);
            SettingsFile file;
            if (!Report(file.Open(path.string()), "open")) return false;
            // Fifty keys of the form "KeyN = N\r\n" come to far more than the 64-byte limit set
            // below.
            for (int i = 0; i < 50; ++i) file.Write("Key" + std::to_string(i), i);
            // Reads the current limits so that only the soft limit is lowered and the hard one is
            // kept.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64;
            if (!Report(::setrlimit(RLIMIT_FSIZE, &limit) == 0, "setrlimit")) return false;
            return Report(!file.Close(), "Close reports the failed write");
        },
        false);
    EXPECT_TRUE(closedFalse);
    // The old bytes survive the failed replacement.
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the partial temporary file is removed";
}

TEST(SettingsFile, FolderGoneBeforeClose) {
    TempDir dir;
    // The settings file sits in a subfolder, so the folder can be removed while the file is open.
    const fs::path path = dir / "Informationen/s.pref";
    WriteFile(path, "Breite = 800\r\n");
    SettingsFile file;
    ASSERT_TRUE(file.Open(path.string()));
    file.Write("Breite", 900);
    fs::remove_all(dir / "Informationen");
    EXPECT_FALSE(file.Close());
    // Close does not create the folder again.
    EXPECT_FALSE(fs::exists(dir / "Informationen"));
}

TEST(SettingsFile, ReadOnlyFolderRefusesTheRewrite) {
    TempDir dir;
    // Opens the temporary folder to everyone, so the child can still create files in it after
    // dropping to the unprivileged user.
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path folder = dir / "ro";
    const fs::path path = folder / "s.pref";
    EXPECT_TRUE(InChild(
        [&] {
            WriteFile(path, "Breite = 800\r\n");
            SettingsFile file;
            // The file must first open writable, so a failure at Close comes from the folder
            // alone.
            if (!Report(file.Open(path.string()) && !file.readOnly(), "open for writing")) return false;
            file.Write("Breite", 900);
            // With the write right on the folder gone, the replacement cannot be created beside
            // the file, although the file itself is still writable.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            return Report(!file.Close(), "Close fails") && Report(ReadFile(path) == "Breite = 800\r\n", "old content") &&
                   Report(EntriesIn(folder) == 1, "no temporary file");
        },
        true));
}

// Runs unprivileged because root would ignore the read-only mode.
TEST(SettingsFile, ReadOnlyFileIsReadButNeverReplaced) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path path = dir / "s.pref";
    EXPECT_TRUE(InChild(
        [&] {
            WriteFile(path, "Sprache = 1\r\n");
            fs::permissions(path, fs::perms::owner_read);
            SettingsFile file;
            // A file without write permission still opens, but as read-only.
            if (!Report(file.Open(path.string()) && file.readOnly(), "read-only fallback")) return false;
            if (!Report(file.Read("Sprache", 0) == 1, "read")) return false;
            // The write is accepted in memory; only Close reports the refusal.
            file.Write("Sprache", 0);
            return Report(!file.Close(), "Close fails") && Report(ReadFile(path) == "Sprache = 1\r\n", "old content");
        },
        true));
}

TEST(SettingsFile, BadBytesOnDisk) {
    TempDir dir;
    const fs::path path = dir / "s.pref";
    // NUL bytes inside the key, invalid UTF-8, a 300000-character line of '=' and, below, control
    // bytes and a number too large for int64.
    std::string bytes = std::string("\0\0Breite\0=1\r\n", 13) + "\xFF\xFE[\x80]\n" + std::string(300000, '=') + "\n";
    bytes += "AA = \x01\x02\r\nHoehe=99999999999999999999999\r\n";
    WriteFile(path, bytes);
    SettingsFile file;
    ASSERT_TRUE(file.Open(path.string()));
    // The NUL-laden line does not count as the key Breite, so the default comes back.
    EXPECT_EQ(file.Read("Breite", 5), 5);
    // A value of control bytes reads as 0, not as the default.
    EXPECT_EQ(file.Read("AA", 5), 0);
    // A value too large for int64 clamps to the largest int64.
    EXPECT_EQ(file.Read("Hoehe", 5), std::numeric_limits<int64_t>::max());
    file.Write("Breite", 1);
    ASSERT_TRUE(file.Close());
    SettingsFile again;
    ASSERT_TRUE(again.Open(path.string()));
    EXPECT_EQ(again.Read("Breite", 5), 1);
    // The five lines read from disk, plus the appended "Breite = 1", make six.
    EXPECT_EQ(again.document().lines().size(), 6u);
}

}  // namespace
}  // namespace orv::app
