#include "sys/img/cache.h"

#include <vector>

#include "sys/io/file.h"

namespace quillmark::qmkit::sys::img {

namespace {

img_c make_checker_board() {
    img_c image(64, 64, pixel_format::rgb8);
    image.fill_checker({181, 32, 2}, {220, 220, 220}, 16);
    return image;
}

/// C:\tex\wood.png below D:\maps is D:\maps\C\tex\wood.png.
path_c mirrored_in(path_c folder, const path_c& path) {
    const wstring_c drive = path_c::get_drive(path);
    if (!drive.empty()) folder.append(drive.view().substr(0, 1));
    return folder.append(path_c::get_dir(path)).append(path_c::get_filename(path));
}

path_c directly_in(path_c folder, const path_c& path) { return folder.append(path_c::get_filename(path)); }

}  // namespace

cache_c::cache_c() : default_path(L"$(default)") { fallback_ = record(default_path, make_checker_board()); }

cache_c::~cache_c() {
    static std::vector<std::unique_ptr<img_c>> still_held;
    for (auto& [path, entry] : by_path_) {
        const u64 own_refs = entry.image.get() == fallback_ ? 1 : 0;
        if (entry.refs > own_refs) still_held.push_back(std::move(entry.image));
    }
}

void cache_c::init() {
    if (!instance) instance = new cache_c;
}

void cache_c::shutdown() { delete std::exchange(instance, nullptr); }

img_c* cache_c::get(const path_c& path) {
    path_c resolved = path;
    if (!resolve_path(resolved)) return nullptr;
    if (img_c* shared = share(resolved)) return shared;
    img_c image;
    return image.load(resolved) ? record(resolved, std::move(image)) : nullptr;
}

img_c* cache_c::add(const path_c& path, const img_c& image) {
    img_c* shared = share(path);
    return shared ? shared : record(path, image);
}

bool cache_c::release(const img_c* image) {
    const path_c* path = by_image_.find(image);
    return path && release_path(path_c(*path));  // a copy, since the recorded path may go
}

bool cache_c::release_path(const path_c& path) {
    entry_t* entry = by_path_.find(path);
    if (!entry) return false;
    if (entry->refs > 1) {
        --entry->refs;
    } else if (entry->image.get() != fallback_) {
        by_image_.erase(entry->image.get());
        by_path_.erase(path);
    }
    return true;
}

bool cache_c::reload(img_c* image) {
    const path_c* path = by_image_.find(image);
    img_c fresh;
    if (!path || !fresh.load(*path)) return false;
    *image = std::move(fresh);
    return true;
}

bool cache_c::resolve_path(path_c& path) const {
    if (!path.valid()) return false;
    if (path == default_path || file_exists(path)) return true;
    for (const auto place : {mirrored_in, directly_in}) {
        for (size_t i = folders.count(); i-- > 0;) {
            if (!folders[i].valid()) continue;
            const path_c candidate = place(folders[i], path);
            if (!file_exists(candidate)) continue;
            path.assign(candidate);
            return true;
        }
    }
    return false;
}

img_c* cache_c::share(const path_c& path) {
    entry_t* entry = by_path_.find(path);
    if (!entry) return nullptr;
    ++entry->refs;
    return entry->image.get();
}

img_c* cache_c::record(const path_c& path, img_c image) {
    img_c* recorded = by_path_.insert(path, {1, std::make_unique<img_c>(std::move(image))})->image.get();
    by_image_.insert(recorded, path);
    return recorded;
}

}  // namespace quillmark::qmkit::sys::img
