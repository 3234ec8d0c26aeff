// Files by bare name in the current directory, checked and unchecked, text
// lines, and the fault hook that drives the failure paths.
#include "machine/runtime/files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "machine/runtime/stop.h"
#include "tests/machine/machine_fixture.h"

namespace {

class FilesTest : public MachineTest {
  protected:
    // Each process gets its own drive folder under the temp directory. I/O checks are turned off
    // so every test reads its errors through IoResult instead of stopping.
    void SetUp() override {
        MachineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("kv8files" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        SetDriveFolder(dir.string());
        SetIoChecks(false);
    }
    // Faults and the check setting are reset before the folder goes, so the next test starts from
    // the defaults.
    void TearDown() override {
        ClearFileFaults();
        SetIoChecks(true);
        std::filesystem::remove_all(dir);
        MachineTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::filesystem::path dir;
};

// A lookup matches the file whatever its letter case; the size 3 comes from "abc".
TEST_F(FilesTest, NamesAreFoundWithoutRegardToCase) {
    Write("KV8Menu.PCX", "abc");
    DosFile f;
    OpenFile(f, "kv8menu.pcx");
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(FileSize(f), 3);
    CloseFile(f);
}

// Creating under another spelling truncates the existing Charts.TXT and keeps its name, so the
// folder still holds one file; the second erase finds nothing.
TEST_F(FilesTest, WritesLandOnTheFileThereInAnyLetterCase) {
    Write("Charts.TXT", "old");
    DosFile f;
    CreateFile(f, "CHARTS.txt");
    BlockWrite(f, "new!", 4);
    CloseFile(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(ResolveDosName("charts.txt", NameUse::Write).path, (dir / "Charts.TXT").string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no second file beside it";
    EraseFile("charts.TXT");
    EXPECT_EQ(IoResult(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Charts.TXT"));
    EraseFile("charts.txt");
    EXPECT_EQ(IoResult(), kFileNotFound);
}

// Fifteen files may be open at once: the sixteenth open fails until one is closed, and
// CloseProgramFiles gives all of them back.
TEST_F(FilesTest, AProgramHoldsFifteenFilesUntilItEnds) {
    Write("a.dat", "x");
    DosFile held[16];
    for (int i = 0; i < 15; ++i) OpenFile(held[i], "a.dat");
    EXPECT_EQ(IoResult(), 0);
    OpenFile(held[15], "a.dat");
    EXPECT_EQ(IoResult(), kTooManyOpenFiles);
    CloseFile(held[0]);
    OpenFile(held[15], "a.dat");
    EXPECT_EQ(IoResult(), 0) << "a closed file gives its handle back";
    CloseProgramFiles();
    for (DosFile& file : held) file.handle = nullptr;  // DOS closed them
    OpenFile(held[0], "a.dat");
    EXPECT_EQ(IoResult(), 0);
    CloseFile(held[0]);
}

// Path separators, drive letters, wildcards, a second dot and control characters all count as a
// bad path; a folder's name opens nothing and is access denied.
TEST_F(FilesTest, OnlyBareDosNamesAreOpened) {
    DosFile f;
    for (const char* name :
         {"../etc/passwd", "/etc/passwd", "a\\b", "c:x", "a*b.txt", "a?.txt", "x.y.z", "tab\tname"}) {
        CreateFile(f, name);
        EXPECT_EQ(IoResult(), kPathNotFound) << name;
    }
    std::filesystem::create_directory(dir / "sub");
    OpenFile(f, "sub");
    EXPECT_EQ(IoResult(), kAccessDenied);
}

// The long name keeps its first eight letters and the first three of the extension, giving
// "sehrlang.tex", and byte 0x81 becomes ü in the host's file name.
TEST_F(FilesTest, LongNamesAreCutToEightDotThreeAndUmlautsKept) {
    TextFile t;
    CreateTextFile(t, "sehrlangername.text");
    CloseTextFile(t);
    CreateTextFile(t, "m\x81ll.txt");  // ü in code page 437
    CloseTextFile(t);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "sehrlang.tex"));
    EXPECT_TRUE(std::filesystem::exists(dir / "müll.txt"));
}

// An unread error blocks later operations: the second open is skipped, and the first IoResult
// returns the error and clears it, so the next gives 0. Reading four bytes from a one-byte file is
// an error, while BlockReadSome returns the count read, 1. Closing twice reports the file not
// open.
TEST_F(FilesTest, UncheckedErrorsWaitForIoResultAndBlockLaterOperations) {
    DosFile f;
    OpenFile(f, "missing.dat");
    Write("there.dat", "x");
    OpenFile(f, "there.dat");  // skipped: the last error was not read yet
    EXPECT_EQ(IoResult(), kFileNotFound);
    EXPECT_EQ(IoResult(), 0);
    OpenFile(f, "there.dat");
    EXPECT_EQ(IoResult(), 0);
    uint8_t buffer[4];
    BlockRead(f, buffer, 4);
    EXPECT_EQ(IoResult(), kReadPastEnd);
    SeekFile(f, 0);
    EXPECT_EQ(BlockReadSome(f, buffer, 4), 1u);
    EXPECT_EQ(IoResult(), 0);
    CloseFile(f);
    CloseFile(f);
    EXPECT_EQ(IoResult(), kFileNotOpen);
}

// The 300-character line comes back cut to 255, and the Ctrl-Z ends the text, so "hidden" is never
// read and five lines remain.
TEST_F(FilesTest, TextLinesEndWithCrLfOrLfAndCtrlZEndsTheText) {
    std::string longLine(300, 'x');
    Write("a.txt", "one\r\ntwo\nthree\r\n" + longLine + "\r\nlast\x1Ahidden\r\n");
    TextFile t;
    OpenTextFile(t, "a.txt");
    std::vector<std::string> lines;
    while (!AtTextEnd(t)) lines.push_back(ReadTextLine(t));
    CloseTextFile(t);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "three");
    EXPECT_EQ(lines[3], std::string(255, 'x'));
    EXPECT_EQ(lines[4], "last");
}

// A written line ends in CR LF.
TEST_F(FilesTest, WrittenTextHasDosLineEnds) {
    TextFile t;
    CreateTextFile(t, "out.txt");
    WriteTextLine(t, "Hier sind die Charts");
    CloseTextFile(t);
    std::ifstream in(dir / "out.txt", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "Hier sind die Charts\r\n");
}

// The fault names the file in upper case yet hits b.dat, and only on its second read; the first
// read of two bytes succeeds.
TEST_F(FilesTest, InjectedFaultHitsTheNthOperation) {
    Write("b.dat", "0123456789");
    InjectFileFault("B.DAT", FileOperation::Read, 2, kReadPastEnd);
    DosFile f;
    OpenFile(f, "b.dat");
    uint8_t buffer[2];
    BlockRead(f, buffer, 2);
    EXPECT_EQ(IoResult(), 0);
    BlockRead(f, buffer, 2);
    EXPECT_EQ(IoResult(), kReadPastEnd);
    CloseFile(f);
}

// An installed issue under the user's folder: the issue is read, never
// written; what is written is the user's, and is read first from then on.
class LayeredFilesTest : public FilesTest {
  protected:
    // The issue folder exists from the start but the user's folder does not, so the tests can see
    // when it is made.
    void SetUp() override {
        FilesTest::SetUp();
        std::filesystem::create_directories(dir / "issue");
        user = dir / "home" / "data" / "kv8";
        SetDriveFolder((dir / "issue").string(), user.string());
    }
    void Issue(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / "issue" / name, std::ios::binary) << bytes;
    }
    // Reads one line through the layered lookup, so it shows whichever file the drive serves
    // first.
    std::string Read(const std::string& name) {
        TextFile t;
        OpenTextFile(t, name);
        std::string line = ReadTextLine(t);
        CloseTextFile(t);
        return line;
    }
    void Create(const std::string& name, const std::string& line) {
        TextFile t;
        CreateTextFile(t, name);
        WriteTextLine(t, line);
        CloseTextFile(t);
    }
    // Snapshots the issue folder, name to contents, so a test can prove nothing there changed.
    std::map<std::string, std::string> IssueFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "issue")) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }
    std::filesystem::path user;
};

