// The number-format tests run as a workbook user does: with this library registered.
#include <gtest/gtest.h>

#include "numfmt/spreadsheet_number_format.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vantor::RegisterNumberFormats();
  return RUN_ALL_TESTS();
}
