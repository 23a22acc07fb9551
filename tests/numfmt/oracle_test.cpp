// Our display texts against two independent spreadsheets: oracle/expectations.tsv holds what
// Gnumeric and LibreOffice show for each (code, value) of oracle/make_workbooks.py. Where both
// agree we must agree, unless oracle/reviewed.tsv says otherwise; where they disagree the
// reviewed list must say whom we follow ("gnumeric", "libreoffice", or "=text" for a text of
// our own) and why. A value "*" in the list covers every value of the code.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "numfmt/format_test_util.h"
#include "platform/numbers.h"

namespace vantor {
namespace {

std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

TEST(NumberFormatOracle, AgreesWithGnumericAndLibreOffice) {
  const std::string dir = std::string(VANTOR_SOURCE_DIR) + "/tests/numfmt/oracle/";
  const auto expectations = ReadTable(dir + "expectations.tsv");
  ASSERT_FALSE(expectations.empty());
  std::map<std::tuple<std::string, std::string, std::string>, std::string> reviewed;
  for (const auto& row : ReadTable(dir + "reviewed.tsv")) {
    ASSERT_GE(row.size(), 5u);
    ASSERT_FALSE(row[4].empty()) << "a review needs its reason";
    reviewed[{row[0], row[1], row[2]}] = row[3];
  }
  int toolsAgree = 0, weAgree = 0, reviewedCount = 0;
  for (const auto& row : expectations) {
    ASSERT_EQ(row.size(), 5u);
    const std::string& system = row[0];
    const std::string& code = row[1];
    // "s:" marks a text, "b:" a Boolean; anything else is a number.
    TVariant value;
    if (row[2].starts_with("s:")) {
      value = TVariant(row[2].substr(2));
    } else if (row[2].starts_with("b:")) {
      value = TVariant(row[2] == "b:1");
    } else {
      const std::optional<double> number = TryParseDecimal(row[2]);
      ASSERT_TRUE(number) << row[2];
      value = TVariant(*number);
    }
    const std::string ours = numfmt_test::EnUS(code, value, system == "1904" ? dts1904 : dts1900);
    const std::string& gnumeric = row[3];
    const std::string& libreoffice = row[4];
    if (gnumeric == libreoffice) ++toolsAgree;
    auto review = reviewed.find({system, code, row[2]});
    if (review == reviewed.end()) review = reviewed.find({system, code, "*"});
    if (review != reviewed.end()) {
      ++reviewedCount;
      const std::string& follow = review->second;
      const std::string expected = follow == "gnumeric"      ? gnumeric
                                   : follow == "libreoffice" ? libreoffice
                                   : follow.starts_with("=") ? follow.substr(1)
                                                             : "(unknown review: " + follow + ")";
      EXPECT_EQ(ours, expected) << "reviewed: '" << code << "' on " << row[2];
      continue;
    }
    if (gnumeric == libreoffice) {
      EXPECT_EQ(ours, gnumeric) << "'" << code << "' on " << row[2] << " (" << system << ")\n"
                                << "CASE\t" << system << '\t' << code << '\t' << row[2] << '\t'
                                << gnumeric << '\t' << libreoffice << '\t' << ours << '|';
      if (ours == gnumeric) ++weAgree;
    } else {
      ADD_FAILURE() << "tools disagree and no review: '" << code << "' on " << row[2]
                    << " gnumeric '" << gnumeric << "' libreoffice '" << libreoffice << "' ours '"
                    << ours << "'\nCASE\t" << system << '\t' << code << '\t' << row[2] << '\t'
                    << gnumeric << '\t' << libreoffice << '\t' << ours << '|';
    }
  }
  std::cout << "oracle: " << expectations.size() << " cases, tools agree on " << toolsAgree
            << ", we agree with them on " << weAgree << ", reviewed " << reviewedCount << "\n";
}

}  // namespace
}  // namespace vantor
