#pragma once

#include "sys/img/image.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys::img {

/// The icons of a control, which its items name by index. A control takes this as its second
/// base; identity and lifetime are the control's.
class list_c {
public:
    virtual ~list_c() = default;

    xvector_c<img_c>& images() { return images_; }
    const xvector_c<img_c>& images() const { return images_; }

    /// Null for -1 and for any other index that is not in the list.
    const img_c* image(i64 index) const {
        return index >= 0 && std::cmp_less(index, images_.count()) ? &images_[static_cast<size_t>(index)] : nullptr;
    }

private:
    xvector_c<img_c> images_;
};

}  // namespace quillmark::qmkit::sys::img
