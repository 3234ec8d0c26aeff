// The launcher as a person starts it: the start screen, the choice, and
// the children run in turn, all on the headless host through the
// environment the children inherit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kv8launcher" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(KV8_DEFAULT_ISSUE_DIR))
            if (entry.path().filename() != "kv8demo") fs::copy(entry.path(), dir / entry.path().filename());
        Write("kv8run.script", "wait 1500\ntext reader-ran.txt\nmouse 30 195\nclick left\nwait 500\n");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs kv8 there; returns its exit code, standard error in errors.
    int RunLauncher(const std::string& script) {
        Write("kv8.script", script);
        std::string command = "cd '" + dir.string() + "' && KV8_HOST=headless KV8_MAX_TIME=30 KV8_SCRIPT='" +
                              (dir / "%p.script").string() + "' ./kv8 2> errors.txt";
        int status = std::system(command.c_str());
        errors = Read("errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
    std::string errors;
};

TEST_F(LauncherTest, TwoRunsTheReaderAlone) {
    EXPECT_EQ(RunLauncher("wait 300\ntext start.txt\nkey 2\n"), 0) << errors;
    EXPECT_NE(Read("start.txt").find("KORVALIND"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "reader-ran.txt"));
}

TEST_F(LauncherTest, OtherKeysAreIgnoredAndAMissingDemoStillRunsTheReader) {
    EXPECT_EQ(RunLauncher("wait 300\nkey a Enter Escape Up 3\ntext still.txt\nkey 1\nwait 100\ntext after.txt\n"), 0)
        << errors;
    EXPECT_NE(Read("still.txt").find("KORVALIND"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "reader-ran.txt"));
}

TEST_F(LauncherTest, MissingStartScreenStopsBeforeAnyKey) {
    fs::remove(dir / "kv8start.scr");
    EXPECT_EQ(RunLauncher("key 2\n"), 2);
    EXPECT_NE(errors.find("Datei nicht gefunden"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Modul KV8"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "reader-ran.txt"));
}

TEST_F(LauncherTest, ShortStartScreenIsTheWrongFileMode) {
    std::string screen = Read("kv8start.scr");
    Write("kv8start.scr", screen.substr(0, 100));
    EXPECT_EQ(RunLauncher(""), 12);
    EXPECT_NE(errors.find("Falscher Dateimodus"), std::string::npos) << errors;
}

}  // namespace
