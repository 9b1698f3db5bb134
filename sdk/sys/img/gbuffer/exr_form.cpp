// The G-buffer as a multi-channel OpenEXR file. Half and float samples travel straight between
// the library and the planes; integers, which the file keeps in 32 bits, pass through one row.

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>

#include <algorithm>
#include <vector>

#include "sys/img/codecs/exr_streams.h"
#include "sys/img/gbuffer.h"
#include "sys/img/gbuffer/samples.h"

namespace quillmark::qmkit::sys {

namespace {

using gbuffer::sample_type;

/// A channel while it is being read.
struct exr_t {
    const char* name;
    img_c plane;
    std::vector<u32> integer_row;  ///< Empty unless the file's channel holds integers.
};

sample_type sample_type_for(Imf::PixelType type) {
    return type == Imf::UINT ? sample_type::uint16 : type == Imf::HALF ? sample_type::half : sample_type::real32;
}

Imf::PixelType pixel_type_for(sample_type type) {
    return type == sample_type::uint16 ? Imf::UINT : type == sample_type::half ? Imf::HALF : Imf::FLOAT;
}

wstring_c channel_name_for(std::string_view exr_name) {
    const bool is_main_color = exr_name == "R" || exr_name == "G" || exr_name == "B";
    return wstring_c(is_main_color ? L"main." : L"").append_narrow(exr_name);
}

Imf::Slice plane_slice(const img_c& plane, const Imath::Box2i& window) {
    return Imf::Slice::Make(pixel_type_for(gbuffer::sample_type_of(plane.format())), plane.pixels(), window);
}

/// A slice that maps every scan line onto the same row.
Imf::Slice row_slice(const std::vector<u32>& row, const Imath::Box2i& window) {
    Imf::Slice slice = Imf::Slice::Make(Imf::UINT, row.data(), Imath::V2i(window.min.x, 0), std::ssize(row), 1);
    slice.yStride = 0;
    return slice;
}

std::vector<exr_t> allocate_channels(const Imf::Header& header) {
    const Imf::ChannelList& list = header.channels();
    sample_type widest = sample_type::none;
    for (auto i = list.begin(); i != list.end(); ++i) widest = std::max(widest, sample_type_for(i.channel().type));

    const Imath::V2i size = header.dataWindow().size() + Imath::V2i(1);
    std::vector<exr_t> channels;
    for (auto i = list.begin(); i != list.end(); ++i) {
        channels.push_back({i.name(), img_c(size.x, size.y, gbuffer::plane_format(widest)),
                            std::vector<u32>(i.channel().type == Imf::UINT ? size.x : 0)});
    }
    return channels;
}

void read_samples(Imf::InputFile& file, std::vector<exr_t>& channels) {
    const Imath::Box2i window = file.header().dataWindow();
    Imf::FrameBuffer frame;
    for (const exr_t& channel : channels) {
        frame.insert(channel.name, channel.integer_row.empty() ? plane_slice(channel.plane, window)
                                                               : row_slice(channel.integer_row, window));
    }
    file.setFrameBuffer(frame);

    // The library keeps the chunk it last unpacked, so single lines cost no more than many.
    std::vector<u16> low_bits;
    for (int y = window.min.y; y <= window.max.y; ++y) {
        file.readPixels(y);
        for (exr_t& channel : channels) {
            if (channel.integer_row.empty()) continue;
            low_bits.assign(channel.integer_row.begin(), channel.integer_row.end());
            gbuffer::convert_samples(reinterpret_cast<const u8*>(low_bits.data()), sample_type::uint16,
                                     channel.plane.row(y - window.min.y),
                                     gbuffer::sample_type_of(channel.plane.format()));
        }
    }
}

void write_samples(Imf::OStream& out, const gbuffer_c& source) {
    const auto& channels = source.channels();
    const Imf::PixelType type = pixel_type_for(source.sample_type());
    Imf::Header header(source.width(), source.height());
    header.compression() = Imf::ZIP_COMPRESSION;

    std::vector integer_rows(type == Imf::UINT ? channels.count() : 0, std::vector<u32>(source.width()));
    Imf::FrameBuffer frame;
    for (size_t i = 0; i < channels.count(); ++i) {
        const string_c name = narrow(channels[i].exr_name);
        header.channels().insert(name.c_str(), Imf::Channel(type));
        frame.insert(name.c_str(), type == Imf::UINT ? row_slice(integer_rows[i], header.dataWindow())
                                                     : plane_slice(channels[i].plane, header.dataWindow()));
    }

    Imf::OutputFile file(out, header);
    file.setFrameBuffer(frame);
    for (int y = 0; y < source.height(); ++y) {
        for (size_t i = 0; i < integer_rows.size(); ++i)
            std::ranges::copy(channels[i].plane.row<u16>(y), integer_rows[i].begin());
        file.writePixels();
    }
}

}  // namespace

bool gbuffer_c::read_exr(std::wstring_view path) try {
    clear();
    img::exr_input_c in(path);
    if (!img::is_credible_exr(in)) return false;
    Imf::InputFile file(in);
    std::vector<exr_t> read = allocate_channels(file.header());
    read_samples(file, read);
    for (exr_t& channel : read) add_plane(channel_name_for(channel.name), std::move(channel.plane));
    return !channels_.empty();
} catch (...) {
    clear();
    return false;
}

bool gbuffer_c::write_exr(std::wstring_view path) const try {
    if (width() == 0 || height() == 0) return false;
    img::exr_output_c out(path);
    write_samples(out, *this);
    return out.close();
} catch (...) {
    return false;
}

}  // namespace quillmark::qmkit::sys
