/*
 * Stores the process-wide smoothing switch in one atomic flag, with relaxed loads and stores; it
 * starts on.
 */
#include "printing/image_smoothing.h"

#include <atomic>

namespace vantor {
namespace {
std::atomic<bool> imageSmoothing{true};
}

bool ImageSmoothing() noexcept { return imageSmoothing.load(std::memory_order_relaxed); }
void SetImageSmoothing(bool value) noexcept {
  imageSmoothing.store(value, std::memory_order_relaxed);
}

}  // namespace vantor
