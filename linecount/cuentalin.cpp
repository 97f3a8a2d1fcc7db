#include "linecount/cuentalin.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The line feeds of a block, counted sixteen bytes at a time: one search call per line would cost
// more than reading the file when the lines are short.
std::int64_t countLineFeeds(const char* bytes, std::size_t size) {
    std::int64_t total = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (size - i >= 16) {
        // Each byte lane counts up to 255 matches; the lanes are added up before they can wrap.
        const std::size_t vectors = std::min<std::size_t>((size - i) / 16, 255);
        __m128i lanes = _mm_setzero_si128();
        for (std::size_t v = 0; v < vectors; ++v, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        total += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; i < size; ++i) {
        total += bytes[i] == '\n' ? 1 : 0;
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
