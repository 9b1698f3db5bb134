#include <array>
#include <new>

#include "sys/io/hash_stream.h"
#include "sys/io/marshallable.h"
#include "sys/io/mem_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

using test::from_hex;
using test::reader_t;
using test::written_by;

/// Entry i is (i, 1, 2).
std::string palette() {
    std::string bytes;
    for (int index = 0; index < 256; ++index) bytes += {static_cast<char>(index), 1, 2};
    return bytes;
}

/// 6 x 5 pixels: a run past the row's end, single pixels, an empty run, entry 255, and runs that fit.
std::string rle_picture() {
    return from_hex("06000000 05000000") + palette() +
           from_hex("ff0a07  010203040506  ff0009 ff02ff ff0408  ff0600  ff0601");
}

std::string red_channel(const thumbnail_t& picture) {
    std::string red;
    for (size_t at = 0; at < picture.rgb.size(); at += 3) red += static_cast<char>(picture.rgb[at]);
    return red;
}

bool decode(std::string_view bytes, thumbnail_t& picture) {
    reader_t reader(bytes);
    return read_rle_picture(reader.in, picture);
}

TEST(RlePicture, IsDecodedRowByRow) {
    thumbnail_t picture;
    ASSERT_TRUE(decode(rle_picture(), picture));
    EXPECT_EQ(red_channel(picture), from_hex("070707070707 010203040506 ffff08080808 000000000000 010101010101"));

    const std::string rows(1 << 16, 0);
    for (const std::string& bad :
         {rle_picture().substr(0, rle_picture().size() - 1), from_hex("04000000 05000000") + palette() + rows,
          from_hex("05000000 ffffffff") + palette() + rows, from_hex("01100000 05000000") + palette() + rows}) {
        EXPECT_FALSE(decode(bad, picture));
        EXPECT_EQ(picture.width, 6u);
    }
}

thumbnail_t through_rle(u32 width, u32 height, auto color_at, thumbnail_t& source) {
    source = {width, height};
    for (u32 at = 0; at < width * height; ++at)
        for (const u32 channel : color_at(at % width, at / width)) source.rgb.push_back(static_cast<u8>(channel));
    reader_t reader(written_by([&](marshal_c& out) { return write_rle_picture(out, source); }));
    thumbnail_t read;
    EXPECT_TRUE(read_rle_picture(reader.in, read));
    EXPECT_EQ(reader.in.remaining(), 0u);
    return read;
}

TEST(RlePicture, KeepsUpTo256ColoursExactlyAndApproximatesMore) {
    thumbnail_t source;
    thumbnail_t read = through_rle(
        600, 5,
        [](u32 x, u32 y) {
            return std::array{y < 2 ? x : 255, 9u, 3u};
        },
        source);
    EXPECT_EQ(read.rgb, source.rgb);

    // A plane of colours falls into 16 x 16 cells, or at worst 8 x 16.
    read = through_rle(
        256, 256,
        [](u32 x, u32 y) {
            return std::array{x, y, 77u};
        },
        source);
    ASSERT_EQ(read.rgb.size(), source.rgb.size());
    for (size_t at = 0; at < read.rgb.size(); ++at) ASSERT_NEAR(read.rgb[at], source.rgb[at], 8) << at;
}

struct note_c : xclass_c<marshallable_c, 0> {
    bool marshal(trace_c&, ctx_t& ctx) override { return ctx.stream->write_u32(value); }
    bool unmarshal(trace_c&, ctx_t& ctx) override {
        seen_version = ctx.version;
        seen_path = ctx.document_path;
        if (out_of_memory) throw std::bad_alloc();
        return ctx.stream->read_u32(value);
    }
    const char* extension() const override { return ".note"; }

    u32 value = 0;
    bool out_of_memory = false;
    u32 seen_version = 0;
    wstring_c seen_path;
};

/// An object file put together field by field, whose object is the number 42.
struct layout_t {
    u32 zero = 0, magic = 0xA534435A, layout = 0x300, version = 0x3053, width = 0, height = 0, channels = 3;
    std::string strings = std::string(12, 0) + from_hex("07000000") + "[.note]";
    std::string thumbnail;

    std::string bytes() const {
        const std::array<u32, 12> header{zero, magic, layout, 0, version, width, height, channels};
        vfile_c body;
        stream::hash_c keyed(stream::object_file_key());
        keyed.set_inner(make_owned<stream::mem_c>(&body));
        EXPECT_TRUE(keyed.open_write() && keyed.write(bytes_of(thumbnail)) && keyed.write_u32(42) &&
                    keyed.close_write());
        return std::string(reinterpret_cast<const char*>(header.data()), sizeof header) + strings +
               std::string(body.text());
    }
};

class ObjectFile : public testing::Test {
protected:
    bool load(std::string_view bytes) { return note.load_file(nullptr, dir.write(L"file", bytes)); }

