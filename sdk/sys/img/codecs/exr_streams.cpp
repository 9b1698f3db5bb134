#include "sys/img/codecs/exr_streams.h"

#include <ImfAttribute.h>
#include <ImfChannelList.h>
#include <ImfHeader.h>
#include <ImfPartType.h>
#include <ImfVersion.h>
#include <ImfXdr.h>

#include <memory>
#include <string>

#include "sys/img/codecs/codecs.h"

namespace quillmark::qmkit::sys::img {

namespace {

/// Files of any size may ask for this much: a tiny image can still have large tiles.
constexpr double unquestioned_bytes = 16 << 20;

struct compression_t {
    int rows_per_chunk;
    u64 ratio;  ///< The most bytes that one stored byte can stand for.
};

compression_t limits_of(Imf::Compression compression) {
    constexpr u64 run_ratio = 64;
    switch (compression) {
    case Imf::NO_COMPRESSION: return {1, 1};
    case Imf::RLE_COMPRESSION: return {1, run_ratio};
    case Imf::ZIPS_COMPRESSION: return {1, deflate_ratio};
    case Imf::ZIP_COMPRESSION: return {16, deflate_ratio};
    case Imf::PIZ_COMPRESSION: return {32, 512};
    case Imf::PXR24_COMPRESSION: return {16, deflate_ratio * 4 / 3};
    case Imf::B44_COMPRESSION:
    case Imf::B44A_COMPRESSION: return {32, 11};
    case Imf::DWAA_COMPRESSION: return {32, 2 * run_ratio * deflate_ratio};
    default: return {256, 2 * run_ratio * deflate_ratio};
    }
}

i32 read_i32(Imf::IStream& in) {
    i32 value = 0;
    Imf::Xdr::read<Imf::StreamIO>(in, value);
    return value;
}

std::string read_name(Imf::IStream& in) {
    char name[Imf::Name::SIZE] = {};
    Imf::Xdr::read<Imf::StreamIO>(in, Imf::Name::MAX_LENGTH - 1, name);
    return name;
}

/// Reads one header and answers how many attributes it had. Each must be as long as it says, within the file.
int read_attributes(exr_input_c& in, int version, Imf::Header& header) {
    int count = 0;
    for (std::string name; !(name = read_name(in)).empty(); ++count) {
        const std::string type = read_name(in);
        const i32 size = read_i32(in);
        const u64 end = in.tellg() + static_cast<u32>(size);
        if (size < 0 || end > in.size()) throw Iex::InputExc("attribute outside the file");
        if (!Imf::Attribute::knownType(type.c_str())) {
            in.seekg(end);
            continue;
        }
        const std::unique_ptr<Imf::Attribute> attribute(Imf::Attribute::newAttribute(type.c_str()));
        attribute->readValueFrom(in, size, version);
        if (in.tellg() != end) throw Iex::InputExc("attribute of the wrong size");
        header.insert(name, *attribute);
    }
    return count;
}

/// In floating point, since the numbers of a damaged file overflow any integer.
bool can_hold_pixels(const Imf::Header& header, u64 file_size) {
    const compression_t limits = limits_of(header.compression());
    const Imath::Box2i window = header.dataWindow();
    double width = 1.0 + window.max.x - window.min.x;
    double height = std::max<double>(1.0 + window.max.y - window.min.y, limits.rows_per_chunk);
    double chunks = height / limits.rows_per_chunk;
    if (header.hasTileDescription()) {
        const Imf::TileDescription& tile = header.tileDescription();
        width = std::max<double>(width, tile.xSize);
        height = std::max<double>(height, tile.ySize);
        chunks = width / tile.xSize * height / tile.ySize;
    }

    double pixel_size = 0;
    for (auto channel = header.channels().begin(); channel != header.channels().end(); ++channel)
        pixel_size += channel.channel().type == Imf::HALF ? 2 : 4;
    const double size = static_cast<double>(file_size);
    return pixel_size > 0 && chunks * sizeof(u64) <= size &&
           width * height * pixel_size <= std::max(size * static_cast<double>(limits.ratio), unquestioned_bytes);
}

}  // namespace

bool is_credible_exr(exr_input_c& in) {
    if (read_i32(in) != Imf::MAGIC) return false;
    const int version = read_i32(in);
    Imf::Header first;
    read_attributes(in, version, first);
    for (bool more = Imf::isMultiPart(version); more;) {
        Imf::Header other;
        more = read_attributes(in, version, other) > 0;
    }
    in.seekg(0);
    return !(first.hasType() && Imf::isDeepData(first.type())) && can_hold_pixels(first, in.size());
}

}  // namespace quillmark::qmkit::sys::img
