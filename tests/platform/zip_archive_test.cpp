/*
 * Tests check TZipWriter and TZipReader through a round trip and byte-level checks of header
 * fields, a determinism check, a cross-check with Python's zipfile, and fixture archives made by
 * other tools. Other tests check name lookup and the error kind raised for damaged, truncated,
 * encrypted, unknown-method and oversized entries. Little-endian helpers build archives field by
 * field (BuildZip) or walk their central directory (Directory) without going through the code
 * under test, so tests can forge headers or inspect them. KindOfFailure turns an EZipError into
 * its TZipErrorKind, so each failure check is a single comparison.
 */
#include "platform/zip_archive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantor {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> ReadFixture(const std::string& name) {
  // VANTOR_SOURCE_DIR must come from the build, which lets fixtures load from any working
  // directory. EXPECT rather than ASSERT means a missing file gives an empty vector and the test
  // goes on, then fails later.
  const fs::path path = fs::path(VANTOR_SOURCE_DIR) / "tests/platform/data/zip" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Content of any size that compresses like a worksheet part: rows of cells with varying numbers.
std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
  // The same seed always gives the same bytes, and the changing numbers keep the content from
  // compressing trivially. The result is cut to exactly size bytes, possibly in the middle of a
  // tag.
  std::string out;
  out.reserve(size + 64);
  uint32_t state = seed;
  for (uint32_t row = 1; out.size() < size; ++row) {
    state = state * 1103515245u + 12345u;
    out += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
           std::to_string(state >> 8) + "</v></c></row>";
  }
  out.resize(size);
  return Bytes(out);
}

// ZIP fields are little-endian; these helpers do no bounds checks, so callers must stay inside the
// buffer. Put16 writes the low byte first and Put32 the low half first.
uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(Get16(b, at)) | (static_cast<uint32_t>(Get16(b, at + 2)) << 16);
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

uint32_t Crc(const std::vector<uint8_t>& data) {
  // crc32 seeded with 0 is the CRC-32 that ZIP headers store.
  return static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

// An archive assembled field by field (APPNOTE.TXT 4.3.7, 4.3.12, 4.3.16), so that tests can put
// whatever they like into the headers.
struct TRawEntry {
  // Crc and DeclaredSize are written exactly as set, never computed from Data, so a test can make
  // them disagree with the content; the compressed size is always written as Data.size().
  std::string Name;
  uint16_t Method = 0;
  uint16_t Flags = 0;
  uint32_t Crc = 0;
  uint32_t DeclaredSize = 0;
  std::vector<uint8_t> Data;  // as stored (compressed)
};

// Each entry is written as a local header, its name and its data, with its offset recorded. Then
// come the central directory entries, which point back to those offsets, and finally the end
// record with the entry counts and the directory's size and offset. No extra fields, comments or
// data descriptors are written.
std::vector<uint8_t> BuildZip(const std::vector<TRawEntry>& entries) {
  std::vector<uint8_t> out;
  std::vector<uint32_t> offsets;
  // These are the fields that local and central headers share, in the same order, from "version
  // needed" to "extra length". That is why the central loop writes "version made by" before
  // calling the lambda.
  const auto header = [](std::vector<uint8_t>& b, const TRawEntry& e) {
    Put16(b, 20);  // version needed
    Put16(b, e.Flags);
    Put16(b, e.Method);
    Put16(b, 0);     // time
    Put16(b, 0x21);  // date 1980-01-01
    Put32(b, e.Crc);
    Put32(b, static_cast<uint32_t>(e.Data.size()));
    Put32(b, e.DeclaredSize);
    Put16(b, static_cast<uint32_t>(e.Name.size()));
    Put16(b, 0);  // extra length
  };
  for (const TRawEntry& e : entries) {
    offsets.push_back(static_cast<uint32_t>(out.size()));
    Put32(out, 0x04034B50);
    header(out, e);
    out.insert(out.end(), e.Name.begin(), e.Name.end());
    out.insert(out.end(), e.Data.begin(), e.Data.end());
  }
  const size_t directory = out.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const TRawEntry& e = entries[i];
    Put32(out, 0x02014B50);
    Put16(out, 20);  // version made by
    header(out, e);
    Put16(out, 0);  // comment length
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, offsets[i]);
    out.insert(out.end(), e.Name.begin(), e.Name.end());
  }
  const size_t directoryEnd = out.size();
  // End record: two disk numbers, the entry counts on this disk and in total, then the directory
  // size, its offset and a zero comment length.
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(directoryEnd - directory));
  Put32(out, static_cast<uint32_t>(directory));
  Put16(out, 0);
  return out;
}

