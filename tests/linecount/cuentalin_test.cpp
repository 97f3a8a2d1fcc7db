/*
 * Tests the exported C function cuentalin, loaded at run time from the library named by
 * CUENTALIN_LIBRARY. It takes a path and returns the file's line count, or -1 when the file cannot
 * be read. Each test gets a fresh folder from mkdtemp, writes bytes into it and calls the function
 * through count. The cases fix what counts as a line, check that counts hold across read blocks
 * and dense line feeds, list the paths that fail, and check that memory stays flat for one very
 * long line.
 */
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using CountFunction = int32_t (*)(const char*);

// Loads the library once and finds the function by its exported name.
class CuentalinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // With RTLD_NOW every symbol is resolved at load time, so a library with unresolved
        // symbols fails here, once for the suite.
        library_ = dlopen(CUENTALIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        cuentalin_ = reinterpret_cast<CountFunction>(dlsym(library_, "cuentalin"));
        ASSERT_NE(cuentalin_, nullptr) << dlerror();
    }
    static void TearDownTestSuite() {
        if (library_ != nullptr) {
            dlclose(library_);
            library_ = nullptr;
        }
    }

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cuentalin-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored; // a leftover temporary folder is no test failure
        // The owner's rights are restored on the folder before removal, whatever a test changed,
        // so that it can be emptied.
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }

    fs::path write(const std::string& name, std::string_view bytes) const {
        const fs::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The path is passed as its native narrow string, which stays valid until the call returns.
    int32_t count(const fs::path& path) const { return cuentalin_(path.c_str()); }

    static void* library_;
    static CountFunction cuentalin_;
    fs::path folder_;
};

void* CuentalinTest::library_ = nullptr;
CountFunction CuentalinTest::cuentalin_ = nullptr;

struct ContentCase {
    const char* name;
    std::string_view bytes;
    int32_t lines;
};

TEST_F(CuentalinTest, CountsLinesAsTheLineReaderDoes) {
    using namespace std::string_view_literals;
    // A line ends at LF, with an optional CR before it. A last line with no line end still counts.
    // "abc\n\n" gives 2 and three CRLFs give 3. A CR not followed by LF, and any bytes after the
    // final LF, even a blank or NUL, make one more line.
    const ContentCase cases[] = {
        {"empty", ""sv, 0},
        {"one line without line end", "abc"sv, 1},
        {"two lines, the second without line end", "abc\ndef"sv, 2},
        {"two lines ending with line feeds", "abc\ndef\n"sv, 2},
        {"a single line feed", "\n"sv, 1},
        {"one line and two line feeds", "abc\n\n"sv, 2},
        {"carriage return and line feed", "abc\r\ndef\r\n"sv, 2},
        {"carriage return and line feed, last without", "abc\r\ndef"sv, 2},
        {"only line ends", "\r\n\r\n\r\n"sv, 3},
        {"a lone carriage return is text", "abc\n\r"sv, 2},
        {"blank after the last line feed is text", "abc\n "sv, 2},
        {"nul bytes are text", std::string_view("a\0b\n\0", 5), 2},
    };
    for (const ContentCase& c : cases) {
        EXPECT_EQ(count(write("case.txt", c.bytes)), c.lines) << c.name;
    }
}

// The sizes sit one below, at and one above 4 KiB and 64 KiB, plus 128 KiB. With LF last the count
// is 2. With no final line end it is still 2, since the tail counts. With CRLF last it is 2 again,
// because the CR adds no line.
TEST_F(CuentalinTest, LinesAcrossReadBlocks) {
    // Line feeds and line ends falling on and beside the usual block sizes.
    for (const std::size_t size : {4095u, 4096u, 4097u, 65535u, 65536u, 65537u, 131072u}) {
        std::string bytes(size, 'x');
        bytes[size - 1] = '\n';
        bytes[size / 2] = '\n';
        EXPECT_EQ(count(write("blocks.txt", bytes)), 2) << size;
        bytes[size - 1] = 'x';
        EXPECT_EQ(count(write("blocks.txt", bytes)), 2) << size;
        bytes[size - 2] = '\r';
        bytes[size - 1] = '\n';
        EXPECT_EQ(count(write("blocks.txt", bytes)), 2) << size;
    }
}

