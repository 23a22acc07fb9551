/*
 * Checks the hash functions against fixed expected values and the interning table for shared
 * strings. Equal contents are stored once. A stored string lives while it holds references, and
 * the last Release removes it. Count sums the references across stored strings, while UniqueCount
 * counts stored entries.
 */
#include "model/hash_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/lookup3.h"
#include "model/shared_string.h"

namespace vantor {
namespace {

// The test values printed by the driver of Bob Jenkins' lookup3.c.
TEST(Lookup3Test, PublishedTestVectors) {
  const char* text = "Four score and seven years ago";
  EXPECT_EQ(HashLittle(text, 30, 0), 0x17770551u);
  EXPECT_EQ(HashLittle(text, 30, 1), 0xcd628161u);
  struct Case {
    const char* data;
    size_t length;
    uint32_t c, b;        // seeds
    uint32_t outC, outB;  // results
  } cases[] = {
      {"", 0, 0, 0, 0xdeadbeef, 0xdeadbeef},
      {"", 0, 0, 0xdeadbeef, 0xbd5b7dde, 0xdeadbeef},
      {"", 0, 0xdeadbeef, 0xdeadbeef, 0x9c093ccd, 0xbd5b7dde},
      {text, 30, 0, 0, 0x17770551, 0xce7226e6},
      {text, 30, 0, 1, 0xe3607cae, 0xbd371de4},
      {text, 30, 1, 0, 0xcd628161, 0x6cbea4b3},
  };
  // HashLittle2 takes both seeds in c and b and writes its two results back into them.
  for (const Case& k : cases) {
    uint32_t c = k.c, b = k.b;
    HashLittle2(k.data, k.length, c, b);
    EXPECT_EQ(c, k.outC) << k.length << " " << k.c << " " << k.b;
    EXPECT_EQ(b, k.outB) << k.length << " " << k.c << " " << k.b;
  }
}

TEST(Lookup3Test, Utf16KeyHashesTwoBytesPerCodeUnit) {
  const unsigned char bytes[] = {'A', 0, 0xE4, 0, 0x3D, 0xD8, 0x00, 0xDE};  // "Aä😀"
  // HashUtf16 over the UTF-8 text must equal HashLittle over the byte array, both with seed 7.
  EXPECT_EQ(HashUtf16("A\xC3\xA4\xF0\x9F\x98\x80", 7), HashLittle(bytes, sizeof bytes, 7));
}

TEST(HashTableTest, EqualStringsAreStoredOnceAndCounted) {
  TSpreadSheetSharedStringTable table;
  TSpreadSheetSharedString* a = table.Add("abc");
  TSpreadSheetSharedString* b = table.Add("abc");
  EXPECT_EQ(a, b);
  EXPECT_EQ(table.UniqueCount(), 1u);
  EXPECT_EQ(table.Count(), 0);  // adding takes no reference
  a->AddRef();
  b->AddRef();
  EXPECT_EQ(a->RefCount(), 2);
  EXPECT_EQ(table.Count(), 2);
  // Releasing one of two references keeps the entry stored.
  a->Release();
  EXPECT_EQ(table.UniqueCount(), 1u);
  b->Release();  // the last reference destroys the string and removes it
  EXPECT_EQ(table.UniqueCount(), 0u);
  EXPECT_EQ(table.Count(), 0);
}

// Comparison is exact, with no case folding for ASCII or other text.
TEST(HashTableTest, CaseMakesStringsDifferent) {
  TSpreadSheetSharedStringTable table;
  EXPECT_NE(table.Add("abc"), table.Add("ABC"));
  EXPECT_NE(table.Add("straße"), table.Add("STRASSE"));
  EXPECT_EQ(table.UniqueCount(), 4u);
}

// A formatted string's runs take part in equality. The same run start finds the stored string, a
// different start makes a new entry, and a plain string never equals a rich one.
TEST(HashTableTest, RichStringsDifferFromPlainOnesAndByTheirRuns) {
  TSpreadSheetSharedStringTable table;
  TSpreadSheetFonts fonts;
  TSpreadSheetFontHandle* f = fonts.DefaultFont();
  f->AddRef();

  auto rich = [&](int start) {
    auto s = std::make_unique<TSpreadSheetFormattedSharedString>("bold");
    s->AddRun(start, f);
    return table.Add(std::move(s));
  };
  TSpreadSheetSharedString* plain = table.Add("bold");
  TSpreadSheetSharedString* r0 = rich(0);
  TSpreadSheetSharedString* r0again = rich(0);
  TSpreadSheetSharedString* r2 = rich(2);
  EXPECT_NE(plain, r0);
  EXPECT_EQ(r0, r0again);
  EXPECT_NE(r0, r2);
  EXPECT_EQ(f->RefCount(), 4);  // the table's, the two stored rich strings' and ours
  // Clear destroys the stored rich strings, giving back the two references their runs held.
  table.Clear();
  EXPECT_EQ(f->RefCount(), 2);
  f->Release();
}

TEST(HashTableTest, ManyCollidingBucketsKeepEveryValue) {
  TSpreadSheetSharedStringTable table;
  // Each string gets a reference so it stays stored. Every entry must then be reached by
  // ForEachItem, and a repeated Add must find the existing entry.
  for (int i = 0; i < 200000; ++i) table.Add("s" + std::to_string(i))->AddRef();
  EXPECT_EQ(table.UniqueCount(), 200000u);
  size_t visited = 0;
  table.ForEachItem([&](const THashTableItem&) { ++visited; });
  EXPECT_EQ(visited, 200000u);
  EXPECT_EQ(table.Add("s123456"), table.Add("s123456"));
  EXPECT_EQ(table.Count(), 200000);
}

// Copying a THashRef adds a reference and moving passes it on. Leaving the scope releases both,
// and the string, held nowhere else, is removed.
TEST(HashTableTest, HashRefHoldsOneReference) {
  TSpreadSheetSharedStringTable table;
  {
    THashRef<TSpreadSheetSharedString> a(table.Add("x"));
    THashRef<TSpreadSheetSharedString> b = a;
    EXPECT_EQ(a->RefCount(), 2);
    THashRef<TSpreadSheetSharedString> c = std::move(b);
    EXPECT_EQ(a->RefCount(), 2);
  }
  EXPECT_EQ(table.UniqueCount(), 0u);
}

}  // namespace
}  // namespace vantor
