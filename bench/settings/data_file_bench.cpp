// SPDX-License-Identifier: MIT
// The time the window is busy reading dann.txt, for files that never give their three numbers
// soon: huge sparse files and 64 MiB of separators. Files live in a temporary folder (about
// 130 MB of disk while the benchmark runs) and are removed at the end.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/data_file.h"

namespace {

namespace fs = std::filesystem;

// dann.txt in a folder of its own: `fill` bytes of `byte` written out (or a hole when byte is
// NUL and sparse), then the three numbers.
fs::path MakeDataFolder(const fs::path& root, const std::string& name, off_t fill, char byte,
                        bool sparse) {
    const fs::path folder = root / name;
    fs::create_directory(folder);
    const int fd =
        ::open((folder / galton::kDataFileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (sparse) {
        (void)!::ftruncate(fd, fill);
    } else {
        const std::vector<char> block(1 << 20, byte);
        for (off_t done = 0; done < fill; done += static_cast<off_t>(block.size())) {
            (void)!::write(fd, block.data(), block.size());
        }
    }
    const std::string numbers = "\n100\n6\n2\n";
    (void)!::pwrite(fd, numbers.data(), numbers.size(), fill);
    ::close(fd);
    return folder;
}

void BM_Read(benchmark::State& state, const fs::path& folder) {
    galton::DataFileRead read;
    for (auto _ : state) {
        read = galton::ReadDataFile(folder);
        benchmark::DoNotOptimize(read);
    }
    state.counters["failed"] = read.failed ? 1 : 0;
    state.counters["stored"] = read.stored;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "galton-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path root = pattern;
    constexpr off_t kMiB = off_t{1} << 20;
    constexpr off_t kBound = static_cast<off_t>(galton::kDataFileReadLimit);
    const struct {
        const char* name;
        off_t fill;
        char byte;
        bool sparse;
    } files[] = {
        {"sparse_20GiB", off_t{20} << 30, '\0', true},
        {"sparse_1TiB", off_t{1} << 40, '\0', true},
        {"nuls_64MiB", 64 * kMiB, '\0', false},
        {"spaces_64MiB", 64 * kMiB, ' ', false},
        {"spaces_just_under_the_bound", kBound - 16, ' ', false},
    };
    for (const auto& f : files) {
        const fs::path folder = MakeDataFolder(root, f.name, f.fill, f.byte, f.sparse);
        benchmark::RegisterBenchmark(f.name, BM_Read, folder)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
