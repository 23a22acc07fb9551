/*
 * Keeps cell borders in step with neighbouring cells and carries row and column style changes down
 * to cells. TSpreadSheetBordersEdit clones a borders part only when a side really changes, then
 * interns the result. The MergeBorders overloads work on one cell, on a row's cells against the
 * adjacent rows, or on a whole view. Calculate builds a new cell's style from its row, its column
 * and its neighbours. ProcessCellStyleChanges pushes a cell's changed sides onto its neighbours
 * and carries font changes into rich-text runs. ProcessTableItemStyleChanges applies a row's or
 * column's old-to-new difference to each crossing cell through TSpreadSheetCellStyleMergeHelper.
 */
#include "model/cell_style_helper.h"

#include <vector>

#include "model/cell.h"
#include "model/spreadsheet.h"
#include "model/table_items.h"
#include "model/table_view.h"
#include "platform/text.h"

namespace vantor {
namespace {

// The cell must have a style, and that style a borders part; both pointers are dereferenced.
const TSpreadSheetBordersHandle& BordersOf(const TSpreadSheetCell& cell) {
  return *cell.StyleHandle()->Borders();
}

// Merges a neighbour's side `from` into side `to` of `borders` (algorithm of the weights).
// `keepOverUnset`: a neighbour side that is not set leaves the side as it is.
void MergeSide(TSpreadSheetBordersEdit& borders, TcxBorder to,
               const TSpreadSheetBordersHandle& neighbour, bool weights, bool keepOverUnset) {
  // Uses the neighbour's side that faces this cell. For example, merging into bTop reads the top
  // neighbour's side from OppositeBorder(bTop).
  const TcxBorder from = OppositeBorder(to);
  const TSpreadSheetCellBorderStyle theirs = neighbour.BorderStyle(from);
  if (keepOverUnset && theirs == sscbsDefault) return;
  const TSpreadSheetBordersHandle& current = borders.Current();
  // A neighbour side of lower weight leaves the current side as it is. An equal or higher weight
  // goes on.
  if (weights && BorderStyleWeight(theirs) < BorderStyleWeight(current.BorderStyle(to))) return;
  // When the side already matches, Writable is not called, so no clone is made for it.
  if (current.IsEqual(neighbour, to, from)) return;
  // The first write clones the stored part, and later sides edit that same clone.
  TSpreadSheetBordersHandle& target = borders.Writable();
  target.SetBorderColor(to, neighbour.BorderColor(from));
  target.SetBorderStyle(to, theirs);
  // Marks the side as taken from a neighbour rather than set on the cell itself.
  target.SetBorderIsAuto(to, true);
}

void MergeNeighbours(TSpreadSheetBordersEdit& borders, const TSpreadSheetCell* left,
                     const TSpreadSheetCell* top, const TSpreadSheetCell* right,
                     const TSpreadSheetCell* bottom, bool weights, bool keepOverUnset) {
  if (top) MergeSide(borders, bTop, BordersOf(*top), weights, keepOverUnset);
  if (left) MergeSide(borders, bLeft, BordersOf(*left), weights, keepOverUnset);
  if (right) MergeSide(borders, bRight, BordersOf(*right), weights, keepOverUnset);
  if (bottom) MergeSide(borders, bBottom, BordersOf(*bottom), weights, keepOverUnset);
}

// Callers pass the side of the neighbour that faces the cell.
bool HasSetFacingSide(const TSpreadSheetCell* neighbour, TcxBorder side) {
  return neighbour && BordersOf(*neighbour).BorderStyle(side) != sscbsDefault;
}

}  // namespace

TSpreadSheetBordersHandle& TSpreadSheetBordersEdit::Writable() {
  // Clones only on the first call; later calls return the same clone.
  if (!clone_) clone_ = stored_->Clone();
  return *clone_;
}

TSpreadSheetBordersHandle* TSpreadSheetBordersEdit::Intern(TSpreadSheetBorders& table) {
  // With nothing written, the stored part is returned unchanged.
  if (!clone_) return stored_;
  // The table takes the clone, and the part it returns becomes the stored part.
  stored_ = table.AddBorders(std::move(clone_));
  return stored_;
}

void TSpreadSheetCellStyleHelper::MergeBorders(
    TSpreadSheetBordersEdit& borders, const TSpreadSheetCell* left, const TSpreadSheetCell* top,
    const TSpreadSheetCell* right, const TSpreadSheetCell* bottom, bool takeWeightIntoAccount) {
  // Works on the edit only: nothing is interned and no cell is changed. Unset neighbour sides are
  // merged too.
  MergeNeighbours(borders, left, top, right, bottom, takeWeightIntoAccount, false);
}

void TSpreadSheetCellStyleHelper::MergeBorders(TSpreadSheetCell& cell, const TSpreadSheetCell* left,
                                               const TSpreadSheetCell* top,
                                               const TSpreadSheetCell* right,
                                               const TSpreadSheetCell* bottom,
                                               TSpreadSheetCellStyles& cellStyles,
                                               bool takeWeightIntoAccount) {
  TSpreadSheetBordersEdit borders(cell.StyleHandle()->Borders());
  MergeNeighbours(borders, left, top, right, bottom, takeWeightIntoAccount, false);
  // No side changed: the cell keeps its style and nothing is interned.
  if (!borders.IsChanged()) return;
  // The reference holds the interned part while the cell's style is rebuilt around it.
  THashRef<TSpreadSheetBordersHandle> merged(borders.Intern(cellStyles.Borders()));
  auto style = cell.StyleHandle()->Clone();
  style->SetBorders(merged.get());
  // The new style is interned and held until the cell takes it.
  THashRef<TSpreadSheetCellStyleHandle> result(cellStyles.AddStyle(std::move(style)));
  cell.SetStyleHandle(result.get());
}

void TSpreadSheetCellStyleHelper::MergeBorders(
    const TDynamicItemList<TSpreadSheetCell>& currRowCells,
    const TDynamicItemList<TSpreadSheetCell>* prevRowCells,
    const TDynamicItemList<TSpreadSheetCell>* nextRowCells, TSpreadSheetCellStyles& cellStyles) {
  const TSpreadSheetCell* previous = nullptr;
  for (auto it = currRowCells.begin(); it != currRowCells.end(); ++it) {
    TSpreadSheetCell& cell = **it;
    const int column = cell.ColumnIndex();
    // A neighbour in the same row counts only in the adjacent column. For example, with cells at
    // columns 3 and 5, column 5 gets no left neighbour and column 3 no right one.
    const TSpreadSheetCell* left =
        previous && previous->ColumnIndex() == column - 1 ? previous : nullptr;
    const TSpreadSheetCell* right = nullptr;
    if (auto next = std::next(it);
        next != currRowCells.end() && (*next)->ColumnIndex() == column + 1)
      right = next->get();
    // The row lists passed in are already limited to the rows directly above and below; otherwise
    // they are null.
    const TSpreadSheetCell* top = prevRowCells ? prevRowCells->GetItem(column) : nullptr;
    const TSpreadSheetCell* bottom = nextRowCells ? nextRowCells->GetItem(column) : nullptr;
    // Weights apply here, so a lighter neighbour line never replaces a heavier one.
    MergeBorders(cell, left, top, right, bottom, cellStyles, true);
    previous = &cell;
  }
}

void TSpreadSheetCellStyleHelper::MergeBorders(TSpreadSheetTableView& view) {
  TSpreadSheetCellStyles& styles = view.SpreadSheet().CellStyles();
  // The try block makes sure EndUpdate runs even when a merge throws.
  view.BeginUpdate();
  try {
    const TSpreadSheetTableRow* previous = nullptr;
    for (auto it = view.Rows().begin(); it != view.Rows().end(); ++it) {
      const TSpreadSheetTableRow& row = **it;
      if (!row.Cells().Empty()) {
        const TDynamicItemList<TSpreadSheetCell>* prevCells =
            previous && previous->Index() == row.Index() - 1 ? &previous->Cells() : nullptr;
        const TDynamicItemList<TSpreadSheetCell>* nextCells = nullptr;
        if (auto next = std::next(it);
            next != view.Rows().end() && (*next)->Index() == row.Index() + 1)
          nextCells = &(*next)->Cells();
        MergeBorders(row.Cells(), prevCells, nextCells, styles);
      }
      // A row without cells still becomes the previous row, so the next row is compared against an
      // empty list.
      previous = &row;
    }
  } catch (...) {
    view.EndUpdate();
    throw;
  }
  view.EndUpdate();
}

void TSpreadSheetCellStyleHelper::Calculate(TSpreadSheetCell& cell) {
  TSpreadSheetTableView& view = cell.View();
  TSpreadSheetTableRow& row = cell.Row();
  const int r = row.Index(), c = cell.ColumnIndex();
  TSpreadSheetCellStyles& styles = view.SpreadSheet().CellStyles();
  const TSpreadSheetTableColumn* column = view.Columns().GetItem(c);
  TSpreadSheetCellStyleHandle* rowStyle = row.StyleHandle();
  // A column without its own item uses the repository's default style.
  TSpreadSheetCellStyleHandle* columnStyle = column ? column->StyleHandle() : styles.DefaultStyle();
  // Most new cells appear where nothing is styled, and often no border is set anywhere in the
  // workbook: then there is nothing to compute or to look up.
  const bool plain =
      rowStyle->IsDefault() && columnStyle->IsDefault() && cell.StyleHandle()->IsDefault();
  // There are borders somewhere when the borders table holds more than one part or the default
  // style's part is not the table's default borders.
  const bool anyBorders = styles.Borders().ItemCount() > 1 ||
                          styles.DefaultStyle()->Borders() != styles.Borders().DefaultBorders();
  if (plain && !anyBorders) return;
  // The bounds checks stop neighbour lookups at row and column 0 and at the largest indices.
  const TSpreadSheetCell* top = r > 0 ? view.GetCell(r - 1, c) : nullptr;
  const TSpreadSheetCell* left = c > 0 ? row.GetCell(c - 1) : nullptr;
  const TSpreadSheetCell* right = c < kMaxColumnIndex ? row.GetCell(c + 1) : nullptr;
  const TSpreadSheetCell* bottom = r < kMaxRowIndex ? view.GetCell(r + 1, c) : nullptr;
  // For an unstyled cell, only a neighbour's set side facing it is worth taking over.
  if (plain && !HasSetFacingSide(top, bBottom) && !HasSetFacingSide(left, bRight) &&
      !HasSetFacingSide(right, bLeft) && !HasSetFacingSide(bottom, bTop))
    return;

  const TSpreadSheetCellStyleHandle& base = rowStyle->IsDefault() ? *columnStyle : *rowStyle;
  // Assign overwrites every attribute and part of the clone with the base, rotation included, so
  // only the default mark comes from the cell's own style.
  auto style = cell.StyleHandle()->Clone();
  style->Assign(base);
  TSpreadSheetBordersEdit borders(base.Borders()->Clone());
  TSpreadSheetBordersHandle& sides = borders.Writable();
  // Left and right come from the column, top and bottom from the row. For example, a row with a
  // bottom line and a plain column gives the cell that bottom line.
  sides.Assign(*columnStyle->Borders(), bLeft);
  sides.Assign(*columnStyle->Borders(), bRight);
  sides.Assign(*rowStyle->Borders(), bTop);
  sides.Assign(*rowStyle->Borders(), bBottom);
  // A neighbour's side that is not set never takes away the row's or column's border: that is
  // what a new cell in a bordered row looks like in spreadsheets.
  MergeNeighbours(borders, left, top, right, bottom, false, true);
  // The merged part is interned and held until the style that uses it has been added.
  THashRef<TSpreadSheetBordersHandle> merged(borders.Intern(styles.Borders()));
  style->SetBorders(merged.get());
  THashRef<TSpreadSheetCellStyleHandle> result(styles.AddStyle(std::move(style)));
  cell.SetStyleHandle(result.get());
}

void TSpreadSheetCellStyleHelper::ProcessCellStyleChanges(TSpreadSheetCell& cell,
                                                          TSpreadSheetCellStyleHandle* prev,
                                                          TSpreadSheetCellStyleHandle* next) {
  if (!prev || !next) return;
  TCustomSpreadSheet& book = cell.SpreadSheet();
  TSpreadSheetCellStyles& styles = book.CellStyles();
  // Both handles are kept referenced for the rest of the call, while neighbours and the cell's
  // string are replaced.
  THashRef<TSpreadSheetCellStyleHandle> holdPrev(prev), holdNext(next);
  if (prev->Borders() != next->Borders()) {
    TSpreadSheetTableView& view = cell.View();
    const int r = cell.RowIndex(), c = cell.ColumnIndex();
    for (TcxBorder side : kAllBorders) {
      // Only sides that differ between the old and new parts reach a neighbour.
      if (prev->Borders()->IsEqual(*next->Borders(), side)) continue;
      TSpreadSheetCell* neighbour = nullptr;
      switch (side) {
        case bLeft:
          neighbour = c > 0 ? view.GetCell(r, c - 1) : nullptr;
          // The left neighbour takes this cell as its right neighbour, with no weights and with
          // unset sides included. So removing this cell's left line also clears the neighbour's
          // right line.
          if (neighbour) MergeBorders(*neighbour, nullptr, nullptr, &cell, nullptr, styles, false);
          break;
        case bTop:
          neighbour = r > 0 ? view.GetCell(r - 1, c) : nullptr;
          if (neighbour) MergeBorders(*neighbour, nullptr, nullptr, nullptr, &cell, styles, false);
          break;
        case bRight:
          neighbour = view.GetCell(r, c + 1);
          if (neighbour) MergeBorders(*neighbour, &cell, nullptr, nullptr, nullptr, styles, false);
          break;
        case bBottom:
          neighbour = view.GetCell(r + 1, c);
          if (neighbour) MergeBorders(*neighbour, nullptr, &cell, nullptr, nullptr, styles, false);
          break;
      }
    }
  }
  // The rest only concerns the font; parts are interned, so an unchanged font is the same pointer.
  if (prev->Font() == next->Font()) return;
  const auto* rich = dynamic_cast<const TSpreadSheetFormattedSharedString*>(cell.AsSharedString());
  // Only formatted shared strings carry per-run fonts that need rebuilding.
  if (!rich) return;
  const TSpreadSheetFontHandle& pf = *prev->Font();
  const TSpreadSheetFontHandle& nf = *next->Font();
  TSpreadSheetFonts& fonts = styles.Fonts();
  auto rebuilt = std::make_unique<TSpreadSheetFormattedSharedString>(rich->Value());
  for (const TSpreadSheetFormattedSharedStringRun& run : rich->Runs()) {
    std::unique_ptr<TSpreadSheetFontHandle> font =
        run.FontHandle ? run.FontHandle->Clone() : pf.Clone();
    // An attribute is copied only when the cell font changed it, so each run keeps its own
    // variations. For example, cell size 10 to 12 turns a red run at 10 into a red run at 12.
    if (pf.Charset() != nf.Charset()) font->SetCharset(nf.Charset());
    if (pf.Color() != nf.Color()) font->SetColor(nf.Color());
    if (pf.Pitch() != nf.Pitch()) font->SetPitch(nf.Pitch());
    if (pf.Script() != nf.Script()) font->SetScript(nf.Script());
    if (pf.Size() != nf.Size()) font->SetSize(nf.Size());
    // Font names are compared case-insensitively here.
    if (!SameTextIgnoreCase(pf.Name(), nf.Name())) font->SetName(nf.Name());
    TFontStyles bits = font->Style();
    for (uint8_t i = 0; i < kFontStyleCount; ++i) {
      const auto s = static_cast<TFontStyle>(i);
      // A style bit added or removed by the cell change is added to or removed from the run. A bit
      // the cell change left alone keeps the run's own setting.
      if (nf.Style().Contains(s) && !pf.Style().Contains(s)) bits.Include(s);
      if (!nf.Style().Contains(s) && pf.Style().Contains(s)) bits.Exclude(s);
    }
    font->SetStyle(bits);
    THashRef<TSpreadSheetFontHandle> interned(fonts.AddFont(std::move(font)));
    // Each run keeps its start index and tag and gets its interned font.
    rebuilt->AddRun(run.StartIndex, interned.get(), run.Tag);
  }
  // The rebuilt string goes through the string table, and the cell is pointed at the result.
  cell.SetAsSharedString(book.StringTable().Add(std::move(rebuilt)));
}

void TSpreadSheetCellStyleHelper::ProcessTableItemStyleChanges(TSpreadSheetTableItem& item,
                                                               TSpreadSheetCellStyleHandle* prev,
                                                               TSpreadSheetCellStyleHandle* next) {
  TSpreadSheetTableView& view = item.View();
  // Merging is skipped while the view locks it.
  if (!prev || !next || view.IsMergeCellStylesLocked()) return;
  TSpreadSheetCellStyleMergeHelper helper(prev, next);
  view.BeginUpdate();
  try {
    std::vector<TSpreadSheetCell*> cells;
    auto take = [&](TSpreadSheetCell* cell, const TSpreadSheetTableItem& crossing, int row,
                    int column) {
      // A missing cell is created only where the crossing row or column has a style of its own.
      // When the old style was the default, the new cell starts from that crossing style. For
      // example, a fill on row 3 over a bold column B creates B3 bold, and the fill is then
      // applied.
      if (!cell && !crossing.HasDefaultStyle()) {
        cell = &view.CreateCell(row, column);
        if (prev->IsDefault()) cell->SetStyleHandle(crossing.StyleHandle());
      }
      if (cell) cells.push_back(cell);
    };
    if (item.IsRow()) {
      auto& row = static_cast<TSpreadSheetTableRow&>(item);
      std::vector<TSpreadSheetTableColumn*> columns;
      // The loop runs over a list of columns collected before any cell is created.
      for (const auto& column : view.Columns()) columns.push_back(column.get());
      for (TSpreadSheetTableColumn* column : columns)
        take(row.GetCell(column->Index()), *column, row.Index(), column->Index());
    } else {
      std::vector<TSpreadSheetTableRow*> rows;
      for (const auto& row : view.Rows()) rows.push_back(row.get());
      for (TSpreadSheetTableRow* row : rows)
        take(row->GetCell(item.Index()), *row, row->Index(), item.Index());
    }
    // Each cell's changes happen inside one BeginUpdate and EndUpdate pair, so the cell's style is
    // interned once.
    for (TSpreadSheetCell* cell : cells)
      cell->EditStyle([&](TSpreadSheetCellStyle& style) {
        style.BeginUpdate();
        helper.ProcessCellStyle(style);
        style.EndUpdate();
      });
    // Only a row without a custom size has its best fit marked for recalculation.
    if (item.IsRow() && !item.IsCustomSize() && helper.IsUpdateBestFitNeeded())
      static_cast<TSpreadSheetTableRow&>(item).SetBestFitDirty();
  } catch (...) {
    view.EndUpdate();
    throw;
  }
  view.EndUpdate();
}

bool TSpreadSheetCellStyleMergeHelper::IsUpdateBestFitNeeded() const {
  // Pointer comparison is enough because parts are interned.
  return prev_->DataFormat() != new_->DataFormat() || prev_->Font() != new_->Font() ||
         prev_->States() != new_->States() || prev_->Borders() != new_->Borders();
}

// Applies only the attributes that differ between the old and new item style, so a cell keeps its
// own value for everything else. For example, a row that only gains a fill leaves a cell's bold
// font alone.
void TSpreadSheetCellStyleMergeHelper::ProcessCellStyle(TSpreadSheetCellStyle& style) const {
  const TSpreadSheetCellStyleHandle& p = *prev_;
  const TSpreadSheetCellStyleHandle& n = *new_;
  if (p.AlignHorz() != n.AlignHorz()) style.SetAlignHorz(n.AlignHorz());
  if (p.AlignHorzIndent() != n.AlignHorzIndent()) style.SetAlignHorzIndent(n.AlignHorzIndent());
  if (p.AlignVert() != n.AlignVert()) style.SetAlignVert(n.AlignVert());

  const TSpreadSheetBrushHandle& pb = *p.Brush();
  const TSpreadSheetBrushHandle& nb = *n.Brush();
  if (pb.BackgroundColor() != nb.BackgroundColor())
    style.Brush().SetBackgroundColor(nb.BackgroundColor());
  if (pb.ForegroundColor() != nb.ForegroundColor())
    style.Brush().SetForegroundColor(nb.ForegroundColor());
  if (pb.Style() != nb.Style()) style.Brush().SetStyle(nb.Style());

  const TSpreadSheetFontHandle& pf = *p.Font();
  const TSpreadSheetFontHandle& nf = *n.Font();
  TSpreadSheetCellFont& font = style.Font();
  if (pf.Charset() != nf.Charset()) font.SetCharset(nf.Charset());
  if (pf.Color() != nf.Color()) font.SetColor(nf.Color());
  if (pf.Size() != nf.Size()) font.SetSize(nf.Size());
  // The name is compared case-sensitively here.
  if (pf.Name() != nf.Name()) font.SetName(nf.Name());
  if (pf.Pitch() != nf.Pitch()) font.SetPitch(nf.Pitch());
  for (uint8_t i = 0; i < kFontStyleCount; ++i) {
    const auto s = static_cast<TFontStyle>(i);
    if (pf.Style().Contains(s) == nf.Style().Contains(s)) continue;
    // Each changed bit reads the font's current style again, so bits set in earlier rounds stay.
    TFontStyles bits = font.Style();
    nf.Style().Contains(s) ? bits.Include(s) : bits.Exclude(s);
    font.SetStyle(bits);
  }

  const TSpreadSheetBordersHandle& pd = *p.Borders();
  const TSpreadSheetBordersHandle& nd = *n.Borders();
  for (TcxBorder side : kAllBorders) {
    if (pd.BorderColor(side) != nd.BorderColor(side))
      style.GetBorder(side).SetColor(nd.BorderColor(side));
    if (pd.BorderStyle(side) != nd.BorderStyle(side))
      style.GetBorder(side).SetStyle(nd.BorderStyle(side));
  }

  for (uint8_t i = 0; i < kCellStateCount; ++i) {
    const auto s = static_cast<TSpreadSheetCellState>(i);
    if (p.States().Contains(s) != n.States().Contains(s)) style.SetState(s, n.States().Contains(s));
  }
  // The data format is replaced as a whole handle rather than attribute by attribute.
  if (p.DataFormat() != n.DataFormat()) style.DataFormat().SetHandle(n.DataFormat());
}

}  // namespace vantor
