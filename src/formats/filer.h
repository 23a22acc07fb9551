// The bases of every reader and writer: the workbook and stream they work on, the message
// channel (errors, warnings, hints; warnings are dropped by default) and staged progress.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "formats/filer_progress.h"
#include "model/resources.h"
#include "model/types.h"
#include "platform/locale.h"
#include "platform/stream.h"

namespace vantor {

class TCustomSpreadSheet;
class TSpreadSheetTableView;
class TSpreadSheetSharedString;
class TSpreadSheetFormatHandle;
class TSpreadSheetFontHandle;
class TSpreadSheetBrushHandle;
class TSpreadSheetBordersHandle;
class TSpreadSheetCellStyleHandle;
class TSpreadSheetCustomFilerSubTask;

enum TSpreadSheetMessageType : uint8_t { ssmtError, ssmtWarning, ssmtHint };
using TSpreadSheetMessageTypes = TEnumSet<TSpreadSheetMessageType>;

class TSpreadSheetCustomFiler {
 public:
  TSpreadSheetCustomFiler(TCustomSpreadSheet& owner, TStream& stream);
  virtual ~TSpreadSheetCustomFiler();
  TSpreadSheetCustomFiler(const TSpreadSheetCustomFiler&) = delete;
  TSpreadSheetCustomFiler& operator=(const TSpreadSheetCustomFiler&) = delete;

  TCustomSpreadSheet& SpreadSheet() const noexcept { return spreadSheet_; }
  TStream& Stream() const noexcept { return *stream_; }
  TSpreadSheetMessageTypes& IgnoreMessages() noexcept { return ignoreMessages_; }
  // Culture-independent number and date settings for formats that convert numbers themselves.
  const TLocaleFormatData& InvariantFormatSettings() const noexcept {
    return invariantFormatSettings_;
  }

  // Copied from the workbook when the filer is made.
  std::function<void(TCustomSpreadSheet& sender, int percent)> OnProgress;

  // Messages: a kind in IgnoreMessages is dropped (and passed to the workbook's message
  // listener, if any); any other raises ESpreadSheetReaderError with the text.
  void DoError(const std::string& text, TSpreadSheetMessageType type = ssmtError);
  void DoError(TResourceKey key, std::initializer_list<std::string_view> arguments,
               TSpreadSheetMessageType type = ssmtError);
  // Reports only when the condition is false; returns the condition.
  bool Check(bool condition, const std::string& text, TSpreadSheetMessageType type = ssmtError);

  // The progress of this filer; made with one stage when a filer asks before creating its own.
  TSpreadSheetCustomFilerProgressHelper& ProgressHelper();
  // Reports 100 and drops the helper (the load and save sequences call it after the work).
  void FinishProgress();

 protected:
  // Readers and writers say how many stages they report.
  void CreateProgressHelper(int stageCount);
  // The filer owns a stream it made (a decrypted copy) and works on it instead.
  void SetOwnedStream(std::unique_ptr<TStream> stream);

 private:
  TCustomSpreadSheet& spreadSheet_;
  TStream* stream_;
  std::unique_ptr<TStream> ownedStream_;
  TSpreadSheetMessageTypes ignoreMessages_{ssmtWarning};
  TLocaleFormatData invariantFormatSettings_;
  std::unique_ptr<TSpreadSheetCustomFilerProgressHelper> progressHelper_;
};

class TSpreadSheetCustomReader : public TSpreadSheetCustomFiler {
 public:
  using TSpreadSheetCustomFiler::TSpreadSheetCustomFiler;
  virtual void ReadData() = 0;

  // Conveniences on the workbook being read.
  TSpreadSheetTableView& AddTableView(std::string_view caption = {});
  TSpreadSheetSharedString* AddSharedString(std::string_view text);
  // The interned format for (code, id): a built-in id without code gives the built-in format;
  // a negative id is looked up from the code among the built-in formats.
  TSpreadSheetFormatHandle* AddNumberFormat(const std::string& code, int id);
  // Style parts: an unstored copy of the default part to fill, and the interned equal of a
  // filled one (no reference taken).
  std::unique_ptr<TSpreadSheetFontHandle> CreateDefaultFont();
  std::unique_ptr<TSpreadSheetBrushHandle> CreateDefaultBrush();
  std::unique_ptr<TSpreadSheetBordersHandle> CreateDefaultBorders();
  TSpreadSheetFontHandle* AddFont(std::unique_ptr<TSpreadSheetFontHandle> font);
  TSpreadSheetBrushHandle* AddBrush(std::unique_ptr<TSpreadSheetBrushHandle> brush);
  TSpreadSheetBordersHandle* AddBorders(std::unique_ptr<TSpreadSheetBordersHandle> borders);
  // A style from interned parts (the default part for each one not given), interned.
  TSpreadSheetCellStyleHandle* AddStyle(TSpreadSheetFontHandle* font,
                                        TSpreadSheetFormatHandle* format,
                                        TSpreadSheetBrushHandle* brush,
                                        TSpreadSheetBordersHandle* borders);
  TSpreadSheetCellStyleHandle* AddStyle(std::unique_ptr<TSpreadSheetCellStyleHandle> style);
};

class TSpreadSheetCustomWriter : public TSpreadSheetCustomFiler {
 public:
  using TSpreadSheetCustomFiler::TSpreadSheetCustomFiler;
  virtual void WriteData() = 0;
  // Completes what WriteData left open (a packed archive is written out here).
  virtual void Finish() {}
};

// A unit of work run on behalf of a filer; what it reports goes to the filer.
class TSpreadSheetCustomFilerSubTask {
 public:
  explicit TSpreadSheetCustomFilerSubTask(TSpreadSheetCustomFiler& owner) : owner_(owner) {}
  virtual ~TSpreadSheetCustomFilerSubTask() = default;
  TSpreadSheetCustomFilerSubTask(const TSpreadSheetCustomFilerSubTask&) = delete;
  TSpreadSheetCustomFilerSubTask& operator=(const TSpreadSheetCustomFilerSubTask&) = delete;

  virtual void Execute() = 0;

  TSpreadSheetCustomFiler& Owner() const noexcept { return owner_; }
  TCustomSpreadSheet& SpreadSheet() const noexcept { return owner_.SpreadSheet(); }
  void DoError(const std::string& text, TSpreadSheetMessageType type = ssmtError) {
    owner_.DoError(text, type);
  }

 private:
  TSpreadSheetCustomFiler& owner_;
};

// Creates a sub-task for a filer, runs it and frees it, also when it throws.
template <class TTask, class TOwner, class... Args>
void ExecuteSubTask(TOwner& owner, Args&&... args) {
  TTask task(owner, std::forward<Args>(args)...);
  task.Execute();
}

}  // namespace vantor
