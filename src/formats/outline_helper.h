// Builds outline groups from the per-row (per-column) outline levels that files store.
#pragma once

namespace vantor {

class TSpreadSheetTableItemsBase;

class TSpreadSheetOutlineHelper {
 public:
  // Makes the innermost group holding `index` at least `level` deep (0: inside one group),
  // adding groups one level at a time. A group of the needed level that ends just before
  // `index` is extended rather than a new one started, so rows given in ascending order with
  // the same level end up in one group. A negative level, or an index outside the list, does
  // nothing; levels beyond the deepest one allowed are taken as the deepest.
  static void IncreaseOutlineLevelTo(TSpreadSheetTableItemsBase& items, int index, int level);
  // The same for every index from `start` to `finish`, in ascending order.
  static void IncreaseOutlineLevelTo(TSpreadSheetTableItemsBase& items, int start, int finish,
                                     int level);
};

}  // namespace vantor
