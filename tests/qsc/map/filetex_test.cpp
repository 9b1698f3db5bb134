#include "sys/img/cache.h"
#include "sys/img/half.h"
#include "tests/qsc/map/map_fixture.h"

namespace quillmark::qmkit::qsc {
namespace {

using sys::img_c;
using sys::pixel_format;
using namespace attr;

class FileTexture : public map_fixture_c {
protected:
    FileTexture() { sys::img::cache_c::init(); }
    ~FileTexture() override {
        scene.graph().clear();
        sys::img::cache_c::shutdown();
    }

    static sys::img::cache_c& cache() { return *sys::img::cache_c::instance; }

    template <class T>
    static img_c picture(int width, int height, pixel_format format, std::initializer_list<T> values) {
        img_c image(width, height, format);
        std::ranges::copy(values, image.row<T>(0).data());
        return image;
    }

    /// Goes by way of the cache, which holds formats that no file does.
    node_ref_c texture(const img_c& image, const settings_t& settings = {}) {
        const node_ref_c node = make(cid::map_filetex, settings);
        const sys::wstring_c path = folder.write(std::to_wstring(node.uid()), "placeholder");
        cache().add(sys::path_c(path), image);
        held_.emplace_back(path);
        node.set_text(filetex_path, path);
        return node;
    }

    void TearDown() override {
        for (const sys::path_c& path : held_) cache().release_path(path);
    }

    const img_c squares = picture<float>(2, 2, pixel_format::r32f, {1, 2, 3, 4});

private:
    std::vector<sys::path_c> held_;
};

TEST_F(FileTexture, RepeatsOrClampsEachAxis) {
    const node_ref_c repeated = texture(squares);
    EXPECT_THAT(at(repeated, 0.1f, 0.9f), is_grey(1));
    EXPECT_THAT(at(repeated, -0.1f, 0.1f), is_grey(4));
    EXPECT_THAT(at(repeated, 1, 0), is_grey(1));
    EXPECT_THAT(at(texture(squares, {{filetex_clamp_u, 1}}), 7, 0), is_grey(2));
    EXPECT_THAT(at(texture(squares, {{filetex_clamp_v, 1}}), 1, -7), is_grey(3));
    EXPECT_THAT(at(texture(squares, {{filetex_flip_v, 1}, {filetex_tiling_u, 6}}), 0.1f, 0.9f), is_grey(4));

    const node_ref_c smooth = texture(squares, {{filetex_lerp, 1}});
    EXPECT_THAT(at(smooth, 0.125f, 0.75f), is_grey(2.25f));
    EXPECT_THAT(at(smooth, 0.75f, 0.25f), is_grey(2.5f));
    EXPECT_THAT(smooth.as<map_c>()->evaluate({0.75f, 0.25f}, false, false), is_grey(4));
    smooth.set_bool(filetex_clamp_u, true);
    smooth.set_bool(filetex_clamp_v, true);
    EXPECT_THAT(at(smooth, 0.75f, 0.25f), is_grey(4));
}

TEST_F(FileTexture, ReadsEveryComponentType) {
    using sys::img::float_to_half;
    const struct {
        img_c image;
        vec3_t color;
        float alpha;
        bool linear;
    } cases[] = {
        {picture<u8>(1, 1, pixel_format::rgb8, {51, 102, 255}), {0.2f, 0.4f, 1}, 0, false},
        {picture<u16>(1, 1, pixel_format::rgba16, {13107, 0, 65535, 26214}), {0.2f, 0, 1}, 0.4f, false},
        {picture<u16>(1, 1, pixel_format::r16f, {float_to_half(0.5f)}), vec3_t::all(0.5f), 0, true},
        {picture<float>(1, 1, pixel_format::rgba32f, {3, 0.5f, 0, 0.25f}), {3, 0.5f, 0}, 0.25f, true},
    };
    for (const auto& [image, color, alpha, linear] : cases) {
        EXPECT_THAT(at(texture(image), 0, 0), is_near(color));
        EXPECT_THAT(at(texture(image, {{filetex_mode, 1}}), 0, 0), is_grey(alpha));
        EXPECT_THAT(at(texture(image, {{filetex_invert, 1}}), 0, 0), is_near(saturate(vec3_t::all(1) - color)));

        const vec3_t decoded = pow(saturate(color), 2.2f);
        const auto environment = [&](float mode) {
            return map_c::evaluate_ref(texture(image, {{filetex_hdr_mode, mode}, {filetex_invert, 1}}), {}, true);
        };
        EXPECT_THAT(environment(0), is_near(linear ? color : decoded));
        EXPECT_THAT(environment(1), is_near(decoded));
        EXPECT_THAT(environment(2), is_near(color));
    }
}

TEST_F(FileTexture, ShowsTheCheckerBoardWithoutAUsableImage) {
    const img_c* checker_board = make(cid::map_filetex).as<map_c>()->source_image();
    EXPECT_EQ(checker_board->width(), 64);
    const node_ref_c damaged = make(cid::map_filetex);
    damaged.set_text(filetex_path, folder.write(L"damaged.png", "no picture"));
    for (const node_ref_c node : {damaged, texture({1, 1, pixel_format::rg8}), texture({1, 1, pixel_format::rgbe8}),
                                  texture({0, 4, pixel_format::rgb8})}) {
        EXPECT_EQ(node.as<map_c>()->source_image(), checker_board);
    }
}

TEST_F(FileTexture, FindsSharesAndReloadsItsFile) {
    const auto save = [this](u8 value) {
        return picture<u8>(1, 1, pixel_format::rgb8, {value, value, value}).save(folder / L"wood.png", 0);
    };
    ASSERT_TRUE(save(51));
    const node_ref_c node = make(cid::map_filetex), twin = make(cid::map_filetex);
    sys::xvector_c<sys::path_c> resources;
    node.collect_resources(resources);
    node.set_text(filetex_path, L"Q:\\gone\\wood.png");
    node.collect_resources(resources);
    cache().folders.push_back(sys::path_c(folder.path()));
    node.collect_resources(resources);
    const sys::path_c found(folder / L"wood.png");
    EXPECT_THAT(resources, testing::ElementsAre(sys::path_c(L"Q:\\gone\\wood.png"), found));
    EXPECT_EQ(node.as<map_c>()->source_path(), found);

    twin.set_text(filetex_path, found);
    EXPECT_THAT(at(twin, 0, 0), is_grey(0.2f));
    ASSERT_TRUE(save(102));
    node.as<map_c>()->reload_source();
    EXPECT_THAT(at(twin, 0, 0), is_grey(0.4f));

    node.get_proxy()->after_load();
    EXPECT_EQ(node.get_text(filetex_path), L"Q:\\gone\\wood.png");
    cache().resolve_attribute_paths = true;
    node.get_proxy()->after_load();
    EXPECT_EQ(node.get_text(filetex_path), found.text());

    scene.graph().clear();
    EXPECT_FALSE(cache().release_path(found));
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
