#include "tests/support/win32/modules.h"

#include <gmock/gmock.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "sys/text/text.h"

namespace quillmark::qmkit::test {
namespace {

constexpr std::string_view of_windows[] = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
                                           "kernel32.dll", "msvcrt.dll",   "ole32.dll",    "shell32.dll",
                                           "user32.dll",   "uxtheme.dll",  "ws2_32.dll",   "wsock32.dll"};

/// Finds things in a loaded module by their relative addresses.
struct image_t {
    const std::byte* base;

    template <class T>
    const T* at(DWORD address) const {
        return reinterpret_cast<const T*>(base + address);
    }

    template <class T>
    const T* directory(int entry) const {
        const auto* headers = at<IMAGE_NT_HEADERS>(at<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return at<T>(headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
    }
};

i64 heap_bytes() {
    HANDLE heaps[64];
    i64 bytes = 0;
    for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps)))
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    return bytes;
}

i64 committed_bytes() {
    i64 bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region); at += region.RegionSize)
        if (region.State == MEM_COMMIT) bytes += static_cast<i64>(region.RegionSize);
    return bytes;
}

/// Wine's GetProcessHandleCount always answers 0.
int handle_count() {
    int count = 0;
    DWORD flags;
    for (std::uintptr_t value = 4; value < 0x2000; value += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    return count;
}

int thread_count() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    int count = 0;
    THREADENTRY32 thread{.dwSize = sizeof thread};
    for (BOOL found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

/// A process has only 1088 of these.
DWORD first_free_tls_slot() {
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

struct usage_t {
    i64 heap = heap_bytes(), committed = committed_bytes();
    int handles = handle_count(), threads = thread_count();
    DWORD tls_slot = first_free_tls_slot();
};

}  // namespace

std::wstring built_file(std::wstring_view name) { return host::module_c::beside_program(L"../" + std::wstring(name)); }

void expect_self_contained(std::wstring_view file) {
    const std::wstring path = built_file(file);
    const auto loaded = host::module_c::load(path);
    ASSERT_TRUE(loaded);
    const image_t image{reinterpret_cast<const std::byte*>(GetModuleHandleW(path.c_str()))};

    const auto* exports = image.directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    EXPECT_EQ(exports->NumberOfFunctions, 1u);
    EXPECT_STREQ(image.at<char>(*image.at<DWORD>(exports->AddressOfNames)), "PluginMain");

    for (auto* import = image.directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name;
         ++import) {
        const std::string_view name = image.at<char>(import->Name);
        EXPECT_TRUE(std::ranges::any_of(of_windows, [&](auto own) { return sys::equals_ignoring_case(own, name); }))
            << name;
    }
}

void expect_steady_usage(int rounds, const std::function<void()>& round) {
    const auto repeat = [&](int count) {
        while (count-- > 0) round();
    };

    // A host keeps the system's libraries loaded, and some of Wine's would leak.
    for (const std::string_view library : of_windows) LoadLibraryA(library.data());

    // The first rounds fill the system's own caches.
    repeat(3);
    const usage_t before;
    repeat(rounds);
    const usage_t after;
    EXPECT_LT(after.heap - before.heap, rounds * 64);
    EXPECT_LT(after.committed - before.committed, 1 << 20);
    EXPECT_EQ(after.handles, before.handles);
    EXPECT_EQ(after.threads, before.threads);
    EXPECT_EQ(after.tls_slot, before.tls_slot);
}

void expect_steady_reloading(std::wstring_view file, const std::function<void(const host::module_c&)>& use) {
    const std::wstring path = built_file(file);
    expect_steady_usage(50, [&] {
        use(host::module_c::load(path).value());
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    });
}

}  // namespace quillmark::qmkit::test
