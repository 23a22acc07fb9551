// Day, month, year, era, hour, minute, second, millisecond and AM/PM elements.
#pragma once

#include <string>

#include "model/serial_date.h"
#include "numfmt/format_elements.h"

namespace vantor {

// What the date-time elements of one run read: the calendar parts of the (rounded) serial and
// the serial itself for elapsed times.
struct TDateTimeValue {
  TSerialDateTimeParts Parts;
  double Serial = 0;
};

class TNumberFormatElementDateTime : public TNumberFormatElement {
 public:
  TNumberFormatElementDateTime(TElementKind kind, int count)
      : TNumberFormatElement(kind), count_(count) {}
  void Write(const TDateTimeValue& value, TNumberFormatContext& context, std::string& out) const;

  int Count() const { return count_; }
  void SetCount(int count) { count_ = count; }
  void SetKind(TElementKind kind) { kind_ = kind; }
  bool Elapsed() const { return elapsed_; }
  void SetElapsed(bool elapsed) { elapsed_ = elapsed; }
  void SetIs12HourTime(bool value) { is12HourTime_ = value; }
  // AM/PM texts as the code wrote them ("AM"/"PM", or "A"/"p" from "A/p").
  void SetAmPmTexts(std::string am, std::string pm) {
    am_ = std::move(am);
    pm_ = std::move(pm);
  }

 private:
  int count_;
  bool elapsed_ = false;
  bool is12HourTime_ = false;
  std::string am_ = "AM", pm_ = "PM";
};

}  // namespace vantor
