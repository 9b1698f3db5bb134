#include "qsc/nodes/ibl.h"
#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/light.h"
#include "qsc/rttree/rttree.h"
#include "qsc/sampling/emitter_sampler.h"
#include "tests/support/bytes.h"
#include "tests/support/scenery.h"
#include "tests/support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const quillmark::qmkit::u8* data, size_t size);

namespace quillmark::qmkit::qsc {
namespace {

using namespace test;
using namespace obj;
using environment_c = ibl::xis_c<float>;

TEST(WarmUp, NeedsATraceAndReportsToIt) {
    scenery_c scene;
    EXPECT_FALSE(scene.warm_up(nullptr) || scene.warm_up(&scene));
    EXPECT_FALSE(scene.tree() || scene.emitters());

    EXPECT_TRUE(scene.warm_up(&scene.transcript));
    ASSERT_TRUE(scene.tree() && scene.emitters());
    EXPECT_EQ(scene.emitters()->total(), 0);
    EXPECT_EQ(scene.nodes(cid::ibl).get().as<xibl_c<float>>()->sampler.width(), 512);
    std::vector<std::string>& lines = scene.transcript.lines;
    EXPECT_EQ(std::erase_if(lines, [](auto& line) { return line.starts_with("Warm-up time: "); }), 1u);
    EXPECT_EQ(lines, (std::vector<std::string>{"Warming up meshes...", "Warming up generators...",
                                               "Warming up objects...", "Warming up illuminants...", "", ""}));

    scene.reset();
    EXPECT_FALSE(scene.tree() || scene.emitters());
}

TEST(WarmUp, PassesOverWhatIsMissingOrUnsound) {
    scenery_c scene;
    scene.graph().clear();
    const node_ref_c emitter = scene.add(cid::mtl_emitter);
    const mesh_c& unplaced = scene.add_mesh(scene.place<geom_c>({}), {flat_triangle(1, 1)}, emitter);
    const node_ref_c fur = scene.add(cid::gen_fur);
    fur.set_int(attr::fur_count, 10);
    scene.link(unplaced.owner_node(), attr::geom_out, fur, attr::fur_base);
    for (const u32 class_id : {cid::obj_light, cid::obj_cloud, cid::obj_field}) scene.add(class_id);
    scene.add_mesh({}, emitter).keys.clear();
    scene.add_mesh({flat_triangle(1, 1)}, emitter).keys.push_back({});
    const mesh_c& plain = scene.add_mesh({flat_triangle(1, 1)});

    scene.prepare();
    scene.warm();
    EXPECT_EQ(scene.tree()->primitive_count(), 1u + 10 * 3) << "fur grows on meshes that are not shown";
    EXPECT_EQ(scene.tree()->samples(), 1u) << "the keys of an unsound mesh cost no memory";
    EXPECT_TRUE(scene.emitters()->entries().empty());
    EXPECT_EQ(plain.owner()->number, 6u);
}

/// Two thousand triangles that stand still, and an object with nothing to show, whose keys decide the time samples.
struct ManyKeys : testing::Test {
    ManyKeys() { base = scene.add_mesh(still_triangles()).owner_node(); }

    std::vector<corners_t> still_triangles() {
        std::vector<corners_t> triangles(2000);
        for (corners_t& p : triangles) p = flat_triangle(2, 3, dice.point(1000));
        return triangles;
    }

    /// Another two thousand, which a cloud places where they are: they get a tree of their own.
    void add_instanced(const wchar_t* alias) {
        geom_c& source = scene.place<geom_c>();
        source.node().set_text(attr::obj_alias, alias);
        scene.add_mesh(source, still_triangles());
        cloud_c& cloud = scene.place<cloud_c>();
        cloud.node().set_text(attr::cloud_source, alias);
        cloud.allocate(1, 1);
        cloud.point(0, 0).frame = moved_to({});
    }

