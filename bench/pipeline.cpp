// Times the pipeline on one image with one set of settings; pipeline.py makes the image and the table.
// Usage: pipeline_bench PLANES WIDTH HEIGHT RUNS [KEY=VALUE]...
#include "vel/pipeline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "sys/app/startup.h"
#include "sys/dag/dag.h"
#include "vel/settings_node.h"

using namespace quillmark::qmkit;

namespace {

bool assign(sys::dag::node_ref_c node, std::string_view assignment) {
    const size_t equals = assignment.find('=');
    for (const auto& [id, key] : sys::id_table) {
        if (equals == std::string_view::npos || assignment.substr(0, equals) != key) continue;
        node.set_text(id, sys::widen(assignment.substr(equals + 1)));
        return true;
    }
    return false;
}

int fail(const char* what, const char* detail) {
    std::fprintf(stderr, "pipeline_bench: %s %s\n", what, detail);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return fail("expected", "PLANES WIDTH HEIGHT RUNS [KEY=VALUE]...");
    const sys::point_t size{std::atoi(argv[2]), std::atoi(argv[3])};

    sys::startup();
    sys::dag_c document;
    document.register_class<qsc::xveltrafx_c<float>>();
    const sys::dag::node_ref_c node = document.create_node(cid::veltrafx);
    for (int i = 5; i < argc; ++i)
        if (!assign(node, argv[i])) return fail("unknown setting", argv[i]);

    // The image is read again for every run, so that no second copy of it counts towards the peak.
    const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    std::vector<float> planes(3 * count);
    for (int run = std::atoi(argv[4]); run > 0; --run) {
        const auto bytes = static_cast<std::streamsize>(planes.size() * sizeof(float));
        if (!std::ifstream(argv[1], std::ios::binary).read(reinterpret_cast<char*>(planes.data()), bytes))
            return fail("cannot read", argv[1]);

        const auto start = std::chrono::steady_clock::now();
        if (!vel::Vph_c::process(node, &planes[0], &planes[count], &planes[2 * count], size, sys::rect_t::at({}, size),
                                 1, vel::stage::all))
            return fail("out of", "memory");
        std::printf("%.3f\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sys::shutdown();
}
