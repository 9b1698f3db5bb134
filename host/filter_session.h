#pragma once

#include "host/session.h"
#include "host/tile.h"
#include "plugins/common/photoshop/filter_record.h"

namespace quillmark::qmkit::host {

/// Runs a filter module on an RGB picture, whose fourth plane, if it has one, is its transparency.
class filter_session_c final : public session_c {
public:
    filter_session_c(ps::entry_t entry, registry_t& registry, picture_c picture);

    /// Ready for a run. Change it to play another host: other tiles, a missing table, no 32-bit coordinates.
    ps::filter_record_t record{};

    /// Receives what the module's dialog wants drawn, as an 8-bit RGB picture.
    std::function<void(const picture_c&, ps::point32_t position, void* device_context)> on_display;

    /// Changes what advanceState has just handed to the module, to play a host that answers otherwise than asked.
    std::function<void(ps::filter_record_t&)> on_served;

    /// Where the rows of the input and of the output lie, to play a host that does not align them.
    tile_layout_t input_layout, output_layout;

    /// Limits the filter to the bounding box of a selection: one 8-bit plane of the picture's size.
    /// As for any filter that says it writes outside the selection, the host does not clip to the mask itself.
    /// False when the mask selects nothing.
    bool select(picture_c mask);

    /// Sends one selector, and takes the pixels that it leaves.
    ps::result_t call(ps::filter_selector_t selector);

    /// Sends the selectors of a whole run, and gives the first failure.
    ps::result_t run();

    /// The picture with all that the filter has written, also in a run that failed.
    const picture_c& output() const { return output_; }

private:
    struct request_t {
        ps::rect32_t in, out, mask;
    };

    void set_filter_rect(ps::rect32_t rect);
    request_t request() const;
    bool wants_more() const;
    ps::result_t resume();
    void take_output();
    bool serve(tile_c& tile, const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane,
               tile_layout_t layout = {});
    ps::result_t advance_state();
    ps::result_t display_pixels(const ps::pixel_map_t* map, const ps::rect32_t* source, i32 row, i32 column,
                                void* device_context);
    void dispose_kept_handles() override;

    picture_c input_, output_, mask_;
    tile_c in_tile_, out_tile_, mask_tile_;
    ps::big_document_t big_document_{};
};

}  // namespace quillmark::qmkit::host
