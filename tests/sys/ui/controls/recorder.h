#pragma once

#include <gmock/gmock.h>

#include "sys/dag/listener.h"
#include "sys/text/format.h"

namespace quillmark::qmkit::sys::ui::control {

using dag::node_ref_c;
using dag::plug_ref_c;

/// Writes down what it hears from one class of control, with nodes as their uids, and then runs `react`.
class recorder_c : public dag::listener_c {
public:
    explicit recorder_c(u32 sender) : sender_(sender) {}

    bool on_node_created(node_ref_c node, u32 sender) override { return note(sender, created(node)); }
    bool on_node_selected(node_ref_c node, bool focus, u32 sender) override {
        return note(sender, selected(node, focus));
    }
    bool on_connection(plug_ref_c output, plug_ref_c input, bool connected, u32 sender) override {
        EXPECT_TRUE(output.is_output());
        return note(sender, linked(output.owner(), input.id(), connected));
    }
    bool on_attr_changed(node_ref_c, u32 id, u32 sender) override { return note(sender, changed(id)); }

    static std::string created(node_ref_c node) { return format("created %u", node.uid()).c_str(); }
    static std::string selected(node_ref_c node, bool focus = false) {
        return format(focus ? "focused %u" : "selected %u", node.uid()).c_str();
    }
    static std::string linked(node_ref_c source, u32 input_id, bool connected = true) {
        return format(connected ? "linked %u to %u" : "unlinked %u from %u", source.uid(), input_id).c_str();
    }
    static std::string changed(u32 id) { return format("changed %u", id).c_str(); }

    /// What was heard since the last time.
    std::vector<std::string> take() { return std::exchange(calls_, {}); }

    std::function<void()> react;

private:
    bool note(u32 sender, std::string call) {
        EXPECT_EQ(sender, sender_);
        calls_.push_back(std::move(call));
        if (react) react();
        return true;
    }

    u32 sender_;
    std::vector<std::string> calls_;
};

}  // namespace quillmark::qmkit::sys::ui::control
