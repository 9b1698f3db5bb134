#pragma once

#include <functional>
#include <thread>

namespace quillmark::qmkit::sys::thread {

/// One thread, or none; destruction joins it.
class handle_c {
public:
    /// False when a thread is already held or the system has none to give. The routine must not throw.
    [[nodiscard]] bool start(std::function<void()> routine);
    /// Waits for the thread to end; false when none is held.
    bool join();

private:
    std::jthread thread_;
};

}  // namespace quillmark::qmkit::sys::thread
