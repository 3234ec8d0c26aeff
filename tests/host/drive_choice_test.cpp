// Which folders make the drive when the options name none, and when an
// issue is only read.
#include "host/run/drive_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/run/host_main.h"

namespace fs = std::filesystem;

namespace {

// A folder tree with three places that may hold an issue: the current
// folder, the program's folder and the installed issue beside it.
class DriveChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes a unique name over the six X's in place, so it needs the string's own
        // writable buffer; a null return stops this setup before any folder is made under a root
        // that does not exist.
        std::string pattern = (fs::temp_directory_path() / "kv8drive-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Folder creates each of these as an empty folder under the root; the user folder is only
        // a path, and nothing in the fixture creates it.
        places.currentFolder = Folder("here");
        places.programFolder = Folder("prefix/bin");
        places.installedIssue = Folder("prefix/share/kv8/issue");
        places.userFolder = (root / "home/.local/share/kv8").string();
    }
    // Only the current root is removed here; roots from earlier loop cases were already removed by
    // the loop before SetUp replaced them.
    void TearDown() override { fs::remove_all(root); }
    std::string Folder(const std::string& name) {
        fs::create_directories(root / name);
        return (root / name).string();
    }
    // The tests treat a folder as holding an issue once it has a kv8files.lst; the temporary
    // stream is closed at the end of the statement, so the file is complete before ChooseDrive
    // runs.
    void MarkIssue(const std::string& folder) { std::ofstream(fs::path(folder) / "kv8files.lst") << "data a.txt\n"; }
    fs::path root;
    DrivePlaces places;
};

TEST_F(DriveChoiceTest, TheCurrentIssueThenTheProgramsOwnThenTheInstalledOne) {
    struct Case {
        const char* name;
        bool current, program, installed;
        // Names which place the drive should end at, as a member pointer; it is read through
        // places.*drive only after SetUp has made that case's fresh paths.
        std::string DrivePlaces::*drive;
        // True where the user folder is expected as the writable user drive over the chosen one.
        bool layered;
    };
    const Case kCases[] = {
        {"all three", true, true, true, &DrivePlaces::currentFolder, false},
        {"beside the program", false, true, true, &DrivePlaces::programFolder, false},
        {"installed", false, false, true, &DrivePlaces::installedIssue, true},
        {"none: the current folder, as before", false, false, false, &DrivePlaces::currentFolder, false},
    };
    for (const Case& c : kCases) {
        // Each case starts from an empty tree: the last case's marks go with the old root, and
        // SetUp makes a new root and new paths.
        fs::remove_all(root);
        SetUp();
        if (c.current) MarkIssue(places.currentFolder);
        if (c.program) MarkIssue(places.programFolder);
        if (c.installed) MarkIssue(places.installedIssue);
        HostOptions options;
        // An empty string is success; the options name no drive, so ChooseDrive must pick one
        // itself.
        EXPECT_EQ(ChooseDrive(options, places), "") << c.name;
        // Example: "beside the program" marks prefix/bin and prefix/share/kv8/issue, and the
        // expected drive is programFolder, so the program's own issue is taken before the
        // installed one.
        EXPECT_EQ(options.machine.drive, places.*c.drive) << c.name;
        // Only the case that ends on the installed issue expects the user folder as a layer; every
        // other case expects userDrive left empty.
        EXPECT_EQ(options.machine.userDrive, c.layered ? places.userFolder : "") << c.name;
    }
}