TEST_F(CuentalinTest, EveryLineFeedCountsWhereverItStands) {
    // Line feeds dense and sparse, at every offset of a block's 16-byte steps and past the 255
    // steps after which the per-byte tallies are added up.
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t every; // a line feed every so many bytes
        std::size_t offset;
    };
    std::vector<Case> cases;
    for (std::size_t offset = 0; offset < 17; ++offset) {
        // The size is 16 * 255 * 3 bytes plus the offset, all line feeds. Offset 5 gives 12245
        // bytes and so 12245 lines.
        cases.push_back({"only line feeds", 16 * 255 * 3 + offset, 1, 0});
        cases.push_back({"a line feed every 17 bytes", 70000, 17, offset});
    }
    cases.push_back({"a line feed every 2 bytes across blocks", 3 * 65536 + 5, 2, 1});
    cases.push_back({"a line feed every 4096 bytes", 1 << 20, 4096, 4095});
    for (const Case& c : cases) {
        std::string bytes(c.size, 'x');
        std::size_t lineFeeds = 0;
        for (std::size_t i = c.offset; i < c.size; i += c.every) {
            bytes[i] = '\n';
            ++lineFeeds;
        }
        // The expected count is the number of LFs plus one when the last byte is not LF. For
        // example, 70000 bytes with an LF every 17 bytes from offset 0 have LFs at 0 through
        // 69989. That makes 4118 LFs plus the tail line, 4119.
        const std::size_t expected = lineFeeds + (bytes.back() != '\n' ? 1 : 0);
        EXPECT_EQ(count(write("dense.txt", bytes)), static_cast<int32_t>(expected))
            << c.name << ", " << c.size << " bytes, first at " << c.offset;
    }
}

TEST_F(CuentalinTest, WhatCannotBeReadGivesMinusOne) {
    // A missing file, a folder, null, the empty path and the endless /dev/zero must each give -1.
    EXPECT_EQ(count(folder_ / "missing.txt"), -1);
    EXPECT_EQ(count(folder_), -1);
    EXPECT_EQ(cuentalin_(nullptr), -1);
    EXPECT_EQ(cuentalin_(""), -1);
    EXPECT_EQ(count(fs::path("/dev/zero")), -1);
    const fs::path pipe = folder_ / "pipe";
    // With no writer, an ordinary open of a FIFO for reading would block, yet the count must
    // return -1 at once.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(count(pipe), -1); // and returns at once, with no writer on the other end
}

TEST_F(CuentalinTest, UnreadableFileGivesMinusOne) {
    const fs::path path = write("locked.txt", "abc\n");
    fs::permissions(path, fs::perms::none);
    // A process that is not the superuser is refused by the missing permissions, so the direct
    // call is enough.
    if (geteuid() != 0) {
        EXPECT_EQ(count(path), -1);
        return;
    }
    // The superuser reads every file: ask from a child that has become an ordinary user. The
    // folder lets it in, and a readable neighbour shows that the file itself is what is refused.
    const fs::path readable = write("open.txt", "abc\n");
    fs::permissions(readable, fs::perms::others_read, fs::perm_options::add);
    fs::permissions(folder_, fs::perms::others_exec, fs::perm_options::add);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed before the user, because after setuid to an ordinary id the process
        // can no longer change its group.
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            // _exit ends the forked copy without running the parent's test teardown. The exit code
            // alone carries the result back to the parent.
            _exit(2);
        }
        if (count(readable) != 1) {
            _exit(3);
        }
        _exit(count(path) == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the file was counted, 2: could not become another user, 3: the folder was not entered";
}

TEST_F(CuentalinTest, OneHugeLineInSmallMemory) {
    constexpr std::size_t kChunk = 1 << 20;
    // The file has no line feed anywhere, so all of it is one line.
    constexpr int kChunks = 48; // 48 MiB in one line
    const fs::path path = folder_ / "huge.txt";
    {
        const std::string chunk(kChunk, 'x');
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < kChunks; ++i) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        }
    }
    // The peak resident size is read before and after the two counts, so the difference is how
    // much they raised the peak.
    rusage before{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &before), 0);
    EXPECT_EQ(count(path), 1);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        // One LF is appended. The count stays 1, because the line now ends with its line feed and
        // nothing follows.
        out.put('\n');
    }
    EXPECT_EQ(count(path), 1);
    rusage after{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
    // Peak resident memory (kilobytes) must not grow with the line: far below the file's 48 MiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024);
}

} // namespace
