/*
 * Checks that a dialog filter string is split into description and pattern items, with patterns
 * split on semicolons and empty ones dropped. It also checks that the default extension comes from
 * the chosen item, falling back to the given one for a wildcard or no pattern, and that a name
 * gets an extension only when it has none.
 */
#include "app/dialog_filter.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(DialogFilter, SplitsPairsAndDropsEmptyPatterns) {
  // The trailing ";" and the final "|" must add neither an empty pattern nor a fourth item.
  const auto items =
      ParseDialogFilter("All Supported|*.csv;|Comma delimited (*.csv)|*.csv|Text (*.txt)|*.txt|");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Description, "All Supported");
  EXPECT_EQ(items[0].Patterns, std::vector<std::string>{"*.csv"});
  EXPECT_EQ(items[1].Description, "Comma delimited (*.csv)");
  EXPECT_EQ(items[2].Patterns, std::vector<std::string>{"*.txt"});
  EXPECT_TRUE(ParseDialogFilter("").empty());
  const auto several = ParseDialogFilter("Excel|*.xls;*.xlt");
  ASSERT_EQ(several.size(), 1u);
  EXPECT_EQ(several[0].Patterns, (std::vector<std::string>{"*.xls", "*.xlt"}));
}

TEST(DialogFilter, DefaultExtensionComesFromTheChosenItem) {
  EXPECT_EQ(DefaultExtensionOf({"CSV", {"*.csv"}}, "xls"), "csv");
  EXPECT_EQ(DefaultExtensionOf({"Excel", {"*.xls", "*.xlt"}}, "xls"), "xls");
  EXPECT_EQ(DefaultExtensionOf({"All", {"*.*"}}, "xls"), "xls");
  EXPECT_EQ(DefaultExtensionOf({"All", {}}, "xls"), "xls");

  struct Case {
    const char *name, *expected;
  };
  // Only the last path component counts: a dot in a directory name is not an extension, and a
  // leading dot as in .hidden is part of the name, so both get .csv appended.
  const Case cases[] = {
      {"/tmp/book", "/tmp/book.csv"},
      {"/tmp/book.txt", "/tmp/book.txt"},
      {"/tmp/.hidden", "/tmp/.hidden.csv"},
      {"/tmp/my.dir/book", "/tmp/my.dir/book.csv"},
      {"book", "book.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, "csv"), c.expected) << c.name;
}

}  // namespace
}  // namespace vantor
