// Builds a tree over a mesh and traces random rays through it, one at a time, beside Embree at its high build quality.

#include <embree3/rtcore.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "qsc/nodes/obj/geom.h"
#include "qsc/rttree/rttree.h"
#include "sys/sysinfo.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::qsc;

namespace {

constexpr float radius = 1000;
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr size_t ray_count = 300'000;

struct line_t {
    vec3_t origin, direction;
};

/// A lumpy ball of 2 side² triangles.
const obj::mesh_c::key_t& add_ball(scene_c& scene, u32 side) {
    obj_c& object = *scene.create_object(cid::obj_geom);
    object.pivots.push_back(num::pivot_t::identity());
    obj::mesh_c& mesh = *scene.graph().create_node(cid::obj_mesh).as<obj::mesh_c>();
    scene.graph().connect_attrs(mesh.node(), attr::mesh_out, object.node(), attr::geom_meshes);
    mesh.bind_owner(true);

    auto& key = mesh.allocate((side + 1) * side, 2 * side * side);
    for (u32 i = 0; i < key.vertices.count(); ++i) {
        const float polar = sys::pi * (i / side + 0.5f) / (side + 1), azimuth = 2 * sys::pi * (i % side) / side;
        const vec3_t p{std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
        const float lumps = std::sin(9 * p.x) * std::sin(11 * p.y) * std::sin(13 * p.z);
        key.vertices[i].position = p * (radius * (1 + 0.25f * lumps));
    }
    for (u32 i = 0; i < side * side; ++i) {
        const u32 next = i / side * side + (i + 1) % side;
        key.triangles[2 * i].vertex = {i, i + side, next};
        key.triangles[2 * i + 1].vertex = {next, i + side, next + side};
    }
    return key;
}

/// From all around the ball to points in and near it.
std::vector<line_t> random_lines() {
    std::mt19937 engine;
    std::normal_distribution<float> normal;
    const auto blob = [&] { return vec3_t{normal(engine), normal(engine), normal(engine)}; };
    std::vector<line_t> lines(ray_count);
    for (line_t& line : lines) {
        line.origin = normalize(blob()) * (2 * radius);
        line.direction = normalize(blob() * (radius / 2) - line.origin);
    }
    return lines;
}

class embree_c {
public:
    explicit embree_c(const obj::mesh_c::key_t& key) {
        using vertex_t = obj::mesh_c::vertex_t;
        using triangle_t = obj::mesh_c::triangle_t;
        rtcSetSharedGeometryBuffer(mesh_, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, key.vertices.data(),
                                   offsetof(vertex_t, position), sizeof(vertex_t), key.vertices.count());
        rtcSetSharedGeometryBuffer(mesh_, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, key.triangles.data(),
                                   offsetof(triangle_t, vertex), sizeof(triangle_t), key.triangles.count());
        rtcSetGeometryBuildQuality(mesh_, RTC_BUILD_QUALITY_HIGH);
        rtcCommitGeometry(mesh_);
    }
    ~embree_c() { rtcReleaseScene(scene_), rtcReleaseGeometry(mesh_), rtcReleaseDevice(device_); }

    void build() {
        if (scene_) rtcReleaseScene(scene_);
        scene_ = rtcNewScene(device_);
        rtcSetSceneBuildQuality(scene_, RTC_BUILD_QUALITY_HIGH);
        rtcAttachGeometry(scene_, mesh_);
        rtcCommitScene(scene_);
    }

    float trace(const line_t& line) const {
        const auto& [from, along] = line;
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit query{.ray = {from.x, from.y, from.z, 0, along.x, along.y, along.z, 0, infinity, ~0u},
                        .hit = {.geomID = RTC_INVALID_GEOMETRY_ID}};
        rtcIntersect1(scene_, &context, &query);
        return query.ray.tfar;
    }

private:
    RTCDevice device_ = rtcNewDevice(nullptr);
    RTCGeometry mesh_ = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
    RTCScene scene_ = nullptr;
};

float trace(const rttree_c& tree, const line_t& line) {
    rttree::hit_t hit;
    tree.intersect({line.origin, line.direction, &hit}, 0, infinity, false, false);
    return hit.hit ? hit.t : infinity;
}

/// The best times of two jobs that take turns, in seconds.
std::array<double, 2> race(auto ours, auto theirs) {
    const auto time = [](auto& job) {
        const auto start = std::chrono::steady_clock::now();
        job();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::array<double, 2> best{infinity, infinity};
    for (int run = 0; run < 5; ++run) best = {std::min(best[0], time(ours)), std::min(best[1], time(theirs))};
    return best;
}

void compare(u32 side, std::span<const line_t> lines) {
    scene_c scene;
    const auto& key = add_ball(scene, side);
    const sys::owned<rttree_c> tree = rttree_c::create(cid::bvh);
    embree_c peer(key);
    sys::trace::null_c silent;
    const auto build = race([&] { tree->build_from_scene(silent, scene); }, [&] { peer.build(); });

    std::vector<float> ours(lines.size()), theirs(lines.size());
    const auto rays =
        race([&] { std::ranges::transform(lines, ours.begin(), [&](auto& line) { return trace(*tree, line); }); },
             [&] { std::ranges::transform(lines, theirs.begin(), [&](auto& line) { return peer.trace(line); }); });
    size_t differing = 0;
    for (size_t i = 0; i < lines.size(); ++i) differing += std::abs(ours[i] - theirs[i]) > radius * 1e-4f;

    const auto n = static_cast<double>(key.triangles.count());
    std::printf("%9.0f %8.0f %8.0f %6.1f %11.1f %8.0f %8.0f %6.1f %9zu\n", n, build[0] * 1e3, build[1] * 1e3,
                build[0] / build[1], build[0] * 1e9 / (n * std::log2(n)), rays[0] * 1e9 / ray_count,
                rays[1] * 1e9 / ray_count, rays[0] / rays[1], differing);
}

}  // namespace

int main() {
    // Every build gets fresh pages, as a first one does. Left alone, glibc would recycle those of the smaller meshes
    // only.
    for (const int limit : {M_MMAP_THRESHOLD, M_TRIM_THRESHOLD}) mallopt(limit, 64 << 10);
    sys::sysinfo_init();
    const std::vector<line_t> lines = random_lines();
    std::puts("triangles build ms   Embree  ratio ns/(n lg n)   ray ns   Embree  ratio differing");
    for (const u32 side : {224, 400, 708}) compare(side, lines);
}
