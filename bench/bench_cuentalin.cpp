#include "linecount/cuentalin.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A temporary text file of about the given size, removed when the program ends.
class TextFile {
public:
    TextFile(std::size_t bytes, std::size_t lineLength) {
        std::string pattern = (fs::temp_directory_path() / "bench-cuentalin-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            std::perror("mkstemp");
            std::exit(1);
        }
        ::close(fd);
        path_ = pattern;
        std::string line(lineLength - 2, 'x');
        line += "\r\n";
        std::ofstream out(path_, std::ios::binary);
        for (std::size_t written = 0; written < bytes; written += line.size()) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
        size_ = static_cast<std::int64_t>(fs::file_size(path_));
    }
    ~TextFile() {
        std::error_code ignored; // a temporary file left behind is harmless
        fs::remove(path_, ignored);
    }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    const fs::path& path() const { return path_; }
    std::int64_t size() const { return size_; }

private:
    fs::path path_;
    std::int64_t size_ = 0;
};

constexpr std::size_t kFileBytes = 64u << 20;
constexpr std::size_t kShortLine = 40;
constexpr std::size_t kLongLine = 4000;

// The files by line length: short lines (a line end every 40 bytes), long lines, and the whole
// file as one line.
const TextFile& fileOfLines(std::size_t lineLength) {
    if (lineLength == kShortLine) {
        static const TextFile shortLines(kFileBytes, kShortLine);
        return shortLines;
    }
    if (lineLength == kLongLine) {
        static const TextFile longLines(kFileBytes, kLongLine);
        return longLines;
    }
    static const TextFile oneLine(kFileBytes, kFileBytes);
    return oneLine;
}

void countLines(benchmark::State& state) {
    const TextFile& file = fileOfLines(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cuentalin(file.path().c_str()));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

// The floor: opening the same file and reading it through in the same block size, counting nothing.
void readOnly(benchmark::State& state) {
    const TextFile& file = fileOfLines(static_cast<std::size_t>(state.range(0)));
    const auto block = std::make_unique<char[]>(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(file.path().c_str(), O_RDONLY);
        while (::read(fd, block.get(), 64 * 1024) > 0) {
            benchmark::ClobberMemory();
        }
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

// The argument is the line length in bytes.
BENCHMARK(countLines)->Arg(kShortLine)->Arg(kLongLine)->Arg(kFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(readOnly)->Arg(kShortLine)->Arg(kLongLine)->Arg(kFileBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