// A stored (method 0) entry with a correct CRC and size; tests then change one field to make a
// single fault.
TRawEntry StoredEntry(std::string name, std::string_view content) {
  TRawEntry e;
  e.Name = std::move(name);
  e.Data = Bytes(content);
  e.Crc = Crc(e.Data);
  e.DeclaredSize = static_cast<uint32_t>(e.Data.size());
  return e;
}

// `zeros` zero bytes as a raw deflate stream, compressed a megabyte at a time so that the test
// never holds the inflated form. Returns the stream and its CRC-32.
std::pair<std::vector<uint8_t>, uint32_t> DeflateZeros(size_t zeros) {
  // windowBits -15 produces raw deflate without a zlib wrapper, as ZIP method 8 holds it. Input is
  // fed 1 MB at a time, and the last block is passed with Z_FINISH to end the stream. With zeros =
  // 0 the first pass feeds nothing and finishes, which gives an empty stream.
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::vector<uint8_t> block(size_t{1} << 20, 0);
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(size_t{1} << 16);
  uLong crc = crc32(0, nullptr, 0);
  size_t left = zeros;
  int flush = Z_NO_FLUSH;
  do {
    const size_t now = std::min(left, block.size());
    left -= now;
    crc = crc32(crc, block.data(), static_cast<uInt>(now));
    z.next_in = const_cast<Bytef*>(block.data());
    z.avail_in = static_cast<uInt>(now);
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled output buffer means deflate may hold more output, so draining goes on
    // until some space is left over.
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
  return {out, static_cast<uint32_t>(crc)};
}

// 100 MB of zeros deflate to about 100 KB, beyond a ratio of 1000:1. Made once.
constexpr size_t kBombSize = 100'000'000;
// The function-local static is built on first use, so the bomb tests share a single 100 MB
// compression.
const std::pair<std::vector<uint8_t>, uint32_t>& DeflatedBomb() {
  static const std::pair<std::vector<uint8_t>, uint32_t> bomb = DeflateZeros(kBombSize);
  return bomb;
}

// Any exception other than EZipError propagates and fails the test. If nothing is thrown,
// ADD_FAILURE records a failure even when the caller's expected kind is the returned Damaged.
TZipErrorKind KindOfFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const EZipError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "no EZipError";
  return TZipErrorKind::Damaged;
}

struct TEntryCase {
  std::string Name;
  std::vector<uint8_t> Content;
  bool Compress;
};

