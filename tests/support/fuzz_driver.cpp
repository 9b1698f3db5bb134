// Stands in for libFuzzer in the ordinary tests: feeds a fuzz target each file of a folder, and then the same damaged
// copies of it on every run. It guards against regressions; `./run fuzz` is what searches.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "sys/integers.h"

using namespace quillmark::qmkit;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size);

namespace {

constexpr int copies_per_seed = 200;

/// Changes a few bytes, often to the values at which counts and sizes overflow, and sometimes cuts off the end.
std::vector<u8> damaged(std::vector<u8> bytes, std::minstd_rand& random) {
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
    if (argc != 2) return 2;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<u8> seed(std::istreambuf_iterator<char>(file), {});
        if (seed.empty()) return 1;
        std::minstd_rand random;
        for (int copy = 0; copy <= copies_per_seed; ++copy) {
            const std::vector<u8> input = copy == 0 ? seed : damaged(seed, random);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
}