    file_thumbnail_t thumbnail_of(const layout_t& layout) {
        marshal_c in;
        u32 version = 0, value = 0;
        file_thumbnail_t thumbnail;
        EXPECT_TRUE(in.open_read_file(nullptr, marshal_c::mode_t::read_keyed, dir.write(L"file", layout.bytes()),
                                      version, nullptr, &thumbnail));
        EXPECT_TRUE(in.read_u32(value) && value == 42);
        return thumbnail;
    }

    test::temp_dir_c dir;
    note_c note;
};

TEST_F(ObjectFile, IsSavedInTheLayoutThatIsRead) {
    note.value = 42;
    ASSERT_TRUE(note.save_file(nullptr, dir / L"new/a.note"));
    EXPECT_EQ(dir.read(L"new/a.note"), layout_t().bytes());

    const thumbnail_t picture{2, 1, {'a', 'b', 'c', 'd', 'e', 'f'}};
    ASSERT_TRUE(note.save_file(nullptr, dir / L"b.note", false, nullptr, &picture));
    EXPECT_EQ(dir.read(L"b.note"), (layout_t{.width = 2, .height = 1, .thumbnail = "abcdef"}.bytes()));
}

TEST_F(ObjectFile, HandsTheObjectItsDataVersionAndPath) {
    const std::string strings = from_hex("01000000 61 00000000 02000000 6200 07000000") + "[.NOTE]";
    ASSERT_TRUE(load(layout_t{.version = 0x2600, .height = 9, .strings = strings}.bytes()));
    EXPECT_EQ(note.value, 42u);
    EXPECT_EQ(note.seen_version, 0x2600u);
    EXPECT_EQ(note.seen_path, dir / L"file");

    note.out_of_memory = true;
    EXPECT_FALSE(load(layout_t().bytes()));
}

TEST_F(ObjectFile, TheLayoutVersionChoosesTheThumbnailsCoding) {
    EXPECT_EQ(text_of(thumbnail_of({.width = 1, .height = 2, .thumbnail = "abcdef"}).picture.rgb), "abcdef");

    const std::pair<u32, const char*> cases[] = {{0x2FF, "070102"}, {0x201, "070102"}, {0x200, "020107"}};
    for (const auto& [layout, first_pixel] : cases) {
        const file_thumbnail_t thumbnail =
            thumbnail_of({.layout = layout, .width = 92, .height = 64, .thumbnail = rle_picture()});
        EXPECT_EQ(std::tuple(thumbnail.shown_width, thumbnail.shown_height, thumbnail.picture.width),
                  std::tuple(92u, 64u, 6u));
        EXPECT_EQ(text_of(thumbnail.picture.rgb).substr(0, 3), from_hex(first_pixel));
    }
}

TEST_F(ObjectFile, IsRefusedWhenItBreaksARuleOrEndsEarly) {
    const std::pair<const char*, layout_t> cases[] = {
        {"first word", {.zero = 1}},
        {"magic", {.magic = 0xA534435B}},
        {"newer layout", {.layout = 0x301}},
        {"channels", {.channels = 4}},
        {"type", {.strings = std::string(12, 0) + from_hex("06000000") + "[.qsc]"}},
        {"string length", {.strings = from_hex("ffffffff")}},
        {"type length", {.strings = std::string(12, 0) + from_hex("ffffffff") + "[.note]"}},
        {"raw thumbnail size", {.width = 100'000, .height = 100'000}},
        {"overflowing size", {.width = ~0u, .height = ~0u}},
        {"shown size", {.layout = 0x2FF, .width = 100'000, .height = 100'000, .thumbnail = rle_picture()}},
    };
    for (const auto& [fault, layout] : cases) EXPECT_FALSE(load(layout.bytes())) << fault;

    const std::string whole = layout_t{.width = 1, .height = 1, .thumbnail = "abc"}.bytes();
    for (size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(load(whole.substr(0, size))) << size;
    EXPECT_TRUE(load(whole));
    EXPECT_FALSE(note.load_file(nullptr, dir / L"missing"));
}

TEST_F(ObjectFile, ThePlainModesAddNothing) {
    marshal_c file;
    u32 version = 0, value = 0;
    EXPECT_TRUE(file.open_write_file(marshal_c::mode_t::write_file, dir / L"plain") && file.write_u32(258) &&
                file.close());
    EXPECT_EQ(dir.read(L"plain"), from_hex("02010000"));
    EXPECT_TRUE(file.open_read_file(nullptr, marshal_c::mode_t::read_file, dir / L"plain", version) &&
                file.read_u32(value));
    EXPECT_EQ(value, 258u);
    EXPECT_FALSE(file.open_read_file(nullptr, marshal_c::mode_t::write_file, dir / L"plain", version));
    EXPECT_EQ(dir.read(L"plain").size(), 4u);
}

}  // namespace
}  // namespace quillmark::qmkit::sys
