#pragma once

#include <gmock/gmock.h>

#include "host/filter_session.h"
#include "plugins/common/plugin.h"

namespace quillmark::Vph {

/// On Windows the entry point of the real module; elsewhere the same code, linked in for the sanitizers to watch.
ps::entry_t filter_under_test();

/// Every sample differs from its neighbours; at 32 bits a few are far above white.
host::picture_c test_picture(i32 width, i32 height, i32 planes, i32 depth);

/// The picture after the pipeline was called directly on `area`. Pixels where `mask` is 0 stay as they were.
host::picture_c processed_directly(host::picture_c picture, const host::descriptor_t& settings, ps::rect32_t area,
                                   const host::picture_c* mask = nullptr);

/// Settings of each type, with stages that depend on a pixel's place and on its neighbours.
host::descriptor_t lively_settings();

/// Plays an action without its dialog, and checks at its end that the filter has kept the host's rules.
struct action_t {
    explicit action_t(host::picture_c picture, const host::descriptor_t& settings = {}, host::registry_t stored = {},
                      ps::entry_t entry = filter_under_test())
        : registry(std::move(stored)), session(entry, registry, std::move(picture)) {
        session.scripting.play(settings);
    }
    ~action_t() { EXPECT_THAT(session.end(), testing::IsEmpty()); }

    host::filter_session_c* operator->() { return &session; }

    host::registry_t registry;
    host::filter_session_c session;
};

}  // namespace quillmark::Vph