// Reading leaves no user folder behind. The first create makes it with owner-only permissions, and
// from then on the user's files are read before the issue's.
TEST_F(LayeredFilesTest, WritesGoToTheUsersFolderMadeOnTheFirstWriteAndAreReadFirst) {
    Issue("Charts.TXT", "issue\r\n");
    auto before = IssueFiles();
    EXPECT_EQ(Read("charts.txt"), "issue");
    EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "reading makes nothing";
    Create("CHARTS.TXT", "mine");
    Create("wahl.txt", "neu");
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(std::filesystem::status(user).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(Read("charts.txt"), "mine");
    EXPECT_EQ(Read("WAHL.TXT"), "neu");
    EXPECT_EQ(IssueFiles(), before);
}

// Only the user's copy can be erased; once it is gone the issue's file is read again, and a name
// in neither folder is not found.
TEST_F(LayeredFilesTest, ErasingActsOnTheUsersFolderOnly) {
    Issue("a.txt", "issue\r\n");
    EraseFile("a.txt");
    EXPECT_EQ(IoResult(), kAccessDenied) << "a file of the issue is write-protected";
    Create("a.txt", "mine");
    EraseFile("A.TXT");
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Read("a.txt"), "issue") << "the issue's file shows again";
    EraseFile("none.txt");
    EXPECT_EQ(IoResult(), kFileNotFound);
}

// The user's folder would lie under a plain file, so it cannot be made. Every create, whether or
// not the issue has that name, is refused, and the issue is left untouched.
TEST_F(LayeredFilesTest, AUsersFolderThatCannotBeMadeRefusesWritesAndLeavesTheIssueAlone) {
    Issue("a.txt", "issue\r\n");
    std::ofstream(dir / "plain") << "a file, not a folder";
    SetDriveFolder((dir / "issue").string(), (dir / "plain" / "kv8").string());
    auto before = IssueFiles();
    for (const char* name : {"a.txt", "b.txt"}) {
        TextFile t;
        CreateTextFile(t, name);
        EXPECT_EQ(IoResult(), kAccessDenied) << name;
    }
    EXPECT_EQ(Read("a.txt"), "issue");
    EXPECT_EQ(IssueFiles(), before);
}

}  // namespace
