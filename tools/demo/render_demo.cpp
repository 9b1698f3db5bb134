// Renders the scene that `./run` shows off, polished spheres under festoon lights at dusk, as a G-buffer.
// Usage: render_demo FILE.exr

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "sys/img/gbuffer.h"
#include "sys/numeric.h"
#include "sys/sysinfo.h"
#include "sys/thread/parallel.h"

using namespace quillmark::qmkit;
using sys::vec3_t;

namespace {

constexpr int width = 1280, height = 720;
constexpr int samples = 8, bounces = 3;
constexpr float far = 60;

struct material_t {
    vec3_t albedo;
    vec3_t reflectance;  ///< Head-on; it rises to 1 at the edge.
};

struct sphere_t {
    vec3_t center;
    float radius;
};

struct ball_t : sphere_t {
    material_t material;
};

struct bulb_t : sphere_t {
    vec3_t radiance;
};

constexpr vec3_t lacquer = vec3_t::all(0.05f);
constexpr ball_t balls[] = {
    {{{0.1f, 1, 0.3f}, 1}, {{0.03f, 0.02f, 0.005f}, {0.95f, 0.68f, 0.28f}}},
    {{{-1.95f, 0.72f, -0.3f}, 0.72f}, {{0.7f, 0.03f, 0.025f}, lacquer}},
    {{{2.0f, 0.62f, -0.6f}, 0.62f}, {{0.8f, 0.78f, 0.72f}, lacquer}},
    {{{-0.85f, 0.3f, -1.7f}, 0.3f}, {{}, {0.85f, 0.87f, 0.9f}}},
    {{{3.7f, 0.85f, 2.4f}, 0.85f}, {{0.02f, 0.25f, 0.45f}, lacquer}},
    {{{-4.2f, 0.55f, 2.6f}, 0.55f}, {{}, {0.9f, 0.55f, 0.42f}}},
};

std::vector<bulb_t> hang_bulbs() {
    std::vector<bulb_t> bulbs = {
        {{{0.95f, 0.05f, -1.75f}, 0.018f}, {1600, 800, 250}},
        {{{-2.75f, 0.05f, -1.3f}, 0.016f}, {200, 700, 1700}},
        {{{-3, 7, -5}, 0.25f}, {210, 180, 150}},
    };
    const auto festoon = [&](vec3_t from, vec3_t to, float sag, int count) {
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const vec3_t place = lerp(from, to, t) - vec3_t{0, 4 * sag * t * (1 - t), 0};
            bulbs.push_back({{place, 0.022f}, i % 4 == 1 ? vec3_t{520, 450, 380} : vec3_t{600, 340, 130}});
        }
    };
    festoon({-5.5f, 3.6f, 0.5f}, {5.5f, 4.3f, 4}, 1.25f, 11);
    festoon({-10, 5.2f, 11}, {8, 3.9f, 7}, 1.7f, 14);
    return bulbs;
}

const std::vector<bulb_t> bulbs = hang_bulbs();

struct ray_t {
    vec3_t origin, direction;
};

struct hit_t {
    float distance;
    vec3_t normal;
    material_t material;
    vec3_t emission;
};

float smoothstep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

vec3_t sky(vec3_t direction) {
    const float up = std::abs(direction.y);
    const float west = std::pow(std::max(dot(direction, {0.37f, 0, 0.93f}), 0.0f), 7.0f);
    const vec3_t night = sys::lerp({0.025f, 0.035f, 0.08f}, {0.002f, 0.005f, 0.018f}, smoothstep(0, 0.3f, up));
    const vec3_t sunset = vec3_t{0.75f, 0.22f, 0.04f} * ((0.06f + west) * std::exp(-24 * up));
    // A lit house behind the camera gives the metals something to mirror.
    const vec3_t house = vec3_t{0.55f, 0.4f, 0.25f} * (smoothstep(0.1f, 1, -direction.z) * std::exp(-3 * up));
    return night + sunset + house;
}

material_t tile_at(vec3_t point) {
    const float u = (point.x + point.z) * 0.55f, v = (point.x - point.z) * 0.55f;
    const bool pale = static_cast<int>(std::floor(u) + std::floor(v)) % 2 != 0;
    return {pale ? vec3_t{0.2f, 0.19f, 0.18f} : vec3_t{0.05f, 0.05f, 0.06f}, vec3_t::all(0.03f)};
}

std::optional<hit_t> intersect(const ray_t& ray) {
    std::optional<hit_t> hit;
    if (const float distance = -ray.origin.y / ray.direction.y; distance > 0 && distance < far) {
        hit = {distance, {0, 1, 0}, tile_at(ray.origin + ray.direction * distance)};
    }
    const auto try_sphere = [&](const sphere_t& sphere, const material_t& material, vec3_t emission) {
        const vec3_t to_center = sphere.center - ray.origin;
        const float along = dot(to_center, ray.direction);
        const vec3_t aside = to_center - ray.direction * along;
        const float half_chord_squared = sphere.radius * sphere.radius - dot(aside, aside);
        if (along < 0 || half_chord_squared < 0) return;
        const float distance = along - std::sqrt(half_chord_squared);
        if (distance < (hit ? hit->distance : far)) {
            hit = {distance, (ray.direction * distance - to_center) / sphere.radius, material, emission};
        }
    };
    for (const ball_t& ball : balls) try_sphere(ball, ball.material, {});
    for (const bulb_t& bulb : bulbs) try_sphere(bulb, {}, bulb.radiance);
    return hit;
}

