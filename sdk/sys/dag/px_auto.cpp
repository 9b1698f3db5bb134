#include "sys/dag/px_auto.h"

#include "sys/dag/dag.h"

namespace quillmark::qmkit::sys::dag {

class pimpl_px_auto_c {
public:
    explicit pimpl_px_auto_c(px_auto_c& owner) : owner_(owner) { document_.user_pointer = this; }

    node_ref_c node() {
        if (node_) return node_;
        class_id_ = owner_.class_id();
        document_.register_class(class_id_, []() -> owned<px_node_c> { return make_owned<data_c>(); });
        return document_.create_node(class_id_);
    }

private:
    /// The proxy of the block's node. A factory takes no arguments, so it finds its block through the document.
    class data_c : public px_node_c {
    public:
        u32 class_id() const override { return block().class_id_; }
        bool is_a(u32 id) const override { return id == class_id() || px_node_c::is_a(id); }

        void declare_attributes() override {
            block().node_ = node();
            block().owner_.declare_attributes();
        }

    private:
        pimpl_px_auto_c& block() const { return *static_cast<pimpl_px_auto_c*>(node().dag()->user_pointer); }
    };

    px_auto_c& owner_;
    u32 class_id_ = 0;
    dag_c document_;
    node_ref_c node_;
};

px_auto_c::px_auto_c() : pimpl_(std::make_unique<pimpl_px_auto_c>(*this)) {}
px_auto_c::~px_auto_c() = default;

node_ref_c px_auto_c::node() { return pimpl_->node(); }

}  // namespace quillmark::qmkit::sys::dag
