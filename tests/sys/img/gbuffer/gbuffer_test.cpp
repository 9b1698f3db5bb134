#include "sys/img/gbuffer.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfStdIO.h>
#include <gmock/gmock.h>

#include <cmath>

#include "sys/trace.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/img/pixels.h"

namespace quillmark::qmkit::sys {
namespace {

using enum pixel_format;
using gbuffer::no_channel;
using gbuffer::sample_type;
using test::bytes_t;
using test::components_of;
using test::image_of;
using testing::ElementsAre;

std::vector<std::wstring> names_of(const gbuffer_c& buffer) {
    std::vector<std::wstring> names;
    for (const auto& channel : buffer.channels()) names.emplace_back(channel.name);
    return names;
}

template <class To, class From>
std::vector<To> stored_as(sample_type stored, sample_type source, const std::vector<From>& samples) {
    const int count = static_cast<int>(samples.size());
    gbuffer_c buffer;
    if (!buffer.add_channel(L"a", {0, 0, count, 1}, image_of(gbuffer::plane_format(source), count, samples).bytes(),
                            source, stored))
        return {};
    return components_of<To>(buffer.channels()[0].plane);
}

/// Two half channels of 4 x 2 samples.
bytes_t stream_form() {
    bytes_t bytes = bytes_t().add({256}, 4).zeros(64).add({2, 4, 2, 2}, 4);
    bytes.add({6}, 4).text("main.R", 2).add({0x3C00, 2, 3, 4, 5, 6, 7, 8}, 2);
    return bytes.add({7}, 4).text("depth.A", 2).add({9, 10, 11, 12, 13, 14, 15, 0xC000}, 2);
}

bool unmarshal(gbuffer_c& buffer, std::span<const u8> bytes) {
    vfile_c file(L"block", bytes);
    marshal_c in;
    in.open_read(file);
    trace::null_c progress;
    marshal_c::ctx_t ctx{&in};
    return buffer.unmarshal(progress, ctx);
}

/// One column of integers that starts at (-2, -2), as the library writes it.
std::string integer_exr(const std::vector<u32>& column, bool with_float_channel, int sampling = 1) {
    const Imath::Box2i window({-2, -2}, {-3 + sampling, static_cast<int>(column.size()) * sampling - 3});
    Imf::Header header(window, window);
    header.channels().insert("caf\xE9", Imf::Channel(Imf::UINT, sampling, sampling));
    if (with_float_channel) header.channels().insert("Z", Imf::Channel(Imf::FLOAT));
    Imf::FrameBuffer frame;
    frame.insert("caf\xE9", Imf::Slice::Make(Imf::UINT, column.data(), window, 4, 4, sampling, sampling));
    Imf::StdOSStream out;
    {
        Imf::OutputFile file(out, header);
        file.setFrameBuffer(frame);
        file.writePixels(window.size().y + 1);
    }
    return out.str();
}

TEST(GBuffer, ConvertsSamplesAsItAddsThem) {
    using enum sample_type;
    EXPECT_THAT((stored_as<u16, float>(uint16, real32, {0.5f, 2, -0.5f, NAN})), ElementsAre(32767, 65535, 0, 0));
    EXPECT_THAT((stored_as<u16, u16>(uint16, half, {0x7BFF, 0x3400})), ElementsAre(65535, 16383));
    EXPECT_THAT((stored_as<u16, u16>(half, uint16, {65535, 0})), ElementsAre(0x3C00, 0));
    EXPECT_THAT((stored_as<float, u16>(real32, uint16, {65535, 32768})), ElementsAre(1, 0.500007629f));
}

TEST(GBuffer, AddsARectangleAndRefusesOtherSizesAndTypes) {
    const img_c source = image_of<float>(r32f, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    constexpr auto real32 = sample_type::real32;
    gbuffer_c buffer;
    EXPECT_FALSE(buffer.add_channel(L"short", {0, 0, 3, 4}, source.bytes(), real32, real32));
    EXPECT_FALSE(buffer.add_channel(L"untyped", {0, 0, 3, 3}, source.bytes(), real32, sample_type{4}));
    ASSERT_TRUE(buffer.add_channel(L"corner", {1, 1, 3, 3}, source.bytes(), real32, real32));
    EXPECT_THAT(components_of<float>(buffer.channels()[0].plane), ElementsAre(5, 6, 8, 9));

    EXPECT_FALSE(buffer.add_image(L"larger", source));
    EXPECT_FALSE(buffer.add_image(L"half", img_c(2, 2, r16f)));
    EXPECT_FALSE(buffer.add_image(L"bytes", img_c(2, 2, rgb8)));
    EXPECT_FALSE(buffer.add_image(L"beyond", img_c(2, 2, rgb32f), 3));
    EXPECT_EQ(buffer.channel_count(), 1u);
}

TEST(GBuffer, NamesImageChannelsAndFindsPasses) {
    gbuffer_c buffer;
    buffer.add_image(L"main", image_of<u16>(rgba16, 1, {1, 2, 65535, 4}));
    buffer.add_image(L"depth", img_c(1, 1, r16));
    buffer.add_image(L"sun", img_c(1, 1, rg16));
    EXPECT_THAT(names_of(buffer),
                ElementsAre(L"main.R", L"main.G", L"main.B", L"main.A", L"depth.A", L"sun.R", L"sun.A"));
    EXPECT_EQ(buffer.channel_name(2), L"B");
    EXPECT_EQ(buffer.channel_name(3), L"main.A");
    EXPECT_EQ(buffer.find_channel(L"MAIN.R"), no_channel);

    const gbuffer::accessor_c& view = buffer;
    const auto pass = [&](size_t index) {
        size_t r = 0, g = 0, b = 0;
        const bool complete = view.pass_channels(index, r, g, b);
        return std::tuple(complete, r, g, b);
    };
    EXPECT_EQ(view.pass_count(), 45);
    EXPECT_EQ(pass(0), std::tuple(true, 0u, 1u, 2u));
    EXPECT_EQ(pass(40), std::tuple(true, 4u, 4u, 4u));
    EXPECT_EQ(pass(26), std::tuple(false, 5u, no_channel, no_channel));
    EXPECT_FALSE(std::get<0>(pass(45)));
    EXPECT_EQ(view.sample(0, 0, 2), 1);
    EXPECT_TRUE(view.is_a(0) && view.is_a(0x8B4A1CC) && view.is_a(0x163B27B));
}

TEST(GBuffer, ReadsZeroOutsideItsPlanes) {
    gbuffer_c buffer;
    buffer.add_plane(L"a", image_of<u16>(r16f, 2, {0x3C00, 0x4000, 0x3800, 0xC000}));
    for (const size_t channel : {size_t{0}, size_t{1}, no_channel}) {
        for (int y = -1; y <= 2; ++y) {
            std::vector<float> row(3, 7), expected{0, 0, 0};
            if (channel == 0 && y == 0) expected = {1, 2, 0};
            if (channel == 0 && y == 1) expected = {0.5f, -2, 0};
            buffer.sample_row(y, channel, row);
            EXPECT_EQ(row, expected);
            for (int x = -1; x <= 2; ++x) EXPECT_EQ(buffer.sample(x, y, channel), x < 0 ? 0 : expected[x]);
        }
    }
}

TEST(GBufferStream, MatchesHandAssembledBytesBothWays) {
    ASSERT_EQ(stream_form().size(), 150u);
    gbuffer_c buffer;
    ASSERT_TRUE(unmarshal(buffer, stream_form()));
    EXPECT_THAT(names_of(buffer), ElementsAre(L"main.R", L"depth.A"));
    EXPECT_EQ(buffer.channel_name(0), L"R");
    EXPECT_EQ(buffer.sample(0, 0, 0), 1);
    EXPECT_EQ(buffer.sample(3, 1, 1), -2);

    vfile_c file;
    marshal_c out;
    out.open_write(file);
    trace::null_c progress;
    marshal_c::ctx_t ctx{&out};
    ASSERT_TRUE(buffer.marshal(progress, ctx) && out.close());
    EXPECT_EQ(file.data, stream_form());
}

TEST(GBufferStream, RefusesTruncationsAndFalseHeaders) {
    const bytes_t block = stream_form();
    std::vector<bytes_t> damaged{block.with(0, {1}), block.with(80, {0}), block.with(80, {4}),
                                 block.with(72, {0, 0, 0, 64, 0, 0, 0, 64}), block.with(75, {0x80})};
    for (size_t size = 0; size < block.size(); ++size) damaged.emplace_back(block).resize(size);
    for (const bytes_t& bytes : damaged) {
        gbuffer_c buffer;
        EXPECT_FALSE(unmarshal(buffer, bytes)) << testing::PrintToString(bytes);
    }
}

TEST(GBufferStream, AppendsOnlyPlanesOfTheSameSizeAndType) {
    gbuffer_c buffer;
    EXPECT_TRUE(unmarshal(buffer, bytes_t().add({256}, 4).zeros(80))) << "no channels";
    EXPECT_TRUE(unmarshal(buffer, stream_form()) && unmarshal(buffer, stream_form()));
    EXPECT_FALSE(unmarshal(buffer, stream_form().with(80, {1})));
    EXPECT_FALSE(unmarshal(buffer, stream_form().with(72, {2, 0, 0, 0, 4})));
    EXPECT_EQ(buffer.channel_count(), 4u);
}

TEST(GBufferExr, IntegersKeepTheirLowSixteenBits) {
    const test::temp_dir_c dir;
    gbuffer_c buffer;
    ASSERT_TRUE(buffer.read_exr(dir.write(L"a.exr", integer_exr({70000, 65535, 7}, false))));
    ASSERT_TRUE(buffer.write_exr(dir / L"b.exr") && buffer.read_exr(dir / L"b.exr"));
    EXPECT_THAT(names_of(buffer), ElementsAre(L"caf\xE9"));
    EXPECT_THAT(components_of<u16>(buffer.channels()[0].plane), ElementsAre(4464, 65535, 7));

    ASSERT_TRUE(buffer.read_exr(dir.write(L"a.exr", integer_exr({0x1FFFF, 13107}, true))));
    EXPECT_THAT(components_of<float>(buffer.channels()[1].plane), ElementsAre(1, 0.2f));
}

TEST(GBufferExr, FailureLeavesNoChannels) {
    const test::temp_dir_c dir;
    for (const wstring_c& path : {dir / L"missing.exr", dir.write(L"text.exr", "no image"),
                                  dir.write(L"subsampled.exr", integer_exr({1, 2}, false, 2))}) {
        gbuffer_c buffer;
        buffer.add_plane(L"old", img_c(1, 1, r16));
        EXPECT_FALSE(buffer.read_exr(path));
        EXPECT_EQ(buffer.channel_count(), 0u);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys
