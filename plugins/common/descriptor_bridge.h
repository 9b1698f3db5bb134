#pragma once

#include "plugins/common/bridge.h"

namespace quillmark::Vph {

/// A bridge to one of Photoshop's descriptors, in which a setting goes by its attribute id. A value that cannot be
/// read leaves its setting as it is; one that cannot be written is left out.
class descriptor_bridge_c : public bridge_c {
protected:
    virtual ps::result_t get(u32 key, ps::boolean_t& value) = 0;
    virtual ps::result_t get(u32 key, i32& value) = 0;
    virtual ps::result_t get(u32 key, double& value) = 0;

    virtual void put(u32 key, bool value) = 0;
    virtual void put(u32 key, i32 value) = 0;
    virtual void put(u32 key, double value) = 0;

private:
    void transfer_attr(transfer_t mode, const setting_t& setting) final;
    void read(sys::dag::plug_ref_c plug);
    void write(sys::dag::plug_ref_c plug);
};

}  // namespace quillmark::Vph
