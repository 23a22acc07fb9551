// The base of the plain-text writers: the active sheet written row by row through a buffered
// stream writer, each format supplying its encoding and its cell writer.
#pragma once

#include <memory>

#include "formats/filer.h"
#include "formats/stream_writer.h"
#include "model/types.h"

namespace vantor {

class TSpreadSheetTableView;
class TSpreadSheetCell;

class TSpreadSheetCustomTextFormatWriter : public TSpreadSheetCustomWriter {
 public:
  TSpreadSheetCustomTextFormatWriter(TCustomSpreadSheet& owner, TStream& stream);
  void WriteData() override;

  // A byte-order mark is written when the encoding has one.
  bool WriteEncodingPreamble = true;
  virtual TTextEncoding Encoding() const { return TTextEncoding::Ansi; }
  TSpreadSheetStreamWriter& StreamWriter() const { return *streamWriter_; }

 protected:
  virtual void WriteHeader() {}
  virtual void WriteBody();
  virtual void WriteFooter() {}
  // Runs the format's table writer over the area.
  virtual void WriteTable(TSpreadSheetTableView& view, const TRect& area) = 0;

 private:
  std::unique_ptr<TSpreadSheetStreamWriter> streamWriter_;
};

// Writes an area of a sheet: rows from the area's top to its last existing row, each cell
// position through WriteCell; a line break between rows.
class TSpreadSheetCustomTextFormatTableViewWriter : public TSpreadSheetCustomFilerSubTask {
 public:
  TSpreadSheetCustomTextFormatTableViewWriter(TSpreadSheetCustomTextFormatWriter& owner,
                                              TSpreadSheetTableView& view, const TRect& area);
  void Execute() override;

 protected:
  // `cell` is none for a blank position.
  virtual void WriteCell(int row, int column, TSpreadSheetCell* cell) = 0;
  TSpreadSheetStreamWriter& StreamWriter() const { return streamWriter_; }
  TSpreadSheetTableView& View() const { return view_; }
  const TRect& Area() const { return area_; }

  bool enumBlankCellsInTheEndOfLine_ = false;

 private:
  TSpreadSheetStreamWriter& streamWriter_;
  TSpreadSheetTableView& view_;
  TRect area_;
  bool memorySavingMode_ = false;
};

}  // namespace vantor
