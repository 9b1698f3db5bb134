#include "plugins/tonemap/rectangles.h"

namespace quillmark::Vph {
namespace {

using record_t = ps::filter_record_t;
using big_t = ps::big_document_t;

big_t* big_document(const record_t& record) {
    return record.big_document && record.big_document->plugin_uses_32_bits ? record.big_document : nullptr;
}

ps::rect32_t get(const record_t& record, ps::rect32_t big_t::*wide, ps::rect16_t record_t::*classic) {
    const big_t* big = big_document(record);
    return big ? big->*wide : ps::to_rect32(record.*classic);
}

void set(record_t& record, ps::rect32_t big_t::*wide, ps::rect16_t record_t::*classic, ps::rect32_t rect) {
    if (big_t* big = big_document(record))
        big->*wide = rect;
    else
        record.*classic = ps::to_rect16(rect);
}

}  // namespace

ps::rect32_t get_filter_rect(const record_t& record) {
    return get(record, &big_t::filter_rect, &record_t::filter_rect);
}
ps::rect32_t get_in_rect(const record_t& record) { return get(record, &big_t::in_rect, &record_t::in_rect); }
ps::rect32_t get_out_rect(const record_t& record) { return get(record, &big_t::out_rect, &record_t::out_rect); }
ps::rect32_t get_mask_rect(const record_t& record) { return get(record, &big_t::mask_rect, &record_t::mask_rect); }

void set_in_rect(record_t& record, ps::rect32_t rect) { set(record, &big_t::in_rect, &record_t::in_rect, rect); }
void set_out_rect(record_t& record, ps::rect32_t rect) { set(record, &big_t::out_rect, &record_t::out_rect, rect); }
void set_mask_rect(record_t& record, ps::rect32_t rect) { set(record, &big_t::mask_rect, &record_t::mask_rect, rect); }

}  // namespace quillmark::Vph
