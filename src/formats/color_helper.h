// Colour arithmetic the formats share.
#pragma once

#include "model/types.h"

namespace vantor {

class TSpreadSheetColorHelper {
 public:
  // Lightens (tint > 0) or darkens (tint < 0) a colour by moving its lightness toward white or
  // black: L becomes L x (1 + tint) or L x (1 - tint) + tint, hue and saturation kept. Tints
  // beyond -1..1 count as -1 or 1. A tint of 0 and colours that are not plain RGB values
  // (clDefault, system colours) come back unchanged.
  static TColor ApplyTint(TColor color, double tint);
};

}  // namespace vantor