    /// The sizes of the scene's tree and of its subtrees.
    static std::vector<size_t> node_counts(const rttree_c& tree) {
        std::vector<size_t> counts{tree.node_count()};
        for (const auto& entry : tree.instancing()) {
            if (entry.subtree) counts.push_back(entry.subtree->node_count());
        }
        return counts;
    }

    static std::string refusal(double gib, size_t samples) {
        return "error: The ray-tracing tree would need at least " +
               std::string(std::string_view(sys::format("%.1f", gib))) + " GiB for the boxes of " +
               std::to_string(samples) + " time samples, more than the 4 GiB that it may take.";
    }

    dice_t dice;
    scenery_c scene;
    geom_c& keyed = scene.place<geom_c>();
    node_ref_c base;
};

TEST_F(ManyKeys, RefuseATreeWhoseBoxesWouldPassTheBudget) {
    keyed.pivots.keys.resize(100);
    ASSERT_TRUE(scene.warm_up(&scene.transcript));
    ASSERT_EQ(scene.tree()->samples(), 100u);
    const size_t nodes = scene.tree()->node_count();

    // Each sample has a box of six floats for every node: past 4 GiB from 76,000 samples on, were they allocated.
    constexpr size_t too_many = 100'000;
    keyed.pivots.keys.resize(too_many);
    const temp_dir_c folder;
    ASSERT_TRUE(scene.save_file(nullptr, folder / L"keys.qsc"));
    EXPECT_LT(folder.read(L"keys.qsc").size(), 8u << 20);
    scenery_c loaded;
    ASSERT_TRUE(loaded.load_file(nullptr, folder / L"keys.qsc"));

    EXPECT_FALSE(loaded.warm_up(&loaded.transcript));
    EXPECT_FALSE(loaded.tree() || loaded.emitters());
    EXPECT_EQ(loaded.transcript.errors(), 1u);
    const double gib = 24.0 * too_many * static_cast<double>(nodes) / (1 << 30);
    EXPECT_GT(gib, 4);
    EXPECT_EQ(std::ranges::count(loaded.transcript.lines, refusal(gib, too_many)), 1);
}

TEST_F(ManyKeys, CountTheBoxesOfEverySubtreeBeforeAnyTakesMemory) {
    for (const wchar_t* const alias : {L"first", L"second", L"third"}) add_instanced(alias);
    keyed.pivots.keys.resize(100);
    ASSERT_TRUE(scene.warm_up(&scene.transcript));
    const std::vector<size_t> counts = node_counts(*scene.tree());
    ASSERT_EQ(counts.size(), 4u);

    // Each tree's boxes alone stay within the budget, but are more than the test may allocate at once; the subtrees'
    // together stay within it too, and only the scene's own tree brings the sum past it.
    constexpr size_t samples = 19'500;
    const auto gib = [](size_t nodes) { return 24.0 * samples * static_cast<double>(nodes) / (1 << 30); };
    for (const size_t nodes : counts) EXPECT_GT(gib(nodes), 0.5) << nodes;
    const size_t subtree_nodes = counts[1] + counts[2] + counts[3];
    ASSERT_LT(gib(subtree_nodes), 4);
    ASSERT_GT(gib(counts[0] + subtree_nodes), 4);

    keyed.pivots.keys.resize(samples);
    transcript_c refused;
    EXPECT_FALSE(scene.warm_up(&refused));
    EXPECT_FALSE(scene.tree() || scene.emitters());
    EXPECT_EQ(refused.errors(), 1u);
    EXPECT_EQ(std::ranges::count(refused.lines, refusal(gib(counts[0] + subtree_nodes), samples)), 1);

    keyed.pivots.keys.resize(100);
    ASSERT_TRUE(scene.warm_up(&scene.transcript));
    EXPECT_EQ(node_counts(*scene.tree()), counts);
}

TEST_F(ManyKeys, TheFuzzTargetPassesOverARefusedScene) {
    for (const wchar_t* const alias : {L"first", L"second", L"third"}) add_instanced(alias);
    keyed.pivots.keys.resize(19'500);
    const std::string input = written_by([&](sys::marshal_c& out) {
        sys::trace::null_c silent;
        sys::marshal_c::ctx_t ctx{.stream = &out};
        return out.write_u16(sys::format_version) && scene.marshal(silent, ctx);
    });

    // Read as the target reads it, the scene is refused.
    reader_t reader(input);
    u16 version = 0;
    ASSERT_TRUE(reader.in.read_u16(version));
    scenery_c read;
    sys::trace::null_c silent;
    sys::marshal_c::ctx_t ctx{.stream = &reader.in, .version = version};
    ASSERT_TRUE(read.unmarshal(silent, ctx));
    EXPECT_FALSE(read.warm_up(&read.transcript));
    EXPECT_EQ(read.transcript.errors(), 1u);

    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const u8*>(input.data()), input.size()), 0);
}

/// Runs out of memory as it prints a given line.
class short_of_memory_c : public transcript_c {
public:
    explicit short_of_memory_c(std::string_view line) : fails_at(line) {}

private:
    void print_text(std::string_view text) override {
        if (text == fails_at) throw std::bad_alloc();
        lines.emplace_back(text);
    }