TEST_F(DriveChoiceTest, TheInstalledIssueIsLayeredHoweverItIsReached) {
    MarkIssue(places.installedIssue);
    HostOptions given;
    // Names the installed issue by another spelling, going up out of issue and back in; the layer
    // is still expected, so the text of the path alone does not decide.
    given.machine.drive = places.installedIssue + "/../issue";
    given.driveGiven = true;
    ASSERT_EQ(ChooseDrive(given, places), "");
    EXPECT_EQ(given.machine.userDrive, places.userFolder) << "--drive naming the installed issue";

    HostOptions other;
    // The current folder is given here with no kv8files.lst in it.
    other.machine.drive = places.currentFolder;
    other.driveGiven = true;
    ASSERT_EQ(ChooseDrive(other, places), "");
    EXPECT_EQ(other.machine.userDrive, "") << "any other folder given stays one writable layer";

    HostOptions own;
    // A user drive is already set but no drive is given: the drive still resolves to the installed
    // issue, the only one marked, and the given user drive is kept.
    own.machine.userDrive = (root / "mine").string();
    ASSERT_EQ(ChooseDrive(own, places), "");
    EXPECT_EQ(own.machine.drive, places.installedIssue);
    EXPECT_EQ(own.machine.userDrive, (root / "mine").string()) << "--user-drive wins over the XDG folder";

    // With no user folder, the installed issue would have no layer to write into, so ChooseDrive
    // must return an error text.
    places.userFolder.clear();
    HostOptions homeless;
    EXPECT_NE(ChooseDrive(homeless, places), "") << "no home: refused rather than writing into the issue";
}

TEST(DrivePlaces, TheUsersFolderFollowsTheXdgBaseDirectories) {
    struct Case {
        const char* dataHome;  // null: unset
        const char* home;
        const char* userFolder;
    };
    // Rows two to four all fall back to HOME: XDG_DATA_HOME unset, empty, or not an absolute path.
    const Case kCases[] = {
        {"/data", "/home/anna", "/data/kv8"},
        {nullptr, "/home/anna", "/home/anna/.local/share/kv8"},
        {"", "/home/anna", "/home/anna/.local/share/kv8"},
        {"relative/data", "/home/anna", "/home/anna/.local/share/kv8"},  // a relative path is ignored
    };
    // Later setenv calls may invalidate these pointers, so their text is copied into strings at
    // once; afterwards the pointers serve only as set-or-unset flags.
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    std::string data = savedData ? savedData : "", home = savedHome ? savedHome : "";
    for (const Case& c : kCases) {
        if (c.dataHome)
            setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        DrivePlaces places = DrivePlacesOfThisProcess();
        EXPECT_EQ(places.userFolder, c.userFolder) << (c.dataHome ? c.dataHome : "(unset)");
        // The installed issue's last component is "issue" whatever the environment holds.
        EXPECT_EQ(fs::path(places.installedIssue).filename(), "issue");
    }
    // Puts both variables back as they were, unset included, so later tests see the process's own
    // environment.
    savedData ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace

namespace {

// A tool's file (kv8play, kv8view): its folder is the drive; a bare name is
// the current folder's file when there is one and no drive was given, else
// the name on the drive the options give.
TEST(ToolFile, ThePathDecidesTheDrive) {
    // A file in the current folder, so its bare name counts as the current folder's file.
    const std::string here = "kv8_tool_file_test.pcx";
    std::ofstream(here) << "x";
    struct Case {
        std::string path;
        std::vector<std::string> given;
        std::string name;
        std::vector<std::string> arguments;
    };
    // Example: "pictures/wald.pcx" with nothing given becomes the name "wald.pcx" plus
    // "--drive=pictures"; a missing bare name with nothing given adds no argument.
    const Case cases[] = {
        {"pictures/wald.pcx", {}, "wald.pcx", {"--drive=pictures"}},
        {here, {}, here, {"--drive=."}},
        {here, {"--drive=/srv"}, here, {"--drive=/srv"}},
        {"not_here_at_all.pcx", {}, "not_here_at_all.pcx", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> arguments = c.given;
        // PutFileOnDrive returns the name to open on the drive and may append a --drive argument
        // to the list it is handed.
        EXPECT_EQ(PutFileOnDrive(c.path, arguments), c.name);
        EXPECT_EQ(arguments, c.arguments);
    }
    std::remove(here.c_str());
}

}  // namespace
