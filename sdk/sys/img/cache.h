#pragma once

#include <memory>

#include "sys/img/image.h"
#include "sys/io/path.h"
#include "sys/set.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys::img {

/// The images loaded from files, shared by reference count. For the host's thread only.
class cache_c {
public:
    /// Null before `init` and after `shutdown`.
    static inline cache_c* instance = nullptr;

    static void init();
    /// Images that are still held stay valid until the module is unloaded.
    static void shutdown();

    /// "$(default)", the checker board that stands in for a missing file. It is always there.
    const path_c default_path;
    /// Where `resolve_path` looks for missing files, last folder first.
    xvector_c<path_c> folders;
    /// Whether map nodes are to store the paths that `resolve_path` finds for them.
    bool resolve_attribute_paths = false;

    /// The image of a file, with one more reference; null when it cannot be found or loaded.
    [[nodiscard]] img_c* get(const path_c& path);
    /// Like `get`, but a path that is not cached yet gets a copy of `image`, and no file is sought.
    img_c* add(const path_c& path, const img_c& image);

    /// Drops a reference, and with the last one the image. False for what the cache does not hold.
    bool release(const img_c* image);
    bool release_path(const path_c& path);

    /// Loads the file again into the same object; on failure the image keeps its pixels.
    bool reload(img_c* image);

    /// Whether the path is `default_path` or names a file, after rewriting it if a search folder has the file.
    bool resolve_path(path_c& path) const;

private:
    struct entry_t {
        u64 refs;
        std::unique_ptr<img_c> image;
    };

    cache_c();
    ~cache_c();

    img_c* share(const path_c& path);
    img_c* record(const path_c& path, img_c image);

    xset_c<path_c, entry_t> by_path_;
    xset_c<const img_c*, path_c> by_image_;
    const img_c* fallback_ = nullptr;
};

}  // namespace quillmark::qmkit::sys::img