    std::string fails_at;
};

TEST_F(ManyKeys, AnswerFalseAndStayColdWhenMemoryRunsOut) {
    const node_ref_c fur = scene.add(cid::gen_fur);
    fur.set_int(attr::fur_count, 10);
    scene.link(base, attr::geom_out, fur, attr::fur_base);
    const size_t cold = scene.graph().nodes().count();

    // After the generators have made their nodes, and within the tree's build, while its workers run.
    for (const char* const line : {"Warming up objects...", "Warming up..."}) {
        SCOPED_TRACE(line);
        short_of_memory_c trace(line);
        bool warm = true;
        EXPECT_NO_THROW(warm = scene.warm_up(&trace));
        EXPECT_FALSE(warm);
        EXPECT_FALSE(scene.tree() || scene.emitters());
        EXPECT_EQ(scene.graph().nodes().count(), cold);
        EXPECT_EQ(trace.lines.back(), "error: There is not enough memory to warm up the scene.");
    }
    EXPECT_TRUE(scene.warm_up(&scene.transcript));
    EXPECT_EQ(scene.tree()->primitive_count(), 2000u + 10 * 3);
}

TEST(WarmUp, EveryEmitterWeighsWhatItEmits) {
    scenery_c scene;
    const node_ref_c watts = scene.add(cid::mtl_emitter), lux = scene.add(cid::mtl_emitter);
    lux.set_int(attr::emitter_units, 2);
    scene.add_mesh({flat_triangle(0, 0)}, watts);
    const mesh_c& lamp = scene.add_mesh({flat_triangle(1, 2), flat_triangle(3, 2)}, watts);
    const mesh_c& dark = scene.add_mesh({flat_triangle(1, 1)}, scene.add(cid::mtl_bsdf));
    const light_c& light = scene.place<light_c>();
    scene.add_mesh({flat_triangle(40.96f, 4 * 40.96f)}, lux);
    scene.warm();

    // 100 W at 17.5 lm/W, twice, and 100 lx on 2 m².
    const float sums[] = {0, 1750 / 4.0f, 1750, 3500, 3700};
    const auto entries = scene.emitters()->entries();
    ASSERT_EQ(entries.size(), std::size(sums));
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_FLOAT_EQ(entries[i].cdf, sums[i]);
    EXPECT_FLOAT_EQ(scene.emitters()->total(), 3700);
    EXPECT_TRUE(entries[2].node == lamp.node() && entries[2].triangle == 1);
    EXPECT_EQ(lamp.keys[0].triangles[1].emitter_index, 2);
    EXPECT_EQ(dark.keys[0].triangles[0].emitter_index, -1);
    EXPECT_EQ(light.emitter_index, 3);
}

sys::img_c picture(int width, int height, auto color_at) {
    sys::img_c image(width, height, sys::pixel_format::rgb32f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.row<vec3_t>(y)[x] = color_at(x, y);
    }
    return image;
}

TEST(EnvironmentSampler, AnEvenPictureIsOneLeaf) {
    environment_c sampler;
    for (const float grey : {3.0f, 0.0f}) {
        sampler.build(picture(16, 8, [=](int, int) { return vec3_t::all(grey); }));
        ASSERT_EQ(sampler.nodes().size(), 1u);
        EXPECT_DOUBLE_EQ(sampler.total(), grey > 0 ? 128 : 0);
        EXPECT_FLOAT_EQ(sampler.leaves()[0].inv_pdf, grey > 0 ? 4 * sys::pi : 0);
        EXPECT_EQ(sampler.leaves()[0].cdf, grey > 0 ? 1 : 0);
    }
}

TEST(EnvironmentSampler, IsolatesASunColumnsFirst) {
    environment_c sampler;
    sampler.build(picture(8, 8, [](int x, int y) { return vec3_t::all(x == 0 && y == 0 ? 1000 : 0); }));
    ASSERT_EQ(sampler.nodes().size(), 5u);
    EXPECT_EQ(sampler.nodes()[sampler.nodes()[0].left].rect, (sys::rect_t{0, 0, 1, 8}));
    const auto leaves = sampler.leaves();
    EXPECT_EQ(leaves[1].rect, (sys::rect_t{0, 0, 1, 1}));
    EXPECT_NEAR(leaves[1].inv_pdf, sys::pi / 4 * (1 - std::cos(sys::pi / 8)), 1e-6);
    EXPECT_TRUE(leaves[0].cdf == 0 && leaves[1].cdf == 1 && leaves[2].cdf == 1 && leaves[2].inv_pdf == 0);
}

TEST(EnvironmentSampler, LeavesHoldThePowerOfTheirPixels) {
    constexpr int width = 256, height = 128;
    dice_t dice;
    const sys::img_c image = picture(width, height, [&](int, int y) {
        return vec3_t{0.01f * y, std::exp(dice.number(6)), 1};
    });
    environment_c sampler;
    sampler.build(image);
    ASSERT_EQ(sampler.nodes().size(), 4095u);

    const auto sum_over = [&](const sys::rect_t& rect, auto weight) {
        double sum = 0;
        for (int y = rect.y0; y < rect.y1; ++y) {
            for (int x = rect.x0; x < rect.x1; ++x) {
                sum += dot(image.row<vec3_t>(y)[x], {0.212639f, 0.715169f, 0.072192f}) * weight(y);
            }
        }
        return sum;
    };
    constexpr double pi = sys::pi_v<double>;
    const auto solid_angle = [](int y) {
        return 2 * pi / width * (std::cos(pi * y / height) - std::cos(pi * (y + 1) / height));
    };
    const double mean = sum_over(image.bounds(), [](int) { return 1.0; }) / (width * height);
    const double whole = sum_over(image.bounds(), solid_angle);
    double so_far = 0;
    for (const auto& leaf : sampler.leaves()) {
        const double power = sum_over(leaf.rect, solid_angle);
        ASSERT_TRUE(leaf.is_leaf());
        ASSERT_NEAR(leaf.power, power / mean, 1e-3 * power / mean + 1e-6);
        ASSERT_NEAR(leaf.cdf, (so_far += power) / whole, 1e-4);
    }
    EXPECT_NEAR(so_far / whole, 1, 1e-9);

    for (const auto& node : sampler.nodes().first(sampler.inner_count())) {
        ASSERT_NEAR(sampler.nodes()[node.left].sum + sampler.nodes()[node.right].sum, node.sum, 1e-6);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
