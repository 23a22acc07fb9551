/*
 * Tests check that TSpreadSheetReportLnk's print area reads as all -1 when unset, is normalised
 * when set, and can be cleared. They also check that only a real change of the area marks a
 * rebuild as needed.
 */
#include "printing/report_link.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ReportLinkPrintArea, NormalisesStoresAndClears) {
  TSpreadSheetReportLnk link;
  EXPECT_FALSE(link.PrintAreaExists());
  EXPECT_EQ(link.PrintArea(), (TRect{-1, -1, -1, -1}));

  link.SetPrintArea(TRect{1, 2, 3, 8});
  EXPECT_TRUE(link.PrintAreaExists());
  EXPECT_EQ(link.PrintArea(), (TRect{1, 2, 3, 8}));

  // Negative corners are raised to the sheet, reversed ends to the start.
  link.SetPrintArea(TRect{-4, -1, -9, 0});
  EXPECT_EQ(link.PrintArea(), (TRect{0, 0, 0, 0}));

  link.ClearPrintArea();
  EXPECT_FALSE(link.PrintAreaExists());
}

TEST(ReportLinkPrintArea, OnlyARealChangeAsksForARebuild) {
  TSpreadSheetReportLnk link;
  // RebuildDone clears the flag first. Clearing an area that is already absent, or setting the
  // same area again, is not a change.
  link.RebuildDone();
  link.ClearPrintArea();
  EXPECT_FALSE(link.RebuildNeeded());
  link.SetPrintArea(TRect{0, 0, 2, 2});
  EXPECT_TRUE(link.RebuildNeeded());
  link.RebuildDone();
  link.SetPrintArea(TRect{0, 0, 2, 2});
  EXPECT_FALSE(link.RebuildNeeded());
}

}  // namespace
}  // namespace vantor
