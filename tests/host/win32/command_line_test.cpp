#include <gmock/gmock.h>
#include <windows.h>

#include <filesystem>
#include <map>

#include "host/picture_file.h"
#include "sys/img/gbuffer.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/win32/modules.h"

namespace quillmark::qmkit::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A filter of a few pixels takes a fraction of a second, on a machine that is busy with other work many times that.
constexpr DWORD host_limit_ms = 60'000;

class HostCommand : public testing::Test {
protected:
    HostCommand() {
        for (i32 x = 0; x < 3; ++x)
            for (i32 plane = 0; plane < 4; ++plane)
                picture.set_sample(x, 0, plane, plane == 3 ? 0.6f : std::array{0.2f, 0.002f, 7.3f}[x]);
        EXPECT_TRUE(save_picture(picture, folder / L"in.exr"));
    }

    /// Runs the host in the folder, and gives its exit code. Its errors go to a file that we open with every kind of
    /// sharing: a shell's redirection fails now and then on a busy machine, and the host then runs without it.
    int run(const std::wstring& arguments) {
        const std::wstring errors_path = (folder / L"said.txt").c_str();
        SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
        const HANDLE errors =
            CreateFileW(errors_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(errors, INVALID_HANDLE_VALUE);
        STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = errors;
        std::wstring line = L"\"" + test::built_file(L"veltrafx_host.exe") + L"\" " + arguments;
        const std::wstring here = std::filesystem::path(folder.path().c_str()).make_preferred().wstring();
        PROCESS_INFORMATION process{};
        const bool started =
            CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, here.c_str(), &startup, &process);
        CloseHandle(errors);
        EXPECT_TRUE(started) << "the host does not start";
        if (!started) return -1;

        DWORD code = 0;
        const bool ended = WaitForSingleObject(process.hProcess, host_limit_ms) == WAIT_OBJECT_0;
        EXPECT_TRUE(ended) << "the host has not ended after " << host_limit_ms / 1000 << " s: " << arguments;
        if (!ended) TerminateProcess(process.hProcess, 1);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        said = folder.read(L"said.txt");
        return static_cast<int>(code);
    }

    picture_c output(std::wstring_view name) const { return load_picture(folder / name).value(); }
    auto file_count() const {
        return std::ranges::distance(std::filesystem::directory_iterator(folder.path().c_str()));
    }

    /// What a folder holds: each file's bytes by its name, and each folder's name with a slash after it.
    std::map<std::wstring, std::string> contents(const std::wstring& name) const {
        std::map<std::wstring, std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator((folder / name).c_str())) {
            const std::wstring each = entry.path().filename().wstring();
            if (entry.is_directory())
                found[each + L"/"];
            else
                found[each] = folder.read(name + L"/" + each);
        }
        return found;
    }
    std::vector<std::wstring> names(const std::wstring& name) const {
        std::vector<std::wstring> found;
        for (const auto& [each, bytes] : contents(name)) found.push_back(each);
        return found;
    }

    /// An OpenEXR file of one-channel passes, each of which the importer makes a layer above the background.
    void write_passes(std::wstring_view name, int passes) const {
        sys::gbuffer_c channels;
        for (int k = 0; k < passes; ++k)
            ASSERT_TRUE(
                channels.add_plane(L"pass" + std::to_wstring(k) + L".Y", sys::img_c(3, 1, sys::pixel_format::r32f)));
        ASSERT_TRUE(channels.write_exr(folder / name));
    }

    test::temp_dir_c folder;
    picture_c picture{3, 1, 4, 32};
    std::string said;
};

