// Reads a large object file through the keyed stream, beside the C library reading the same bytes as they are.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sys/io/file.h"
#include "sys/io/marshal.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

namespace {

/// A G-buffer of 4096 x 4096 floats in 16 channels.
constexpr size_t plane_size = size_t{64} << 20;
constexpr int planes = 16;

void check(bool ok) {
    if (ok) return;
    std::fputs("stream_bench: a file operation failed\n", stderr);
    std::exit(1);
}

void report(const char* name, auto transfer) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        transfer();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%-12s %6.0f MB/s\n", name, planes * plane_size / best / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return std::fputs("usage: stream_bench SCRATCH_FILE\n", stderr), 2;
    const wstring_c path = widen(argv[1]);
    std::vector<u8> plane(plane_size, 1);

    report("keyed write", [&] {
        marshal_c out;
        check(out.open_write_file(marshal_c::mode_t::write_keyed, path));
        for (int i = 0; i < planes; ++i) check(out.write(plane));
        check(out.close());
    });
    report("keyed read", [&] {
        marshal_c in;
        u32 version = 0;
        check(in.open_read_file(nullptr, marshal_c::mode_t::read_keyed, path, version));
        for (int i = 0; i < planes; ++i) check(in.read(plane));
    });
    report("fread", [&] {
        file_handle_c file = file_open(path, L"rb");
        for (int i = 0; i < planes; ++i) check(file.read(plane));
    });
    return std::remove(argv[1]);
}
