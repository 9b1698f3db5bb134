// Reading and importing a G-buffer of 3840 x 2160 pixels and 40 half channels, beside OpenEXR's own
// single-threaded read.
// Usage: exr_bench write-zip|write-none|library|gbuffer|import|import-kept FILE

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>
#include <ImfThreading.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/format_session.h"
#include "host/win32/module.h"
#include "sys/img/gbuffer.h"

using namespace quillmark::qmkit;

namespace {

constexpr int width = 3840, height = 2160, channel_count = 40;
constexpr size_t sample_count = size_t{width} * height;

/// Every channel is the same gradient under a little noise.
void write_file(const char* path, Imf::Compression compression) {
    std::vector<half> plane(sample_count);
    std::minstd_rand random;
    for (size_t i = 0; i < sample_count; ++i)
        plane[i] = 0.001f * static_cast<float>(i % width + i / width + random() % 32);

    Imf::Header header(width, height);
    header.compression() = compression;
    Imf::FrameBuffer frame;
    for (int i = 0; i < channel_count; ++i) {
        const std::string name = "pass" + std::to_string(i / 4) + '.' + "RGBA"[i % 4];
        header.channels().insert(name, Imf::Channel(Imf::HALF));
        frame.insert(name, Imf::Slice::Make(Imf::HALF, plane.data(), header.dataWindow()));
    }
    Imf::setGlobalThreadCount(8);
    Imf::OutputFile file(path, header);
    file.setFrameBuffer(frame);
    file.writePixels(height);
}

bool read_with_library(const char* path) {
    Imf::InputFile file(path, 0);
    const Imf::Header& header = file.header();
    std::vector<std::unique_ptr<u16[]>> planes;
    Imf::FrameBuffer frame;
    for (auto channel = header.channels().begin(); channel != header.channels().end(); ++channel) {
        planes.push_back(std::make_unique_for_overwrite<u16[]>(sample_count));
        frame.insert(channel.name(), Imf::Slice::Make(Imf::HALF, planes.back().get(), header.dataWindow()));
    }
    file.setFrameBuffer(frame);
    file.readPixels(0, height - 1);
    return planes.size() == channel_count;
}

bool read_gbuffer(const char* path) {
    sys::gbuffer_c buffer;
    return buffer.read_exr(sys::widen(path)) && buffer.channel_count() == channel_count;
}

/// Copies each layer over the one before, which leaves out what a host spends on memory for the document.
ps::result_t run_without_keeping(host::format_session_c& session) {
    static const ps::format_record_t* record;
    static std::vector<std::byte> copy(sample_count * 4 * sizeof(float));
    record = &session.record;
    session.record.advance_state = [] {
        std::memcpy(copy.data(), record->data, copy.size());
        return ps::result_t::ok;
    };

    using enum ps::format_selector_t;
    ps::result_t result = session.call(read_prepare);
    if (result == ps::result_t::ok) result = session.call(read_start);
    for (i32 index = 0, count = record->layer_data; index < count && result == ps::result_t::ok; ++index) {
        session.record.layer_data = index;
        result = session.call(read_layer_continue);
    }
    return result == ps::result_t::ok ? session.call(read_finish) : result;
}

/// Every selector and every layer.
bool import(const host::module_c& importer, const char* path, bool host_keeps_layers) {
    host::registry_t registry;
    registry[importer.pipl().unique_string()] = {{attr::import_show_dialog, false}};
    host::format_session_c session(importer.entry(), registry, sys::widen(path));
    return (host_keeps_layers ? session.run() : run_without_keeping(session)) == ps::result_t::ok;
}

bool time(auto work) {
    const auto start = std::chrono::steady_clock::now();
    const bool done = work();
    std::printf("%.3f", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string_view mode = argv[1];
    if (mode.starts_with("write")) {
        write_file(argv[2], mode == "write-zip" ? Imf::ZIP_COMPRESSION : Imf::NO_COMPRESSION);
        return 0;
    }
    if (!mode.starts_with("import"))
        return !time([&] { return mode == "library" ? read_with_library(argv[2]) : read_gbuffer(argv[2]); });
    const auto importer =
        host::module_c::load(host::module_c::beside_program(std::wstring(L"../") + host::importer_file));
    return !(importer && time([&] { return import(*importer, argv[2], mode == "import-kept"); }));
}
