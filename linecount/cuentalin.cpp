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

#if defined(__SSE2__)
// The line feeds among 64 * rounds bytes, rounds at most 255: each byte lane of a tally counts at
// most one match a round, so none can wrap before the lanes are added up.
std::int64_t countRounds(const char* bytes, std::size_t rounds) {
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto matches = [&](std::size_t offset) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset)), lineFeed);
    };
    __m128i tallies[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    for (std::size_t r = 0; r < rounds; ++r, bytes += 64) {
        tallies[0] = _mm_sub_epi8(tallies[0], matches(0));
        tallies[1] = _mm_sub_epi8(tallies[1], matches(16));
        tallies[2] = _mm_sub_epi8(tallies[2], matches(32));
        tallies[3] = _mm_sub_epi8(tallies[3], matches(48));
    }
    std::int64_t total = 0;
    for (const __m128i& tally : tallies) {
        const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
        total += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
    return total;
}
#endif

// The line feeds of a block, counted 64 bytes at a time: one search call per line would cost
// more than reading the file when the lines are short.
std::int64_t countLineFeeds(const char* bytes, std::size_t size) {
    std::int64_t total = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    while (size - i >= 64) {
        const std::size_t rounds = std::min<std::size_t>((size - i) / 64, 255);
        total += countRounds(bytes + i, rounds);
        i += rounds * 64;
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
