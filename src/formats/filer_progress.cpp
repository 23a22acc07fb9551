/*
 * Turns a load's or save's progress, counted in stages and the tasks within each, into percentages
 * for a handler. Stages run in order through BeginStage, then task updates, then EndStage. Reports
 * are clamped to 0–100 and sent only on change, and a handler that throws once is never called
 * again. Finish sends 100 only once.
 */
#include "formats/filer_progress.h"

#include <algorithm>

#include "model/exceptions.h"
#include "model/resources.h"

namespace vantor {

TSpreadSheetCustomFilerProgressHelper::TSpreadSheetCustomFilerProgressHelper(THandler handler,
                                                                             int stageCount)
    : handler_(std::move(handler)), stageCount_(std::max(stageCount, 1)) {}

TSpreadSheetCustomFilerProgressHelper::~TSpreadSheetCustomFilerProgressHelper() {
  try {
    Finish();
  } catch (...) {
    // The load or save already ended; a handler failing now has nothing left to stop.
  }
}

void TSpreadSheetCustomFilerProgressHelper::BeginStage(int64_t taskCount) {
  if (stage_ >= stageCount_)
    throw EInvalidOperation(FormatResString(TResourceKey::sProgressStagesExceeded,
                                            {"TSpreadSheetCustomFilerProgressHelper"}));
  ++stage_;
  taskCount_ = std::max<int64_t>(taskCount, 0);
  // Setting the index to -1 makes SetTaskIndex(0) differ from it and report the start of the
  // stage: beginning stage 2 of 4 reports 25.
  taskIndex_ = -1;
  SetTaskIndex(0);
}

void TSpreadSheetCustomFilerProgressHelper::EndStage() {
  SetTaskIndex(taskCount_);
  // A stage without tasks counts as done once it ends.
  if (taskCount_ == 0) Report(stage_ * 100 / stageCount_);
}

void TSpreadSheetCustomFilerProgressHelper::SkipStage() {
  BeginStage(1);
  EndStage();
}

void TSpreadSheetCustomFilerProgressHelper::SetTaskIndex(int64_t index) {
  index = std::clamp<int64_t>(index, 0, taskCount_);
  // Before the first stage the index is stored without a report.
  if (index == taskIndex_ || stage_ == 0) {
    taskIndex_ = index;
    return;
  }
  taskIndex_ = index;
  const double done =
      taskCount_ > 0 ? static_cast<double>(taskIndex_) / static_cast<double>(taskCount_) : 0.0;
  // Finished stages plus the done share of this stage: 30 of 60 tasks in stage 2 of 4 gives (0.5 +
  // 1) * 100 / 4 = 37.
  Report(static_cast<int>((done + stage_ - 1) * 100 / stageCount_));
}

void TSpreadSheetCustomFilerProgressHelper::Finish() {
  if (finished_) return;
  finished_ = true;
  Report(100);
}

void TSpreadSheetCustomFilerProgressHelper::Report(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (failed_ || !handler_ || percent == lastPercent_) return;
  lastPercent_ = percent;
  try {
    handler_(percent);
  } catch (...) {
    failed_ = true;
    throw;
  }
}

}  // namespace vantor
