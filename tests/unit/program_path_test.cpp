// The program's path where /proc cannot tell it, as on a Unix system without
// /proc: a stand-in readlink fails for /proc/self/exe, so that the path has
// to come from argv[0], the working folder and PATH.
#include "app/program_path.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// Every other link is read as usual. (glibc's names for the parameters are reserved ones.)
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) {
    if (std::strcmp(path, "/proc/self/exe") == 0) {
        errno = ENOENT;
        return -1;
    }
    return syscall(SYS_readlinkat, AT_FDCWD, path, buffer, size);
}

namespace {

namespace fs = std::filesystem;

// A folder of its own with a few files called quatview, some executable;
// the working folder and PATH are set per case and put back afterwards.
class WithoutProc : public testing::Test {
protected:
    void SetUp() override {
        const char* output = std::getenv("TEST_OUTPUT_DIR");
        char pattern[4096];
        std::snprintf(pattern, sizeof pattern, "%s/program-path-XXXXXX",
                      output != nullptr ? output : fs::temp_directory_path().c_str());
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top = fs::canonical(pattern);
        for (const char* folder : {"bin", "other", "plain", "folder/quatview", "work"}) {
            fs::create_directories(top / folder);
        }
        program("bin/quatview", true);
        program("other/quatview", true);
        program("plain/quatview", false);  // not executable
        fs::create_symlink(top / "bin/quatview", top / "work/link");
        savedFolder = fs::current_path();
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
    }

    void TearDown() override {
        fs::current_path(savedFolder);
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(top);
    }

    void program(const char* name, bool executable) const {
        std::ofstream(top / name) << "#!/bin/sh\n";
        fs::permissions(top / name, executable ? fs::perms::owner_all : fs::perms::owner_read);
    }

    std::string at(const char* name) const { return (top / name).string(); }

    fs::path top;
    fs::path savedFolder;
    std::string savedPath;
};

TEST_F(WithoutProc, RelativeArgv0IsMadeAbsoluteAgainstTheWorkingFolder) {
    fs::current_path(top / "work");
    EXPECT_EQ(std::string(programPath("../bin/quatview")), at("bin/quatview"));
    EXPECT_EQ(std::string(programPath("./link")), at("bin/quatview")) << "links are followed";
}

TEST_F(WithoutProc, AbsoluteArgv0StaysAsItIs) {
    EXPECT_EQ(std::string(programPath(at("other/quatview").c_str())), at("other/quatview"));
}

TEST_F(WithoutProc, BareNameIsTheFirstExecutableMatchOnPath) {
    fs::current_path(top / "work");
    // Missing folders, a folder by that name and a file that cannot run are passed over.
    const std::string path =
        at("missing") + ":" + at("folder") + ":" + at("plain") + ":" + at("other") + ":" + at("bin");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(std::string(programPath("quatview")), at("other/quatview"));
}

TEST_F(WithoutProc, EmptyPathEntryMeansTheWorkingFolder) {
    fs::current_path(top / "bin");
    const std::string path = at("plain") + "::" + at("other");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(std::string(programPath("quatview")), at("bin/quatview"));
}

TEST_F(WithoutProc, Argv0AsGivenWhenNothingFindsIt) {
    fs::current_path(top / "work");
    setenv("PATH", at("plain").c_str(), 1);
    EXPECT_STREQ(programPath("quatview"), "quatview") << "not on PATH";
    EXPECT_STREQ(programPath("./nowhere"), "./nowhere") << "no such file";
    unsetenv("PATH");
    EXPECT_STREQ(programPath("quatview"), "quatview") << "no PATH at all";
}

}  // namespace
