#include "sys/img/cache.h"

#include <gmock/gmock.h>

#include "sys/io/file.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/img/pixels.h"

namespace quillmark::qmkit::sys::img {
namespace {

using testing::ElementsAre;

class ImageCache : public testing::Test {
protected:
    ImageCache() { cache_c::init(); }
    ~ImageCache() override { cache_c::shutdown(); }

    static cache_c& cache() { return *cache_c::instance; }

    /// Saves one grey pixel.
    path_c save(std::wstring_view name, u8 grey) {
        const path_c path(dir / name);
        EXPECT_TRUE(make_dirs(path_c::get_drive_dir(path)));
        EXPECT_TRUE(test::image_of(pixel_format::r8, 1, {grey}).save(path, 0));
        return path;
    }

    test::temp_dir_c dir;
};

TEST_F(ImageCache, CheckerBoardOutlastsSurplusReleases) {
    const img_c* board = cache().get(path_c(L"$(DEFAULT)"));
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cache().release(board));
    ASSERT_EQ(cache().get(cache().default_path), board);
    EXPECT_EQ(board->bounds(), (rect_t{0, 0, 64, 64}));
    EXPECT_EQ(board->row<rgb8_c>(0)[15], (rgb8_c{220, 220, 220}));
    EXPECT_EQ(board->row<rgb8_c>(0)[16], (rgb8_c{181, 32, 2}));
}

TEST_F(ImageCache, SharesAnImageUntilItsLastRelease) {
    const path_c path = save(L"a.png", 1);
    const img_c* image = cache().get(path);
    save(L"a.png", 2);
    EXPECT_EQ(cache().get(path), image);
    EXPECT_TRUE(cache().release(image));
    EXPECT_THAT(test::components_of(*image), ElementsAre(1));
    EXPECT_TRUE(cache().release(image));
    EXPECT_FALSE(cache().release_path(path));

    const img_c* fresh = cache().get(path);
    cache_c::shutdown();
    EXPECT_THAT(test::components_of(*fresh), ElementsAre(2));
}

TEST_F(ImageCache, ReloadsInPlaceAndKeepsPixelsOnFailure) {
    img_c* image = cache().get(save(L"a.png", 1));
    save(L"a.png", 2);
    EXPECT_TRUE(cache().reload(image));
    dir.write(L"a.png", "damaged");
    EXPECT_FALSE(cache().reload(image));
    EXPECT_THAT(test::components_of(*image), ElementsAre(2));
}

TEST_F(ImageCache, RefusesWhatItDoesNotHave) {
    EXPECT_EQ(cache().get(path_c()), nullptr);
    EXPECT_EQ(cache().get(path_c(dir / L"missing.png")), nullptr);
    EXPECT_EQ(cache().get(path_c(dir.write(L"a.png", "damaged"))), nullptr);
    EXPECT_NE(cache().get(save(L"a.png", 1)), nullptr);

    img_c stranger;
    EXPECT_FALSE(cache().release(&stranger) || cache().release(nullptr) || cache().reload(&stranger));
}

TEST_F(ImageCache, SearchesMirroredPathsBeforeBareNamesAndLastFolderFirst) {
    cache().folders = {path_c(dir / L"first"), path_c(dir / L"last"), path_c()};
    for (const wchar_t* best : {L"first/wood.png", L"last/wood.png", L"first/Q/tex/wood.png", L"last/Q/tex/wood.png"}) {
        const path_c expected = save(best, 1);
        path_c path(L"Q:\\tex\\wood.png");
        ASSERT_TRUE(cache().resolve_path(path));
        EXPECT_EQ(path.text(), expected.text());
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::img