/// How much of a light gets past the balls; the shadows soften with their length.
float visibility(const ray_t& ray, float light_distance) {
    float share = 1;
    for (const ball_t& ball : balls) {
        const vec3_t to_center = ball.center - ray.origin;
        const float along = dot(to_center, ray.direction);
        if (along <= 0 || along >= light_distance) continue;
        share *= smoothstep(-0.06f * along, 0.06f * along, length(to_center - ray.direction * along) - ball.radius);
    }
    return share;
}

/// The irradiance from all bulbs, over pi.
vec3_t lamplight(vec3_t point, vec3_t normal) {
    vec3_t sum;
    for (const bulb_t& bulb : bulbs) {
        const float distance = length(bulb.center - point);
        const vec3_t direction = (bulb.center - point) / distance;
        const float form_factor = dot(normal, direction) * bulb.radius * bulb.radius / (distance * distance);
        if (form_factor > 0) sum += bulb.radiance * (form_factor * visibility({point, direction}, distance));
    }
    return sum;
}

/// The share of the sky that the balls leave open.
float openness(vec3_t point, vec3_t normal) {
    float share = 1;
    for (const ball_t& ball : balls) {
        const float distance = length(ball.center - point);
        share *=
            1 - std::max(dot(normal, ball.center - point), 0.0f) * ball.radius * ball.radius / std::pow(distance, 3.0f);
    }
    return share;
}

/// The light passes add up to "main".
enum pass : size_t { main_pass, background, lights, direct, ambient, specular, normals, depth, ao, pass_count };
constexpr const wchar_t* pass_names[] = {L"main",     L"background", L"lights", L"direct", L"ambient",
                                         L"specular", L"normals",    L"depth",  L"ao"};
using passes_t = std::array<vec3_t, pass_count>;

passes_t trace(const ray_t& ray, int bounces_left) {
    passes_t out{};
    const std::optional<hit_t> hit = intersect(ray);
    const float haze = hit ? smoothstep(12, far, hit->distance) : 1;
    out[background] = sky(ray.direction) * haze;
    out[depth] = vec3_t::all(hit ? hit->distance / far : 1);
    out[ao] = vec3_t::all(1);

    if (hit) {
        const vec3_t normal = hit->normal;
        const vec3_t point = ray.origin + ray.direction * hit->distance + normal * 1e-3f;
        const float cosine = -dot(ray.direction, normal);
        const vec3_t fresnel = lerp(hit->material.reflectance, vec3_t::all(1), std::pow(1 - cosine, 5.0f));
        const vec3_t matte = hit->material.albedo * (vec3_t::all(1) - fresnel) * (1 - haze);

        out[normals] = (normal + vec3_t::all(1)) / 2;
        out[ao] = vec3_t::all(openness(point, normal));
        out[lights] = hit->emission;
        out[direct] = matte * lamplight(point, normal);
        out[ambient] = matte * out[ao] * vec3_t{0.035f, 0.045f, 0.1f};
        if (bounces_left > 0) {
            const ray_t mirrored{point, normalize(ray.direction + normal * (2 * cosine))};
            out[specular] = fresnel * trace(mirrored, bounces_left - 1)[main_pass] * (1 - haze);
        }
    }
    for (size_t part = background; part <= specular; ++part) out[main_pass] += out[part];
    return out;
}

passes_t render_pixel(int x, int y) {
    constexpr vec3_t eye{0, 1.35f, -8};
    constexpr float focal_length = 1.05f * width;
    passes_t mean{};
    for (int i = 0; i < samples; ++i) {
        // A Fibonacci lattice within the pixel.
        const float dx = (static_cast<float>(i) + 0.5f) / samples,
                    dy = (static_cast<float>(i * 5 % samples) + 0.5f) / samples;
        const vec3_t toward{static_cast<float>(x - width / 2) + dx, static_cast<float>(height / 2 - y) - dy,
                            focal_length};
        const passes_t sample = trace({eye, normalize(toward)}, bounces);
        for (size_t part = 0; part < pass_count; ++part) mean[part] += sample[part] / samples;
    }
    return mean;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return std::fputs("usage: render_demo FILE.exr\n", stderr), 2;
    sys::sysinfo_init();
    sys::thread::pool_c pool;
    pool.start();

    std::vector<sys::img_c> images(pass_count, sys::img_c(width, height, sys::pixel_format::rgb32f));
    parallel_for(pool, height, [&](sys::thread::band_t band) {
        // Every band takes its share of the cheap sky and of the costly floor.
        for (int y = static_cast<int>(band.index); y < height; y += static_cast<int>(band.count)) {
            for (int x = 0; x < width; ++x) {
                const passes_t pixel = render_pixel(x, y);
                for (size_t part = 0; part < pass_count; ++part)
                    images[part].row<vec3_t>(y)[static_cast<size_t>(x)] = pixel[part];
            }
        }
    });

    sys::gbuffer_c gbuffer;
    for (size_t part = 0; part < pass_count; ++part) {
        images[part].convert(sys::pixel_format::rgb16f);
        if (part < depth) {
            gbuffer.add_image(pass_names[part], images[part]);
        } else {
            gbuffer.add_image(sys::wstring_c(pass_names[part]) + L".A", images[part], 0);
        }
    }
    if (!gbuffer.write_exr(sys::widen(argv[1]))) return std::fprintf(stderr, "cannot write %s\n", argv[1]), 1;
}
