// Whether the printing renderer smooths pictures it stretches to a rectangle (halftone) or
// stretches them with nearest-neighbour sampling. Process-wide; on by default.
#pragma once

namespace vantor {

bool ImageSmoothing() noexcept;
void SetImageSmoothing(bool value) noexcept;

}  // namespace vantor
