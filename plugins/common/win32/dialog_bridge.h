#pragma once

#include "plugins/common/bridge.h"
#include "plugins/common/win32/dialog.h"

namespace quillmark::Vph {

/// The bits of a dialog's flags word, which keep its controls from answering each other.
namespace dialog_flag {
inline constexpr u32 listens = 0x01;           ///< the notifications of controls are read into the node
inline constexpr u32 trackbars_follow = 0x02;  ///< a trackbar moves with its edit
inline constexpr u32 ready = 0xFF;
}  // namespace dialog_flag

/// A bridge to the controls of a live dialog. Controls that the window lacks are passed over.
class dialog_bridge_c final : public bridge_c {
public:
    /// A read takes the values of those controls whose kind sends `notification` when the user changes them.
    dialog_bridge_c(HWND dialog, u32& flags, u32 notification = 0)
        : dialog_(dialog), flags_(flags), notification_(notification) {}

    /// Whether a read has changed the node.
    bool changed() const { return changed_; }

private:
    void transfer_attr(transfer_t mode, const setting_t& setting) override;
    void init(const setting_t& setting);
    void read(const setting_t& setting);
    void write(const setting_t& setting);
    bool read_edit(const setting_t& setting);
    void move_trackbar(const setting_t& setting);
    LRESULT send(i32 id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

    HWND dialog_;
    u32& flags_;
    u32 notification_;
    bool changed_ = false;
};

/// Answers a trackbar's WM_HSCROLL by typing its value into its edit, whose notification then changes the node.
void follow_trackbar(const message_t& message, u32& flags, sys::dag::node_ref_c node, section_t section);

}  // namespace quillmark::Vph
