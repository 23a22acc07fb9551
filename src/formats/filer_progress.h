// Progress of a load or save in stages: each stage has its own number of tasks, and the
// percentage reported is the share of stages done. A percentage is reported only when it
// differs from the last one; the end always reports 100.
#pragma once

#include <cstdint>
#include <functional>

namespace vantor {

class TSpreadSheetCustomFilerProgressHelper {
 public:
  using THandler = std::function<void(int percent)>;

  TSpreadSheetCustomFilerProgressHelper(THandler handler, int stageCount);
  // Reports 100 unless the handler failed before (an exception never leaves a destructor).
  ~TSpreadSheetCustomFilerProgressHelper();
  TSpreadSheetCustomFilerProgressHelper(const TSpreadSheetCustomFilerProgressHelper&) = delete;
  TSpreadSheetCustomFilerProgressHelper& operator=(const TSpreadSheetCustomFilerProgressHelper&) =
      delete;

  // Starts the next stage; more stages than announced raise EInvalidOperation.
  void BeginStage(int64_t taskCount);
  void EndStage();
  // A stage with nothing to do.
  void SkipStage();
  void SetTaskIndex(int64_t index);
  void NextTask(int64_t count = 1) { SetTaskIndex(taskIndex_ + count); }
  // Reports 100 (the handler may throw).
  void Finish();

  int StageCount() const noexcept { return stageCount_; }
  int Stage() const noexcept { return stage_; }
  int LastPercent() const noexcept { return lastPercent_; }

 private:
  void Report(int percent);
  THandler handler_;
  int stageCount_;
  int stage_ = 0;
  int64_t taskCount_ = 0;
  int64_t taskIndex_ = 0;
  int lastPercent_ = -1;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace vantor