TEST_F(HostCommand, WritesFloatsUnchangedAndEncodesThemOnlyForEightBits) {
    ASSERT_EQ(run(L"filter in.exr out.exr --set veltrafx.tmap.use=0"), 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_TRUE(output(L"out.exr") == picture);
    sys::gbuffer_c channels;
    ASSERT_TRUE(channels.read_exr(folder / L"out.exr"));
    EXPECT_TRUE(channels.channel_name(0) == L"A");

    ASSERT_EQ(run(L"filter in.exr out.png --set veltrafx.tmap.use=0"), 0) << said;
    const picture_c shown = output(L"out.png");
    const auto* bytes = reinterpret_cast<const u8*>(shown.at(0, 0));
    EXPECT_THAT(std::vector(bytes, bytes + 12),
                testing::ElementsAre(124, 124, 124, 153, 7, 7, 7, 153, 255, 255, 255, 153));

    ASSERT_EQ(run(L"filter --depth 16 in.exr out.exr --set veltrafx.tmap.use=0"), 0) << said;
    EXPECT_EQ(output(L"out.exr").sample(0, 0, 0), 6554 / 32768.0f);
    EXPECT_EQ(output(L"out.exr").sample(2, 0, 0), 1);
}

TEST_F(HostCommand, FiltersOnlyWhatTheMaskSelects) {
    picture_c mask(3, 1, 3, 8);
    mask.set_sample(2, 0, 1, 1);
    ASSERT_TRUE(save_picture(mask, folder / L"mask.png"));
    ASSERT_EQ(run(L"filter in.exr out.exr --mask mask.png --set veltrafx.details.sharpen.radius=2"), 0) << said;
    EXPECT_EQ(output(L"out.exr").sample(0, 0, 0), 0.2f);
    EXPECT_LE(output(L"out.exr").sample(2, 0, 0), 1.01f);
}

TEST_F(HostCommand, ImportsLayersOrThePreview) {
    ASSERT_EQ(run(L"import in.exr layers --set veltrafx.import.alpha.embed=1"), 0) << said;
    EXPECT_EQ(folder.read(L"layers/layers.txt"), "0\t1\tBackground\n1\t1\tmain [R,G,B,A] linear\n");
    EXPECT_TRUE(output(L"layers/1.exr") == picture);

    ASSERT_EQ(run(L"import in.exr layers --preview"), 0) << said;
    EXPECT_EQ(output(L"layers/preview.png").sample(2, 0, 0), 1);
}

TEST_F(HostCommand, LeavesOnlyItsOwnOfTheFilesThatAnImportWrites) {
    write_passes(L"nine.exr", 8);
    write_passes(L"three.exr", 2);
    folder.write(L"bad.png", "no image");
    // The user's files and folder, some of them with names like the command's, and an earlier preview.
    std::filesystem::create_directories((folder / L"layers/9.exr").c_str());
    for (const wchar_t* name : {L"notes.txt", L"07.exr", L"12.EXR", L"layers.txt.bak"})
        folder.write(std::wstring(L"layers/") + name, "kept");
    folder.write(L"layers/preview.png", "earlier");
    const auto lines = [&] { return std::ranges::count(folder.read(L"layers/layers.txt"), '\n'); };

    ASSERT_EQ(run(L"import nine.exr layers"), 0) << said;
    EXPECT_EQ(lines(), 9);
    EXPECT_EQ(names(L"layers").size(), 15u);
    EXPECT_FALSE(contents(L"layers").contains(L"preview.png"));

    ASSERT_EQ(run(L"import three.exr layers"), 0) << said;
    EXPECT_EQ(lines(), 3);
    EXPECT_THAT(names(L"layers"), ElementsAre(L"0.exr", L"07.exr", L"1.exr", L"12.EXR", L"2.exr", L"9.exr/",
                                              L"layers.txt", L"layers.txt.bak", L"notes.txt"));

    const auto imported = contents(L"layers");
    EXPECT_EQ(run(L"import bad.png layers"), 1);
    EXPECT_TRUE(contents(L"layers") == imported);

    ASSERT_EQ(run(L"import three.exr layers --preview"), 0) << said;
    auto previewed = contents(L"layers");
    EXPECT_EQ(previewed.erase(L"preview.png"), 1u);
    EXPECT_THAT(previewed, ElementsAre(testing::Pair(L"07.exr", "kept"), testing::Pair(L"12.EXR", "kept"),
                                       testing::Pair(L"9.exr/", ""), testing::Pair(L"layers.txt.bak", "kept"),
                                       testing::Pair(L"notes.txt", "kept")));

    // Nor does it replace or remove the file that it imports, in any case of its name.
    folder.write(L"layers/4.EXR", folder.read(L"nine.exr"));
    const auto before = contents(L"layers");
    EXPECT_EQ(run(L"import layers/4.EXR layers"), 2);
    EXPECT_THAT(said, HasSubstr("'layers/4.EXR' would be replaced"));
    EXPECT_TRUE(contents(L"layers") == before);
    std::filesystem::remove((folder / L"layers/4.EXR").c_str());

    // A file that will not go fails the import, though it keeps its own by then.
    ASSERT_EQ(run(L"import nine.exr layers"), 0) << said;
    const std::wstring locked = (folder / L"layers/8.exr").c_str();
    ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(run(L"import three.exr layers"), 1);
    EXPECT_EQ(said, "veltrafx: cannot remove an earlier import's files from 'layers' (result -23)\n");
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(HostCommand, TakesANumberPastTheRangeAsTheNearestWithinIt) {
    // A key, a number below its range and the least within it, a number above its range and the most within it.
    const std::array<const wchar_t*, 5> cases[] = {
        {L"tmap.iso", L"-99999999999999999999", L"1", L"2147483648", L"12800"},
        {L"details.sharpen.radius", L"1e-400", L"0.1", L"1e400", L"16"},
    };
    const auto filtered = [&](const wchar_t* key, const wchar_t* value) {
        const std::wstring set = std::wstring(L" --set veltrafx.") + key + L"=" + value;
        EXPECT_EQ(run(L"filter in.exr out.exr --set veltrafx.details.sharpen.use=1" + set), 0) << said;
        return output(L"out.exr");
    };
    for (const auto& [key, below, least, above, most] : cases) {
        const picture_c lowest = filtered(key, least), highest = filtered(key, most);
        EXPECT_FALSE(lowest == highest) << "the setting changes nothing";
        EXPECT_TRUE(filtered(key, below) == lowest) << below;
        EXPECT_TRUE(filtered(key, above) == highest) << above;
    }
}

TEST_F(HostCommand, SaysInOneLineWhatWentWrongAndLeavesNoOutput) {
    folder.write(L"bad.png", "no image");
    ASSERT_TRUE(save_picture(picture_c(2, 2, 3, 8), folder / L"small.png"));
    // A valid TIFF of one CMYK pixel, uncompressed: a header, ten tags, the bits of each sample and the samples.
    folder.write(L"cmyk.tif", test::from_hex("49 49 2A 00 08 00 00 00 0A 00"
                                             "00 01 03 00 01 00 00 00 01 00 00 00"  // width 1
                                             "01 01 03 00 01 00 00 00 01 00 00 00"  // height 1
                                             "02 01 03 00 04 00 00 00 86 00 00 00"  // bits at 134
                                             "03 01 03 00 01 00 00 00 01 00 00 00"  // no compression
                                             "06 01 03 00 01 00 00 00 05 00 00 00"  // separated, that is CMYK
                                             "11 01 04 00 01 00 00 00 8E 00 00 00"  // samples at 142
                                             "15 01 03 00 01 00 00 00 04 00 00 00"  // 4 samples a pixel
                                             "16 01 03 00 01 00 00 00 01 00 00 00"  // 1 row a strip
                                             "17 01 04 00 01 00 00 00 04 00 00 00"  // 4 bytes a strip
                                             "1C 01 03 00 01 00 00 00 01 00 00 00"  // interleaved
                                             "00 00 00 00 08 00 08 00 08 00 08 00"  // no next directory; 8 bits each
                                             "00 FF 80 00"));
    constexpr const char* unknown_picture =
        "the stand-in reads only RGB and grey pictures in EXR, HDR, TIFF, PNG, TGA, BMP or JPEG, and this file is of "
        "another kind, damaged or too large (result -30501)";
    const std::tuple<const wchar_t*, int, const char*> cases[] = {
        {L"filter in.exr", 2, "usage"},
        {L"filter in.exr out.exr --preview", 2, "unknown option '--preview'"},
        {L"filter in.exr out.exr --depth 12", 2, "--depth"},
        {L"filter in.exr out.exr --set veltrafx.tmap.gamma=2", 2, "unknown key 'veltrafx.tmap.gamma'"},
        {L"filter in.exr out.exr --set veltrafx.tmap.iso=1.5", 2, "whole number"},
        {L"filter in.exr out.exr --set veltrafx.tmap.iso=99999999999x", 2, "whole number"},
        {L"filter in.exr out.exr --set veltrafx.details.sharpen.radius=1e999x", 2, "takes a number"},
        {L"filter none.exr out.exr", 1, "-23"},
        {L"filter bad.png out.exr", 1, unknown_picture},
        {L"filter cmyk.tif out.exr", 1, unknown_picture},
        {L"filter in.exr out.exr --mask cmyk.tif", 1, unknown_picture},
        {L"filter in.exr out.xyz", 1, "-50"},
        {L"filter in.exr out.exr --mask small.png", 1, "differs in size"},
        {L"filter in.exr none/out.exr", 1, "cannot write"},
        {L"import none.exr layers", 1, "-23"},
        {L"import bad.png layers", 1, "-30501"},
    };
    for (const auto& [arguments, code, cause] : cases) {
        EXPECT_EQ(run(arguments), code) << cause;
        EXPECT_THAT(said, HasSubstr(cause));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_EQ(file_count(), 5) << cause;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::host
