// The C++ runtime and its thread library are linked into each module, but were written to last as long as a process.
// They never give back their locks, their record of each thread, their TLS slot (of which a process has 1088) or the
// reserve for throwing exceptions, while a host may load and unload a module any number of times.
//
// So the modules link a copy of the thread library whose calls for such things lead here (runtime_cleanup.symbols),
// and whatever it still holds after the module's last destructor is given back.

#include <pthread.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <cstring>

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

// Nothing here may need a lock or a constructor: it serves the code that those rely on.

constinit std::atomic<HANDLE> own_heap;
constinit std::array<std::atomic<HANDLE>, 2048> open_handles{};  // any more than these are not remembered
constinit DWORD tls_slot = TLS_OUT_OF_INDEXES;

HANDLE heap() {
    if (!own_heap) {
        const HANDLE fresh = HeapCreate(0, 0, 0);
        if (HANDLE none = nullptr; !own_heap.compare_exchange_strong(none, fresh)) HeapDestroy(fresh);
    }
    return own_heap;
}

void replace_handle(HANDLE from, HANDLE to) {
    for (std::atomic<HANDLE>& place : open_handles)
        if (HANDLE seen = from; place == from && place.compare_exchange_strong(seen, to)) return;
}

HANDLE remembered(HANDLE handle) {
    replace_handle(nullptr, handle);
    return handle;
}

struct cleanup_t {
    ~cleanup_t() {
        __gnu_cxx::__freeres();
        _pthread_cleanup_dest(pthread_self());  // frees this thread's thread-local variables
        for (const HANDLE handle : open_handles)
            if (handle) CloseHandle(handle);
        if (tls_slot != TLS_OUT_OF_INDEXES) TlsFree(tls_slot);
        if (const HANDLE used = own_heap.exchange(nullptr)) HeapDestroy(used);
    }
};

/// Made first, and so destroyed last.
[[gnu::init_priority(101)]] const cleanup_t cleanup;

}  // namespace

extern "C" {

void* threads_malloc(size_t size) { return heap() ? HeapAlloc(heap(), HEAP_ZERO_MEMORY, size) : nullptr; }

void* threads_calloc(size_t count, size_t size) { return threads_malloc(count * size); }

void* threads_realloc(void* block, size_t size) {
    return block ? HeapReAlloc(heap(), 0, block, size) : threads_malloc(size);
}

char* threads_strdup(const char* text) {
    auto* copy = static_cast<char*>(threads_malloc(std::strlen(text) + 1));
    return copy ? std::strcpy(copy, text) : nullptr;
}

void threads_free(void* block) {
    if (block) HeapFree(heap(), 0, block);
}

// These take the place of entries of the import table, so they are pointers.

constinit decltype(&CreateEventA) threads_create_event = [](auto... args) { return remembered(CreateEventA(args...)); };

constinit decltype(&CreateSemaphoreA) threads_create_semaphore = [](auto... args) {
    return remembered(CreateSemaphoreA(args...));
};

constinit decltype(&DuplicateHandle) threads_duplicate_handle = [](HANDLE from, HANDLE source, HANDLE to, HANDLE* copy,
                                                                   auto... args) {
    const BOOL done = DuplicateHandle(from, source, to, copy, args...);
    if (done) remembered(*copy);
    return done;
};

constinit decltype(&CloseHandle) threads_close_handle = [](HANDLE handle) {
    replace_handle(handle, nullptr);
    return CloseHandle(handle);
};

/// The system lists every critical section that has debugging information, and these vanish with the heap.
constinit decltype(&InitializeCriticalSection) threads_init_section = [](CRITICAL_SECTION* section) {
    InitializeCriticalSectionEx(section, 0, CRITICAL_SECTION_NO_DEBUG_INFO);
};

constinit decltype(&TlsAlloc) threads_tls_alloc = [] { return tls_slot = TlsAlloc(); };
}
