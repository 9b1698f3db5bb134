#include <array>

#include "sys/io/file_stream.h"
#include "sys/io/hash_stream.h"
#include "sys/io/mem_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys::stream {
namespace {

using test::from_hex;
using test::reader_t;

/// Bytes whose period is no power of two.
std::string pattern(size_t size) {
    std::string bytes(size, 0);
    for (size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>(at % 251);
    return bytes;
}

/// Reads pieces of the given sizes and joins them.
std::string read_pieces(stream_c& in, std::initializer_list<size_t> sizes) {
    std::string all;
    for (const size_t size : sizes) {
        const u64 before = in.remaining();
        std::string piece(size, 0);
        EXPECT_TRUE(in.read_raw(piece.data(), size));
        EXPECT_EQ(in.remaining(), before - size);
        all += piece;
    }
    return all;
}

TEST(Stream, StoresValuesAsPythonsStructPacksThem) {
    // struct.pack('<BHIiQfI3f3dI2sI3H', ...)
    const std::string packed = from_hex(
        "01 0302 02010000 feffffff 0807060504030201 0000c03f 01000000 0000803f000000c00000803e"
        "000000000000f03f00000000000000c0000000000000d03f 02000000 61e9 03000000 41003dd800de");
    const vec3_t vector{1, -2, 0.25f};
    const wchar_t wide[] = {L'A', 0xD83D, 0xDE00, 0};
    EXPECT_EQ(packed, test::written_by([&](marshal_c& out) {
                  return out.write_u8(1) && out.write_u16(0x203) && out.write_u32(258) && out.write_i32(-2) &&
                         out.write_u64(0x0102030405060708) && out.write_float(1.5f) && out.write_size(0x100000001) &&
                         out.write_vec3f(vector) && out.write_vec3f_as_double(vector) && out.write_string("a\xE9") &&
                         out.write_wstring(wide);
              }));

    reader_t reader(packed);
    marshal_c& in = reader.in;
    u8 byte;
    u16 word;
    u32 count;
    i32 negative;
    u64 large;
    float real;
    size_t size = ~size_t{0};
    vec3_t floats, doubles;
    string_c text = "old";
    wstring_c wide_text = L"old";
    ASSERT_TRUE(in.read_u8(byte) && in.read_u16(word) && in.read_u32(count) && in.read_i32(negative) &&
                in.read_u64(large) && in.read_float(real) && in.read_size(size) && in.read_vec3f(floats) &&
                in.read_vec3f_as_double(doubles) && in.read_string(text) && in.read_wstring(wide_text));
    EXPECT_EQ(std::tuple(byte, word, count, negative, large, real, size),
              std::tuple(1, 0x203, 258u, -2, 0x0102030405060708u, 1.5f, 1u));
    EXPECT_TRUE(floats == vector && doubles == vector && text == "a\xE9" && wide_text == wide);
    EXPECT_FALSE(in.read_u8(byte));
}

TEST(Stream, AStringCutShortKeepsWhatWasThere) {
    wstring_c text = L"old";
    EXPECT_FALSE(reader_t(from_hex("0500")).in.read_wstring(text));
    EXPECT_EQ(text, L"old");
    EXPECT_FALSE(reader_t(from_hex("ffffffff 4100 0000 4200 43")).in.read_wstring(text));
    EXPECT_EQ(text, L"AB");
    EXPECT_TRUE(reader_t(from_hex("03000000 4300 0000 4400")).in.read_wstring(text));
    EXPECT_EQ(text, L"CD");
}

TEST(MemStream, HandsItsBytesOverOnceAndOnlyIfThereAreAny) {
    vfile_c file = test::file_of("old", L"old name");
    mem_c idle(&file);
    EXPECT_TRUE(idle.open_write() && idle.close_write());
    EXPECT_EQ(file.text(), "old");

    mem_c out(&file);
    EXPECT_TRUE(out.open_write() && out.write(bytes_of("new!")));
    EXPECT_EQ(file.text(), "old");
    EXPECT_TRUE(out.close_write() && out.write(bytes_of("late")) && out.close_write());
    EXPECT_EQ(file.text(), "new!");
    EXPECT_EQ(file.name, L"stream.mem");
    EXPECT_FALSE(out.open_read());
}

TEST(FileStream, MovesPiecesOfEverySizeAndReportsProgress) {
    const test::temp_dir_c dir;
    const std::string bytes = pattern(1000);
    file_c file(dir / L"x/y/z.bin", 16);
    ASSERT_TRUE(file.open_write());
    EXPECT_TRUE(file.write_raw(&bytes[0], 128) && file.write_raw(&bytes[128], 1) && file.write_raw(&bytes[129], 871));
    ASSERT_TRUE(file.close_write());
    EXPECT_EQ(dir.read(L"x/y/z.bin"), bytes);

    trace_c progress;
    file.set_progress(&progress);
    ASSERT_TRUE(file.open_read());
    EXPECT_EQ(read_pieces(file, {1, 127, 0, 128, 100, 100, 44}), bytes.substr(0, 500));
    EXPECT_EQ(progress.ticks(), 50u);
    EXPECT_FALSE(file.eof());
    EXPECT_EQ(read_pieces(file, {494}), bytes.substr(500, 494));

    std::string tail(10, '?');
    EXPECT_FALSE(file.read_raw(tail.data(), tail.size()));
    EXPECT_EQ(tail, bytes.substr(994) + "????");
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(progress.ticks(), 100u);
    EXPECT_TRUE(file.close_read());
}

TEST(FileStream, AMissingFileStaysClosed) {
    const test::temp_dir_c dir;
    file_c file(dir / L"missing");
    u8 byte;
    EXPECT_FALSE(file.open_read() || file.read_u8(byte) || file.close_read() || file.close_write());
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(file.size(), ~u64{0});
    EXPECT_EQ(file.remaining(), 0u);
}

TEST(FileStream, KnowsSizesBeyond32Bits) {
    const test::temp_dir_c dir;
    constexpr i64 size = i64{5} << 30;
    file_handle_c sparse = file_open(dir / L"large", L"wb");
    ASSERT_TRUE(sparse.seek(size - 1) && sparse.write("x") && sparse.close());

    file_c file(dir / L"large");
    ASSERT_TRUE(file.open_read() && file.skip(10));
    EXPECT_EQ(file.size(), u64{size});
    EXPECT_EQ(file.remaining(), u64{size} - 10);
}

owned<hash_c> keyed(std::string_view key, vfile_c& file) {
    auto stream = make_owned<hash_c>(key);
    stream->set_inner(make_owned<mem_c>(&file));
    return stream;
}

vfile_c scrambled(std::string_view key, std::string_view bytes) {
    vfile_c file;
    const auto out = keyed(key, file);
    EXPECT_TRUE(out->open_write() && out->write(bytes_of(bytes.substr(0, 3))) &&
                out->write(bytes_of(bytes.substr(3))) && out->close_write());
    return file;
}

// Existing files depend on this table. The values are those of a separate implementation in Python.
TEST(HashStream, TheTableIsFrozen) {
    const vfile_c table = scrambled("quibbles", std::string(256, 0));
    EXPECT_EQ(table.text().substr(0, 8), from_hex("7db497addcf09a3d"));
    EXPECT_EQ(table.crc32(), 0xE9618603u);
    EXPECT_NE(scrambled("quibblez", std::string(256, 0)).data, table.data);
}

TEST(HashStream, ScramblesByPositionHoweverTheBytesAreCut) {
    const std::string bytes = pattern(600'000);
    const vfile_c table = scrambled("key", std::string(256, 0));
    vfile_c file = scrambled("key", bytes);
    ASSERT_EQ(file.size(), bytes.size());
    for (size_t at = 0; at < bytes.size(); ++at)
        ASSERT_EQ(file.data[at], static_cast<u8>(bytes[at]) ^ table.data[at % 256]) << at;

    const auto in = keyed("key", file);
    ASSERT_TRUE(in->open_read());
    EXPECT_EQ(read_pieces(*in, {5}), bytes.substr(0, 5));
    ASSERT_TRUE(in->open_read());
    EXPECT_TRUE(read_pieces(*in, {7, 0, 248, 590'001, 9'744}) == bytes);
    EXPECT_FALSE(in->skip(1));
    EXPECT_FALSE(hash_c("key").write_u8(1));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::stream
