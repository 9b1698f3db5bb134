// What arrives of OpenEXR files that a renderer of passes does not write: several parts, deep samples, 32-bit
// integers, and a data window that lies inside a larger display window. The library writes the files itself.

#include <ImfChannelList.h>
#include <ImfDeepFrameBuffer.h>
#include <ImfDeepScanLineOutputPart.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfMultiPartOutputFile.h>
#include <ImfOutputPart.h>
#include <ImfPartType.h>
#include <ImfStdIO.h>

#include <bit>
#include <cmath>

#include "tests/plugins/gbuffer_import/fixture.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;
using testing::ElementsAre;

/// A channel of integers or floats that holds one value all over.
struct flat_channel_t {
    const char* name;
    Imf::PixelType type;
    double value;
};

/// One part of a file.
struct part_t {
    const char* name;
    std::vector<flat_channel_t> channels;
    Imath::Box2i data_window{{0, 0}, {2, 1}};
    Imath::Box2i display_window = data_window;
};

Imf::Header header_of(const part_t& part, const std::string& type) {
    Imf::Header header(part.display_window, part.data_window);
    header.setName(part.name);
    header.setType(type);
    for (const flat_channel_t& channel : part.channels) header.channels().insert(channel.name, channel.type);
    return header;
}

void write_flat(Imf::MultiPartOutputFile& file, int index, const part_t& part) {
    const Imath::V2i size = part.data_window.size() + Imath::V2i(1);
    std::vector<std::vector<u32>> planes;
    Imf::FrameBuffer frame;
    for (const flat_channel_t& channel : part.channels) {
        const u32 bits = channel.type == Imf::UINT ? static_cast<u32>(channel.value)
                                                   : std::bit_cast<u32>(static_cast<float>(channel.value));
        auto& plane = planes.emplace_back(static_cast<size_t>(size.x * size.y), bits);
        frame.insert(channel.name, Imf::Slice::Make(channel.type, plane.data(), part.data_window));
    }
    Imf::OutputPart out(file, index);
    out.setFrameBuffer(frame);
    out.writePixels(size.y);
}

/// A file of flat parts, in the order given.
sys::wstring_c write_exr(const test::temp_dir_c& folder, const std::vector<part_t>& parts) {
    std::vector<Imf::Header> headers;
    for (const part_t& part : parts) headers.push_back(header_of(part, Imf::SCANLINEIMAGE));
    Imf::StdOSStream out;
    {
        Imf::MultiPartOutputFile file(out, headers.data(), static_cast<int>(headers.size()));
        for (size_t i = 0; i < parts.size(); ++i) write_flat(file, static_cast<int>(i), parts[i]);
    }
    return folder.write(L"other.exr", out.str());
}

/// A deep file of one float channel, with one sample in each pixel.
sys::wstring_c write_deep_exr(const test::temp_dir_c& folder) {
    const part_t part{"deep", {{"Z", Imf::FLOAT, 5}}};
    Imf::Header header = header_of(part, Imf::DEEPSCANLINE);
    header.compression() = Imf::ZIPS_COMPRESSION;
    const Imath::V2i size = part.data_window.size() + Imath::V2i(1);
    const auto pixels = static_cast<size_t>(size.x * size.y);
    std::vector<u32> counts(pixels, 1);
    std::vector<float> depths(pixels, 5);
    std::vector<float*> samples(pixels);
    for (size_t i = 0; i < pixels; ++i) samples[i] = &depths[i];

    Imf::DeepFrameBuffer frame;
    frame.insertSampleCountSlice(Imf::Slice(Imf::UINT, reinterpret_cast<char*>(counts.data()), sizeof(u32),
                                            sizeof(u32) * static_cast<size_t>(size.x)));
    frame.insert("Z", Imf::DeepSlice(Imf::FLOAT, reinterpret_cast<char*>(samples.data()), sizeof(float*),
                                     sizeof(float*) * static_cast<size_t>(size.x), sizeof(float)));
    Imf::StdOSStream out;
    {
        Imf::MultiPartOutputFile file(out, &header, 1);
        Imf::DeepScanLineOutputPart deep(file, 0);
        deep.setFrameBuffer(frame);
        deep.writePixels(size.y);
    }
    return folder.write(L"deep.exr", out.str());
}

TEST(ImportOtherExr, OfSeveralPartsOnlyTheFirstArrives) {
    const test::temp_dir_c folder;
    const part_t right{"rgba_right", {{"R", Imf::FLOAT, 0.5}, {"G", Imf::FLOAT, 1}}};
    const part_t left{"rgba_left", {{"R", Imf::FLOAT, 0.25}, {"depth", Imf::FLOAT, 7}}};
    EXPECT_THAT(layers_of(write_exr(folder, {right, left})),
                ElementsAre(flat_layer_t{L"main [R,G] linear", true, {0.5, 1, 0, 1}}));
    EXPECT_THAT(layers_of(write_exr(folder, {left, right})),
                ElementsAre(flat_layer_t{L"main [R] linear", true, {0.25, 0, 0, 1}},
                            flat_layer_t{L"depth [] gamma", false, {7, 7, 7, 1}}));
}

TEST(ImportOtherExr, DeepSamplesAreRefusedAsUnreadable) {
    const test::temp_dir_c folder;
    EXPECT_EQ(opening_t(write_deep_exr(folder))->run(), result_t::cannot_read);
}

TEST(ImportOtherExr, IntegersKeepTheirLowSixteenBits) {
    const test::temp_dir_c folder;
    const auto path = write_exr(folder, {{"ids", {{"object", Imf::UINT, 70'000}, {"material", Imf::UINT, 65'536}}}});
    // A 16-bit document holds 0 to 32768; 70,000 less 65,536 is 4,464.
    const float low_bits = std::floor(4464 / 65535.0f * 32768) / 32768;
    EXPECT_THAT(layers_of(path), ElementsAre(flat_layer_t{L"material []", false, {0, 0, 0, 1}},
                                             flat_layer_t{L"object []", false, {low_bits, low_bits, low_bits, 1}}));
}

TEST(ImportOtherExr, LayersHaveTheSizeOfTheDataWindow) {
    const test::temp_dir_c folder;
    part_t part{"offset", {{"R", Imf::FLOAT, 1}, {"G", Imf::FLOAT, 1}, {"B", Imf::FLOAT, 1}}};
    part.display_window = {{0, 0}, {500, 400}};
    part.data_window = {{50, 60}, {449, 359}};
    opening_t opening(write_exr(folder, {part}));
    ASSERT_EQ(opening->run(), result_t::ok);
    ASSERT_EQ(opening->layers().size(), 2u);
    for (const host::layer_t& layer : opening->layers())
        EXPECT_EQ(layer.picture.bounds(), (ps::rect32_t{0, 0, 300, 400})) << layer.name;
    EXPECT_THAT(pixel(opening->layers()[1].picture, 399, 299), ElementsAre(1, 1, 1, 1));
}

}  // namespace
}  // namespace quillmark::Vph
