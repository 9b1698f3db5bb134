#include "sys/thread/handle.h"

#include <exception>
#include <utility>

namespace quillmark::qmkit::sys::thread {

bool handle_c::start(std::function<void()> routine) {
    if (thread_.joinable()) return false;
    try {
        thread_ = std::jthread(std::move(routine));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool handle_c::join() {
    if (!thread_.joinable()) return false;
    thread_.join();
    return true;
}

}  // namespace quillmark::qmkit::sys::thread
