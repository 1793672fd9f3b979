/*
 * Checks how find_on_path picks a program from a colon-separated path, using real files in a
 * temporary folder. SetUp rebuilds the tree for each test, with VORLE as a plain file, a runnable
 * one or a directory, and makes the folder current. TearDown leaves it before folder_ is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/terminal/program_search.h"
#include "tests/support/temp_folder.h"

namespace term {
namespace {

class ProgramSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // folder/VORLE is itself a directory: its execute bits must not make it count as a
        // program.
        for (const char* d : {"empty", "plain", "runnable", "other", "folder/VORLE"})
            std::system(("mkdir -p '" + dir_ + "/" + d + "'").c_str());
        file("plain/VORLE", 0644);
        file("runnable/VORLE", 0755);
        file("other/VORLE", 0755);
        file("VORLE", 0755);   // in the directory the test runs in
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd_ = cwd;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    }
    void file(const std::string& name, mode_t mode) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n";
        chmod(path.c_str(), mode);
    }
    std::string d(const char* name) const { return dir_ + "/" + name; }

    gen::testing::TempFolder folder_{"search-test"};
    const std::string dir_ = folder_.path();
    std::string old_cwd_;
};

TEST_F(ProgramSearchTest, TheFirstExecutableFileOnThePathIsTaken) {
    // The slash ending the runnable entry must not be doubled in the result.
    const std::string path = d("empty") + ":" + d("plain") + ":" + d("folder") + ":" + d("runnable") + "/:" + d("other");
    EXPECT_EQ(find_on_path("VORLE", path), d("runnable") + "/VORLE");
    EXPECT_EQ(find_on_path("VORLE", d("other")), d("other") + "/VORLE");
}

TEST_F(ProgramSearchTest, TheCurrentDirectoryCountsOnlyWhenNamed) {
    EXPECT_FALSE(find_on_path("VORLE", ""));
    // With "::" added, one empty entry leads and two trail; a shell would take each as the current
    // directory, where a runnable VORLE sits.
    const std::string path = std::string(":").append(d("empty"));   // empty entries around the one folder
    EXPECT_FALSE(find_on_path("VORLE", path + "::"));
    EXPECT_EQ(find_on_path("VORLE", d("empty") + ":."), "./VORLE");
}

TEST_F(ProgramSearchTest, NamesWithASlashAreNotSearched) {
    EXPECT_FALSE(find_on_path("runnable/VORLE", dir_));
    // Joined to plain, this leads to a runnable file, so only the slash rules it out.
    EXPECT_FALSE(find_on_path("../runnable/VORLE", d("plain")));
    EXPECT_FALSE(find_on_path("", d("runnable")));
}

TEST_F(ProgramSearchTest, NothingExecutableMeansNotFound) {
    EXPECT_FALSE(find_on_path("VORLE", d("empty") + ":" + d("plain") + ":" + d("folder") + ":/nonexistent"));
}

}  // namespace
}  // namespace term
