#include "num/instruction_set.h"

#include <atomic>

namespace quillmark::qmkit::num {
namespace {

std::atomic<bool> avx2_allowed = true;

}  // namespace

bool uses_avx2() { return avx2_allowed && __builtin_cpu_supports("avx2"); }

void allow_avx2(bool allowed) { avx2_allowed = allowed; }

}  // namespace quillmark::qmkit::num