std::vector<TEntryCase> SampleEntries() {
  // The list covers stored and deflated content, empty data in both modes, binary bytes, a UTF-8
  // name inside a directory, a 10 MB deflated part and a 300 KB stored part. Order matters:
  // "mimetype" must be first, and index 6 is the large sheet.
  return {
      {"mimetype", Bytes("application/vnd.oasis.opendocument.spreadsheet"), false},
      {"[Content_Types].xml", Bytes("<Types><Default Extension=\"xml\"/></Types>"), true},
      {"empty.bin", {}, true},
      {"empty-stored.bin", {}, false},
      {"binary.bin", {0, 1, 2, 0xFF, 0xFE, 0, 0x80}, true},
      {"Donn\xC3\xA9"
       "es/\xC3\xA9t\xC3\xA9.xml",
       Bytes("\xC3\xA9t\xC3\xA9"), true},
      {"xl/worksheets/sheet1.xml", Pattern(10'000'000, 7), true},
      {"stored/large.bin", Pattern(300'000, 9), false},
  };
}

std::vector<uint8_t> WriteSample() {
  // A fresh writer on each call, so two calls can be compared byte for byte.
  TZipWriter writer;
  for (const TEntryCase& e : SampleEntries()) writer.Add(e.Name, e.Content, e.Compress);
  return writer.Finish();
}

TEST(ZipArchive, RoundTripKeepsNamesOrderAndContents) {
  // Names() must list the entries in the order they were added.
  TZipReader reader(WriteSample());
  const std::vector<TEntryCase> entries = SampleEntries();
  ASSERT_EQ(reader.Count(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(reader.Names()[i], entries[i].Name);
    EXPECT_TRUE(reader.Exists(entries[i].Name));
    EXPECT_EQ(reader.Read(entries[i].Name), entries[i].Content) << entries[i].Name;
  }
  EXPECT_FALSE(reader.Exists("missing.xml"));
}

// Walks the central directory (APPNOTE.TXT 4.3.12) and the local headers it points to.
struct TDirectoryEntry {
  std::string Name;
  uint16_t Method;
  uint16_t Time;
  uint16_t Date;
  uint32_t CompressedSize;
  uint32_t Size;
  uint16_t CentralExtra;
  uint16_t LocalExtra;
  uint32_t LocalOffset;
};

std::vector<TDirectoryEntry> Directory(const std::vector<uint8_t>& zip) {
  // The end record is taken at size - 22, which assumes no archive comment. Central entries are
  // then read at fixed offsets, with the name at 46, and each one's local header is checked for
  // its own extra length at offset 28. The next entry starts after name, extra field and comment.
  const size_t end = zip.size() - 22;
  EXPECT_EQ(Get32(zip, end), 0x06054B50u);
  const uint16_t count = Get16(zip, end + 10);
  size_t at = Get32(zip, end + 16);
  std::vector<TDirectoryEntry> out;
  for (uint16_t i = 0; i < count; ++i) {
    EXPECT_EQ(Get32(zip, at), 0x02014B50u);
    TDirectoryEntry e{};
    e.Method = Get16(zip, at + 10);
    e.Time = Get16(zip, at + 12);
    e.Date = Get16(zip, at + 14);
    e.CompressedSize = Get32(zip, at + 20);
    e.Size = Get32(zip, at + 24);
    const uint16_t nameLength = Get16(zip, at + 28);
    e.CentralExtra = Get16(zip, at + 30);
    const uint16_t commentLength = Get16(zip, at + 32);
    e.LocalOffset = Get32(zip, at + 42);
    e.Name.assign(zip.begin() + static_cast<ptrdiff_t>(at + 46),
                  zip.begin() + static_cast<ptrdiff_t>(at + 46 + nameLength));
    EXPECT_EQ(Get32(zip, e.LocalOffset), 0x04034B50u);
    e.LocalExtra = Get16(zip, e.LocalOffset + 28);
    out.push_back(e);
    at += 46u + nameLength + e.CentralExtra + commentLength;
  }
  return out;
}

TEST(ZipArchive, WriterStoresOrDeflatesWithFixedTimeAndNoExtraFields) {
  const std::vector<uint8_t> zip = WriteSample();
  const std::vector<TDirectoryEntry> directory = Directory(zip);
  const std::vector<TEntryCase> entries = SampleEntries();
  ASSERT_EQ(directory.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const TDirectoryEntry& d = directory[i];
    SCOPED_TRACE(d.Name);
    EXPECT_EQ(d.Name, entries[i].Name);
    EXPECT_EQ(d.Method, entries[i].Compress ? 8 : 0);
    EXPECT_EQ(d.Size, entries[i].Content.size());
    if (!entries[i].Compress) {
      EXPECT_EQ(d.CompressedSize, d.Size);
    }
    EXPECT_EQ(d.Time, 0);
    EXPECT_EQ(d.Date, (1 << 5) | 1);  // 1980-01-01
    EXPECT_EQ(d.CentralExtra, 0);
    EXPECT_EQ(d.LocalExtra, 0);
  }
  // The 10 MB sheet at index 6 must deflate to less than half its size.
  EXPECT_LT(directory[6].CompressedSize, directory[6].Size / 2);
  // OpenDocument: "mimetype" first, stored, its content right after a 38-byte local header.
  EXPECT_EQ(directory[0].LocalOffset, 0u);
  // The 30-byte local header plus the 8-byte name ends at 38, so bytes 30 to 84 hold the name
  // followed by the 46-byte content, with no extra field between them.
  const std::string head(zip.begin() + 30, zip.begin() + 38 + 46);
  EXPECT_EQ(head, "mimetypeapplication/vnd.oasis.opendocument.spreadsheet");
}

TEST(ZipArchive, WriterIsDeterministic) {
  EXPECT_EQ(WriteSample(), WriteSample());
  TZipWriter empty;
  const std::vector<uint8_t> bytes = empty.Finish();
  // An empty archive is only the 22-byte end record.
  EXPECT_EQ(bytes.size(), 22u);
  EXPECT_EQ(TZipReader(bytes).Count(), 0u);
}

// Python's zipfile module, an independent implementation, checks every CRC of the archive and
// lists what it finds.
TEST(ZipArchive, WrittenArchiveReadsWithPythonZipfile) {
  const char* python = "/usr/bin/python3";
  if (!fs::exists(python)) GTEST_SKIP() << "no /usr/bin/python3";
  // mkdtemp rewrites the XXXXXX in place, so it needs the string's mutable buffer.
  std::string pattern = (fs::temp_directory_path() / "vantor_zip_test_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path file = dir / "written.zip";
  {
    const std::vector<uint8_t> zip = WriteSample();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
  }
  // testzip returns the first entry that fails its CRC check, or None. Each entry prints its name,
  // method, length and CRC, matching the "expected" format built below. PYTHONIOENCODING makes the
  // UTF-8 name print as the same bytes.
  const std::string command = "PYTHONIOENCODING=utf-8 " + std::string(python) +
                              " -c \"import sys, zipfile, zlib\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "assert z.testzip() is None\n"
                              "for i in z.infolist():\n"
                              "  d = z.read(i)\n"
                              "  print(i.filename, i.compress_type, len(d), zlib.crc32(d))\n"
                              "\" '" +
                              file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  // All output is read until EOF before pclose waits for the process to exit.
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  // The directory is removed before the assertion, so a failing status does not leave it behind.
  fs::remove_all(dir);
  ASSERT_EQ(status, 0) << output;

  std::string expected;
  for (const TEntryCase& e : SampleEntries()) {
    expected += e.Name + " " + (e.Compress ? "8" : "0") + " " + std::to_string(e.Content.size()) +
                " " + std::to_string(Crc(e.Content)) + "\n";
  }
  EXPECT_EQ(output, expected);
}

// Made by Python's zipfile (tests/platform/data/zip/make_fixtures.sh).
TEST(ZipArchive, ReadsArchiveOfPythonZipfile) {
  // The fixture includes a directory entry, a name with backslashes and mixed case, and a
  // non-ASCII name.
  TZipReader reader(ReadFixture("python_zipfile.zip"));
  const std::vector<std::string> names = {"mimetype",
                                          "[Content_Types].xml",
                                          "docProps/",
                                          "docProps/empty.xml",
                                          "xl\\Worksheets\\Sheet1.xml",
                                          "Donn\xC3\xA9"
                                          "es/\xC3\xA9t\xC3\xA9.txt"};
  EXPECT_EQ(reader.Names(), names);
  EXPECT_EQ(reader.Read("mimetype"), Bytes("application/vnd.oasis.opendocument.spreadsheet"));
  std::string types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types xmlns=\"urn:t\">";
  for (int i = 0; i < 40; ++i) types += "<Default/>";
  types += "</Types>";
  EXPECT_EQ(reader.Read("[Content_Types].xml"), Bytes(types));
  EXPECT_TRUE(reader.Read("docProps/").empty());
  EXPECT_TRUE(reader.Read("docProps/empty.xml").empty());
  EXPECT_EQ(reader.Read("Donn\xC3\xA9"
                        "es/\xC3\xA9t\xC3\xA9.txt"),
            Bytes("\xC3\xA9t\xC3\xA9"));
}

TEST(ZipArchive, LookupFallsBackToSlashesAndCase) {
  TZipReader reader(ReadFixture("python_zipfile.zip"));
  struct TCase {
    const char* Asked;
    std::optional<size_t> Found;
  };
  // Find returns an index in archive order. An exact name wins; otherwise backslashes match
  // slashes, a leading slash is ignored and case folds, including non-ASCII letters. A trailing
  // space and the empty name never match.
  const TCase cases[] = {
      {"xl\\Worksheets\\Sheet1.xml", 4},  // exact
      {"xl/worksheets/sheet1.xml", 4},
      {"XL/WORKSHEETS/SHEET1.XML", 4},
      {"/xl/worksheets/sheet1.xml", 4},
      {"/mimetype", 0},
      {"DOCPROPS/EMPTY.XML", 3},
      {"DONN\xC3\x89"
       "ES/\xC3\x89T\xC3\x89.TXT",
       5},  // É folds to é
      {"xl/worksheets/sheet2.xml", std::nullopt},
      {"mimetype ", std::nullopt},
      {"", std::nullopt},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(reader.Find(c.Asked), c.Found) << c.Asked;
  }
  EXPECT_EQ(reader.Read("XL/worksheets/SHEET1.xml"), Bytes("<worksheet>sheet one</worksheet>"));
}

TEST(ZipArchive, ExactNameWinsOverLooseMatch) {
  TZipWriter writer;
  writer.Add("Part.xml", std::string("upper"));
  writer.Add("part.xml", std::string("lower"));
  TZipReader reader(writer.Finish());
  EXPECT_EQ(reader.Read("part.xml"), Bytes("lower"));
  EXPECT_EQ(reader.Read("Part.xml"), Bytes("upper"));
  // When only loose matches exist, the first in archive order wins.
  EXPECT_EQ(reader.Read("PART.XML"), Bytes("upper"));  // first in archive order
}

// Made by Info-ZIP from a pipe: sizes in a data descriptor after the data, Zip64 extra fields.
TEST(ZipArchive, ReadsStreamedArchiveOfInfoZip) {
  // Sizes follow the data in a descriptor, so the reader must not rely on the local header's size
  // fields.
  TZipReader reader(ReadFixture("infozip_stream.zip"));
  ASSERT_EQ(reader.Names(), std::vector<std::string>{"-"});
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "streamed line\n";
  EXPECT_EQ(reader.Read("-"), Bytes(expected));
}

TEST(ZipArchive, EncryptedEntryIsRefused) {
  TZipReader reader(ReadFixture("infozip_encrypted.zip"));
  // Listing works without the key; only reading the contents raises Encrypted.
  EXPECT_TRUE(reader.Exists("secret.txt"));
  EXPECT_EQ(KindOfFailure([&] { reader.Read("secret.txt"); }), TZipErrorKind::Encrypted);
}

TEST(ZipArchive, MissingEntryIsNotFound) {
  TZipReader reader(ReadFixture("python_zipfile.zip"));
  EXPECT_EQ(KindOfFailure([&] { reader.Read("xl/workbook.xml"); }), TZipErrorKind::NotFound);
  // The fixture has six entries, so index 6 is one past the end and reports NotFound.
  EXPECT_EQ(KindOfFailure([&] { reader.ReadAt(6); }), TZipErrorKind::NotFound);
}

TEST(ZipArchive, NotAnArchive) {
  // Cases: empty input, input shorter than an end record, text without any signature, and a bare
  // local-header signature.
  const std::string cases[] = {"", "PK", "not a zip file at all, just some text here",
                               "PK\x03\x04"};
  for (const std::string& c : cases) {
    EXPECT_EQ(KindOfFailure([&] { TZipReader reader(Bytes(c)); }), TZipErrorKind::Damaged) << c;
  }
}

// Every truncation of an archive is refused when it is opened or when its entries are read.
TEST(ZipArchive, EveryTruncationIsDamaged) {
  TZipWriter writer;
  writer.Add("a.xml", std::string(300, 'a'));
  writer.Add("b.txt", std::string("stored text"), false);
  const std::vector<uint8_t> zip = writer.Finish();
  // Every prefix from 0 to size - 1 is tried; the failure may come from the constructor or from a
  // later ReadAt, and either way it must be Damaged.
  for (size_t length = 0; length < zip.size(); ++length) {
    const std::vector<uint8_t> cut(zip.begin(), zip.begin() + static_cast<ptrdiff_t>(length));
    EXPECT_EQ(KindOfFailure([&] {
                TZipReader reader(cut);
                for (size_t i = 0; i < reader.Count(); ++i) reader.ReadAt(i);
              }),
              TZipErrorKind::Damaged)
        << length;
  }
}

// Any single damaged byte either is harmless or raises EZipError; and a damaged byte of
// compressed data is always caught (by inflate or by the CRC).
TEST(ZipArchive, DamagedBytesNeverEscapeAsAnotherFailure) {
  TZipWriter writer;
  writer.Add("a.xml", std::string("<a>hello hello hello hello</a>"));
  writer.Add("b.txt", std::string("stored text"), false);
  const std::vector<uint8_t> zip = writer.Finish();
  const std::vector<TDirectoryEntry> directory = Directory(zip);
  // Each byte is flipped in turn; any exception other than EZipError escapes the try and fails the
  // test. Other results are ignored because some fields, such as the time, do not change the
  // outcome.
  for (size_t at = 0; at < zip.size(); ++at) {
    std::vector<uint8_t> damaged = zip;
    damaged[at] ^= 0x55;
    try {
      TZipReader reader(damaged);
      for (size_t i = 0; i < reader.Count(); ++i) reader.ReadAt(i);
    } catch (const EZipError&) {
    }
  }
  for (const TDirectoryEntry& d : directory) {
    // Data starts after the 30-byte local header and the name; this holds because the writer adds
    // no extra fields. A flipped byte in the deflated entry is caught by inflate or the CRC, and
    // in the stored entry by the CRC.
    const size_t data = d.LocalOffset + 30u + d.Name.size();
    for (size_t at = data; at < data + d.CompressedSize; ++at) {
      std::vector<uint8_t> damaged = zip;
      damaged[at] ^= 0x55;
      TZipReader reader(damaged);
      EXPECT_EQ(KindOfFailure([&] { reader.Read(d.Name); }), TZipErrorKind::Damaged)
          << d.Name << " " << at;
    }
  }
}

TEST(ZipArchive, CrcMismatchAndUnknownMethod) {
  // The faults stay per entry: the good entry still reads, the CRC mismatch is Damaged and method
  // 7 is Unsupported.
  TRawEntry badCrc = StoredEntry("bad.txt", "content");
  badCrc.Crc ^= 1;
  TRawEntry method = StoredEntry("tokenized.txt", "content");
  method.Method = 7;  // "Reserved for Tokenizing compression algorithm"
  TZipReader reader(BuildZip({StoredEntry("good.txt", "content"), badCrc, method}));
  EXPECT_EQ(reader.Read("good.txt"), Bytes("content"));
  EXPECT_EQ(KindOfFailure([&] { reader.Read("bad.txt"); }), TZipErrorKind::Damaged);
  EXPECT_EQ(KindOfFailure([&] { reader.Read("tokenized.txt"); }), TZipErrorKind::Unsupported);
}

// The bomb with its true size in the headers: refused from the headers alone.
TEST(ZipArchive, HighRatioEntryIsRefusedBeforeInflating) {
  // The ASSERT guards the premise: if the stream were not beyond the ratio limit, the test would
  // prove nothing. TotalInflated of 0 shows that the refusal came before any inflation.
  const auto& [data, crc] = DeflatedBomb();
  ASSERT_LT(data.size() * kZipMaxCompressionRatio, kBombSize);
  TRawEntry bomb;
  bomb.Name = "bomb.xml";
  bomb.Method = 8;
  bomb.Crc = crc;
  bomb.DeclaredSize = kBombSize;
  bomb.Data = data;
  TZipReader reader(BuildZip({bomb}));
  EXPECT_EQ(KindOfFailure([&] { reader.Read("bomb.xml"); }), TZipErrorKind::LimitExceeded);
  EXPECT_EQ(reader.TotalInflated(), 0u);
}

// The bomb declaring 1000 bytes: inflating stops one chunk past the declared size.
TEST(ZipArchive, EntryLargerThanDeclaredStopsEarly) {
  // Only the declared size is false here, so the ratio check passes and inflation starts. The
  // bound of 1000 bytes plus 64 KiB allows one chunk past the declared size.
  const auto& [data, crc] = DeflatedBomb();
  TRawEntry bomb;
  bomb.Name = "bomb.xml";
  bomb.Method = 8;
  bomb.Crc = crc;
  bomb.DeclaredSize = 1000;
  bomb.Data = data;
  TZipReader reader(BuildZip({bomb}));
  EXPECT_EQ(KindOfFailure([&] { reader.Read("bomb.xml"); }), TZipErrorKind::Damaged);
  EXPECT_LE(reader.TotalInflated(), 1000u + (64u << 10));
}

TEST(ZipArchive, EntryAndTotalLimits) {
  TZipWriter writer;
  // Five 1000-byte deflated entries, each 'x' only, so they compress far beyond 2:1.
  for (int i = 0; i < 5; ++i) writer.Add("e" + std::to_string(i), std::string(1000, 'x'));
  const std::vector<uint8_t> zip = writer.Finish();

  TZipLimits fewEntries;
  fewEntries.MaxEntryCount = 4;
  // The entry count is checked when the archive is opened, not when entries are read.
  EXPECT_EQ(KindOfFailure([&] { TZipReader reader(zip, fewEntries); }),
            TZipErrorKind::LimitExceeded);

  TZipLimits smallEntries;
  smallEntries.MaxEntrySize = 999;
  TZipReader small(zip, smallEntries);
  EXPECT_EQ(KindOfFailure([&] { small.Read("e0"); }), TZipErrorKind::LimitExceeded);

  // Rereading an entry counts again.
  TZipLimits smallTotal;
  smallTotal.MaxTotalSize = 2500;
  TZipReader total(zip, smallTotal);
  EXPECT_EQ(total.Read("e0").size(), 1000u);
  EXPECT_EQ(total.Read("e0").size(), 1000u);
  // Two reads of e0 count 2000 of the 2500 allowed, so e1 would bring the total to 3000.
  EXPECT_EQ(KindOfFailure([&] { total.Read("e1"); }), TZipErrorKind::LimitExceeded);

  // Below the threshold the ratio does not matter; above it, it does.
  TZipLimits ratio;
  ratio.RatioThreshold = 100;
  ratio.MaxCompressionRatio = 2;
  TZipReader strict(zip, ratio);
  // With threshold 100 the 1000-byte entry is ratio-checked and fails; with threshold 1000 it is
  // exempt.
  EXPECT_EQ(KindOfFailure([&] { strict.Read("e0"); }), TZipErrorKind::LimitExceeded);
  ratio.RatioThreshold = 1000;
  TZipReader lenient(zip, ratio);
  EXPECT_EQ(lenient.Read("e0").size(), 1000u);
}

TEST(ZipArchive, WriterMisuse) {
  // Contains is exact and case-sensitive. A duplicate, an empty name or invalid UTF-8 throws
  // invalid_argument without adding an entry, so Count stays 1. After Finish, both Add and Finish
  // throw logic_error.
  TZipWriter writer;
  writer.Add("a.xml", std::string("a"));
  EXPECT_TRUE(writer.Contains("a.xml"));
  EXPECT_FALSE(writer.Contains("A.xml"));
  EXPECT_THROW(writer.Add("a.xml", std::string("again")), std::invalid_argument);
  EXPECT_THROW(writer.Add("", std::string("x")), std::invalid_argument);
  EXPECT_THROW(writer.Add("bad\xFF.xml", std::string("x")), std::invalid_argument);
  EXPECT_EQ(writer.Count(), 1u);
  writer.Finish();
  EXPECT_THROW(writer.Add("b.xml", std::string("b")), std::logic_error);
  EXPECT_THROW(writer.Finish(), std::logic_error);
}

TEST(ZipArchive, ReaderBorrowsNothing) {
  TZipWriter writer;
  writer.Add("mimetype", std::string("application/vnd.oasis.opendocument.spreadsheet"), false);
  std::vector<uint8_t> zip = writer.Finish();
  // Zeroing the source buffer and then moving the reader must still leave the entry readable, so
  // the reader holds its own copy of the bytes.
  TZipReader copied{std::span<const uint8_t>(zip)};
  std::fill(zip.begin(), zip.end(), uint8_t{0});
  TZipReader moved = std::move(copied);
  EXPECT_EQ(moved.Read("mimetype"), Bytes("application/vnd.oasis.opendocument.spreadsheet"));
}

}  // namespace
}  // namespace vantor
