// Stands in for libFuzzer in the ordinary tests: feeds a fuzz target each file of a folder, and then the same damaged
// copies of it on every run. It guards against regressions; `./run fuzz` is what searches.
//
// Usage: fuzz_driver SEEDS LENGTH, where no input is longer than LENGTH bytes, as with libFuzzer's -max_len.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "sys/integers.h"

using namespace quillmark::qmkit;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size);

namespace {

constexpr int copies_per_seed = 200;

/// Repeats a piece of the bytes until they are up to `max_length` long: more rows, chunks, scans or elements of
/// the kinds that the seed already has.
void lengthen(std::vector<u8>& bytes, size_t max_length, std::minstd_rand& random) {
    const size_t length = bytes.size() + 1 + random() % (max_length - bytes.size());
    const size_t first = random() % bytes.size();
    const size_t end = first + 1 + random() % (bytes.size() - first);
    std::vector<u8> longer(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    for (size_t i = 0; longer.size() + (bytes.size() - end) < length; ++i)
        longer.push_back(bytes[first + i % (end - first)]);
    longer.insert(longer.end(), bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());
    bytes = std::move(longer);
}

/// Changes a few bytes, often to the values at which counts and sizes overflow, sometimes makes the data longer and
/// sometimes cuts off the end.
std::vector<u8> damaged(std::vector<u8> bytes, size_t max_length, std::minstd_rand& random) {
    if (random() % 4 == 0 && bytes.size() < max_length) lengthen(bytes, max_length, random);
    constexpr auto extremes = std::to_array<u8>({0x00, 0x01, 0x7F, 0x80, 0xFF});
    for (size_t changes = 1 + random() % 3; changes > 0; --changes) {
        u8& byte = bytes[random() % bytes.size()];
        byte = random() % 2 ? extremes[random() % extremes.size()] : static_cast<u8>(random());
    }
    // A new block, so that ASan notices a read past the new end.
    if (random() % 8 == 0) return {bytes.begin(), bytes.begin() + random() % bytes.size()};
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const size_t max_length = std::strtoull(argv[2], nullptr, 10);
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<u8> seed(std::istreambuf_iterator<char>(file), {});
        if (seed.empty() || seed.size() > max_length) return 1;
        std::minstd_rand random;
        size_t longest = 0;
        for (int copy = 0; copy <= copies_per_seed; ++copy) {
            const std::vector<u8> input = copy == 0 ? seed : damaged(seed, max_length, random);
            longest = std::max(longest, input.size());
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
        std::fprintf(stderr, "  up to %zu bytes\n", longest);
    }
}
