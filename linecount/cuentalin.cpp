#include "linecount/cuentalin.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_); // read-only descriptor: a failing close loses nothing
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// memchr is the C library's vectorised search: it finds sparse and dense line feeds alike fast.
std::int64_t countLineFeeds(const char* bytes, std::size_t size) {
    std::int64_t total = 0;
    const char* const end = bytes + size;
    while (const void* found = std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes))) {
        ++total;
        bytes = static_cast<const char*>(found) + 1;
    }
    return total;
}

int32_t countLines(int fd) {
    const auto block = std::make_unique<char[]>(kBlockSize);
    std::int64_t lineFeeds = 0;
    bool textAfterLastLineFeed = false;
    for (;;) {
        const ssize_t got = ::read(fd, block.get(), kBlockSize);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1; // a count of part of the file would pass for the whole
        }
        if (got == 0) {
            break;
        }
        const auto size = static_cast<std::size_t>(got);
        lineFeeds += countLineFeeds(block.get(), size);
        textAfterLastLineFeed = block[size - 1] != '\n';
        if (lineFeeds > std::numeric_limits<int32_t>::max()) {
            return -1; // more lines than the result can hold
        }
    }
    const std::int64_t lines = lineFeeds + (textAfterLastLineFeed ? 1 : 0);
    return lines > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(lines);
}

} // namespace

extern "C" int32_t cuentalin(const char* path) {
    if (path == nullptr) {
        return -1;
    }
    // Without O_NONBLOCK opening a named pipe would wait for a writer; regular files ignore it.
    const FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return -1;
    }
    struct stat info {};
    // Only regular files: a folder cannot be read as text and a device may never end.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    try {
        return countLines(file.get());
    } catch (const std::bad_alloc&) {
        return -1; // no memory for the read block: nothing may cross the C boundary
    }
}
