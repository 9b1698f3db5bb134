// The rectangles of the filter record: in 32 bits where the host has them, else cut to 16.
#pragma once

#include "plugins/common/photoshop/filter_record.h"
#include "plugins/common/plugin.h"

namespace quillmark::Vph {

ps::rect32_t get_filter_rect(const ps::filter_record_t& record);
ps::rect32_t get_in_rect(const ps::filter_record_t& record);
ps::rect32_t get_out_rect(const ps::filter_record_t& record);
ps::rect32_t get_mask_rect(const ps::filter_record_t& record);

void set_in_rect(ps::filter_record_t& record, ps::rect32_t rect);
void set_out_rect(ps::filter_record_t& record, ps::rect32_t rect);
void set_mask_rect(ps::filter_record_t& record, ps::rect32_t rect);

}  // namespace quillmark::Vph
