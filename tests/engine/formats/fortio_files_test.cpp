// Sequential text files, unformatted records against gfortran's bytes, and byte helpers.
#include <complex>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "scratch.h"

namespace tovel::fio {
namespace {

using testing_support::readFile;
using testing_support::ScratchFolder;
using testing_support::utf16;
using testing_support::writeFile;

TEST(TextWriter, StatusesAndLineEnds) {
  ScratchFolder scratch;
  writeFile("out.txt", "a much longer earlier content\nsecond line\n");
  {
    TextWriter out;
    ASSERT_TRUE(out.open("out.txt"));  // unknown: rewritten from its start
    out.write("one");
    out.write(Record() << 2);
  }
  EXPECT_EQ(readFile("out.txt"), "one\n            2\n");

  TextWriter old;
  EXPECT_FALSE(old.open("missing.txt", Status::Old));
  EXPECT_FALSE(old.isOpen());
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
  old.write("ignored while closed");
  ASSERT_TRUE(old.open("out.txt", Status::Old));
  old.write("x");
  old.close();
  EXPECT_EQ(readFile("out.txt"), "x\n");

  TextWriter fresh;
  EXPECT_FALSE(fresh.open("out.txt", Status::New));
  EXPECT_EQ(readFile("out.txt"), "x\n");
  ASSERT_TRUE(fresh.open("new.txt", Status::New));
  EXPECT_EQ(fresh.path(), std::filesystem::path("new.txt"));
  fresh.close();
  EXPECT_TRUE(std::filesystem::exists("new.txt"));

  TextWriter gone;
  ASSERT_TRUE(gone.open("gone.txt"));
  gone.write("y");
  gone.close(true);  // status delete
  EXPECT_FALSE(std::filesystem::exists("gone.txt"));

  TextWriter scratchFile;
  ASSERT_TRUE(scratchFile.open("scratch.tmp", Status::Scratch));
  scratchFile.close();
  EXPECT_FALSE(std::filesystem::exists("scratch.tmp"));

  TextWriter nowhere;
  EXPECT_FALSE(nowhere.open("no-such-folder/out.txt"));
}

TEST(TextWriter, FlushEachRecordReachesTheFileAtOnce) {
  ScratchFolder scratch;
  TextWriter progress;
  ASSERT_TRUE(progress.open("progress.out", Status::Unknown, true));
  progress.write("solve");
  EXPECT_EQ(readFile("progress.out"), "solve\n");
  progress.write("finished");
  EXPECT_EQ(readFile("progress.out"), "solve\nfinished\n");
}

// A file rewritten record by record holds the last record alone after each, at once,
// whether the record is longer or shorter than the one before; what the file held before its
// opening is gone.
TEST(TextWriter, RewriteLeavesTheLastRecordAlone) {
  ScratchFolder scratch;
  writeFile("timer.tmp", "a much longer earlier content\nsecond line\n");
  TextWriter timer;
  ASSERT_TRUE(timer.open("timer.tmp"));
  for (const char* record : {"first record", "a longer second record", "third", "", "last one"}) {
    timer.rewrite(record);
    EXPECT_EQ(readFile("timer.tmp"), std::string(record) + "\n");
  }
  timer.rewrite(Record() << 1 << 2);
  EXPECT_EQ(readFile("timer.tmp"), "            1           2\n");
  EXPECT_TRUE(timer.close());
  EXPECT_EQ(readFile("timer.tmp"), "            1           2\n");
  timer.rewrite("ignored while closed");
  EXPECT_EQ(readFile("timer.tmp"), "            1           2\n");
}

// A rewrite that cannot reach the file is reported once for the opening, as a write is.
TEST(TextWriter, RewriteFailureIsReportedOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  static std::vector<std::filesystem::path> reported;
  SetWriteFailureHandler([](const std::filesystem::path& path) { reported.push_back(path); });
  reported.clear();
  TextWriter full;
  ASSERT_TRUE(full.open("/dev/full"));
  full.rewrite("one");
  full.rewrite("two");
  EXPECT_FALSE(full.good());
  EXPECT_FALSE(full.close());
  EXPECT_EQ(reported, std::vector<std::filesystem::path>{"/dev/full"});
  SetWriteFailureHandler(nullptr);
}

TEST(TextReader, LineEndsPaddingAndRewind) {
  ScratchFolder scratch;
  writeFile("in.txt", "first\r\nsecond\n\nlast without line end");
  TextReader in;
  ASSERT_TRUE(in.open("in.txt"));
  std::string r;
  ASSERT_TRUE(in.next(r));
  EXPECT_EQ(r, "first");
  ASSERT_TRUE(in.nextChars(r, 10));
  EXPECT_EQ(r, "second    ");
  ASSERT_TRUE(in.nextChars(r, 3));
  EXPECT_EQ(r, "   ");
  ASSERT_TRUE(in.nextChars(r, 4));
  EXPECT_EQ(r, "last");
  EXPECT_EQ(in.recordNumber(), 4);
  EXPECT_FALSE(in.next(r));
  EXPECT_FALSE(in.next(r));
  in.rewind();
  EXPECT_EQ(in.recordNumber(), 0);
  ASSERT_TRUE(in.next(r));
  EXPECT_EQ(r, "first");
  EXPECT_EQ(in.recordNumber(), 1);

  writeFile("long.txt", std::string(300, 'x') + "\r\nshort\r\n");
  ASSERT_TRUE(in.open("long.txt"));
  ASSERT_TRUE(in.nextChars(r));
  EXPECT_EQ(r, std::string(256, 'x'));
  ASSERT_TRUE(in.nextChars(r));
  EXPECT_EQ(r, "short" + std::string(251, ' '));
  in.close();
  EXPECT_FALSE(in.isOpen());
  EXPECT_FALSE(in.next(r));

  std::filesystem::create_directory("folder");
  EXPECT_FALSE(in.open("missing.txt"));
  EXPECT_FALSE(in.open("folder"));
}

// What gfortran 12 writes with
//   write(10) 42, 1.5d0
//   write(10) (1d0, -2d0)
//   write(10) 'head.grd'
//   write(10)
//   write(10) 2.5e0, -7, (i, i=1,3)
// to a sequential unformatted file.
std::string gfortranFile() {
  const char* hex =
      "0c0000002a000000000000000000f83f0c000000"
      "10000000000000000000f03f00000000000000c010000000"
      "08000000686561642e67726408000000"
      "0000000000000000"
      "1400000000002040f9ffffff01000000020000000300000014000000";
  std::string bytes;
  for (const char* p = hex; p[0] && p[1]; p += 2) bytes.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
  return bytes;
}

TEST(Unformatted, WritesTheBytesOfGfortran) {
  ScratchFolder scratch;
  BinaryWriter out;
  ASSERT_TRUE(out.open("seq.bin"));
  out.write(BinaryRecord() << std::int32_t{42} << 1.5);
  out.write(BinaryRecord() << std::complex<double>(1.0, -2.0));
  out.write(BinaryRecord().bytes("head.grd"));
  out.write(BinaryRecord());
  BinaryRecord last;
  last << 2.5f << std::int32_t{-7};
  for (std::int32_t i = 1; i <= 3; ++i) last << i;
  out.write(last);
  out.close();
  EXPECT_EQ(readFile("seq.bin"), gfortranFile());
}

TEST(Unformatted, ReadsTheRecordsOfGfortran) {
  ScratchFolder scratch;
  writeFile("seq.bin", gfortranFile());
  BinaryReader in;
  ASSERT_TRUE(in.open("seq.bin"));
  BinaryRecord r;
  std::int32_t i = 0;
  double d = 0;
  float f = 0;
  std::complex<double> c;
  std::string text;

  ASSERT_TRUE(in.next(r));
  ASSERT_TRUE(r.get(i) && r.get(d));
  EXPECT_EQ(i, 42);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_FALSE(r.get(i));

  ASSERT_TRUE(in.next(r));
  ASSERT_TRUE(r.get(c));
  EXPECT_EQ(c, std::complex<double>(1.0, -2.0));

  ASSERT_TRUE(in.next(r));
  ASSERT_TRUE(r.getBytes(text, 8));
  EXPECT_EQ(text, "head.grd");

  ASSERT_TRUE(in.next(r));
  EXPECT_EQ(r.size(), 0u);

  ASSERT_TRUE(in.next(r));
  ASSERT_TRUE(r.get(f) && r.get(i));
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(i, -7);
  for (std::int32_t k = 1; k <= 3; ++k) {
    ASSERT_TRUE(r.get(i));
    EXPECT_EQ(i, k);
  }

  EXPECT_FALSE(in.next(r));
  EXPECT_FALSE(in.damaged());
}

TEST(Unformatted, ExtractionsStopAtTheEndOfThePayload) {
  BinaryRecord r;
  r << std::int32_t{5};
  r.bytes("ab");
  double d = 0;
  std::complex<double> c;
  std::string text;
  std::int32_t i = 0;
  EXPECT_FALSE(r.get(d));
  EXPECT_FALSE(r.get(c));
  EXPECT_EQ(r.remaining(), 6u);  // a failed extraction takes nothing
  ASSERT_TRUE(r.get(i));
  EXPECT_EQ(i, 5);
  EXPECT_FALSE(r.getBytes(text, 3));
  EXPECT_FALSE(r.get(i));
  ASSERT_TRUE(r.getBytes(text, 2));
  EXPECT_EQ(text, "ab");
  r.rewind();
  EXPECT_EQ(r.remaining(), 6u);
}

TEST(Unformatted, TruncatedFilesGiveTheWholeRecordsOnly) {
  ScratchFolder scratch;
  const std::string full = gfortranFile();
  const std::size_t ends[] = {20, 44, 60, 68, 96};  // where each record ends
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    writeFile("cut.bin", full.substr(0, cut));
    BinaryReader in;
    ASSERT_TRUE(in.open("cut.bin"));
    BinaryRecord r;
    std::size_t whole = 0;
    for (std::size_t e : ends) whole += e <= cut ? 1 : 0;
    std::size_t read = 0;
    while (in.next(r)) ++read;
    EXPECT_EQ(read, whole) << "cut at " << cut;
    bool atBoundary = cut == 0;
    for (std::size_t e : ends) atBoundary = atBoundary || e == cut;
    EXPECT_EQ(in.damaged(), !atBoundary) << "cut at " << cut;
    EXPECT_EQ(r.size(), 0u);
  }
}

TEST(Unformatted, DamagedMarkersEndTheFile) {
  ScratchFolder scratch;
  std::string good;
  PutLE(good, std::int32_t{4});
  PutLE(good, std::int32_t{9});
  PutLE(good, std::int32_t{4});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"trailing marker differs", std::string("\x04\0\0\0\x09\0\0\0\x05\0\0\0", 12)},
      {"length beyond the file", std::string("\xff\xff\xff\x7f\x09\0\0\0\x04\0\0\0", 12)},
      {"negative length", std::string("\xfc\xff\xff\xff\x09\0\0\0\x04\0\0\0", 12)},
      {"markers out of step", std::string("\x04\0", 2)},
  };
  for (const auto& c : cases) {
    writeFile("bad.bin", c.bytes + good);
    BinaryReader in;
    ASSERT_TRUE(in.open("bad.bin"));
    BinaryRecord r;
    EXPECT_FALSE(in.next(r)) << c.what;
    EXPECT_TRUE(in.damaged()) << c.what;
    EXPECT_FALSE(in.next(r)) << c.what << ": no reading on after damage";
  }
  BinaryReader missing;
  EXPECT_FALSE(missing.open("missing.bin"));
}

TEST(Unformatted, CloseWithRemoveDeletesTheFile) {
  ScratchFolder scratch;
  BinaryWriter out;
  ASSERT_TRUE(out.open("x.bin"));
  out.write(BinaryRecord() << 1.0);
  out.close(true);
  EXPECT_FALSE(std::filesystem::exists("x.bin"));
}

// Every way of writing a file that replaces an earlier one whole: the text and unformatted
// writers opened with Status::Replace, WriteRecords and WriteBytes.
struct Replacement {
  const char* name;
  // Writes "new" to the file; with abandon the writing is left unfinished (the writer
  // abandoned, or an exception thrown while it is open) where the way can be left so.
  std::function<bool(const std::filesystem::path&, bool abandon)> write;
  bool abandons = true;
};

struct Abandoned {};

const std::vector<Replacement>& Replacements() {
  static const std::vector<Replacement> all = {
      {"TextWriter",
       [](const std::filesystem::path& path, bool abandon) {
         TextWriter out;
         if (!out.open(path, Status::Replace)) return false;
         out.write("new");
         if (abandon) {
           out.abandon();
           return false;
         }
         return out.close();
       }},
      {"TextWriter left by an exception",
       [](const std::filesystem::path& path, bool abandon) {
         try {
           TextWriter out;
           if (!out.open(path, Status::Replace)) return false;
           out.write("new");
           if (abandon) throw Abandoned{};
           return out.close();
         } catch (const Abandoned&) {
           return false;
         }
       }},
      {"BinaryWriter left by an exception",
       [](const std::filesystem::path& path, bool abandon) {
         try {
           BinaryWriter out;
           if (!out.open(path, Status::Replace)) return false;
           out.write(BinaryRecord().bytes("new"));
           if (abandon) throw Abandoned{};
           return out.close();
         } catch (const Abandoned&) {
           return false;
         }
       }},
      {"WriteRecords", [](const std::filesystem::path& path, bool) { return WriteRecords(path, {"new"}); }, false},
      {"WriteBytes", [](const std::filesystem::path& path, bool) { return WriteBytes(path, "new"); }, false},
  };
  return all;
}

// Written whole, the new file takes the old one's place; abandoned, or when it cannot take
// the place (here a folder of that name), the old one stays and no temporary file is left.
TEST(Replace, TheEarlierFileStaysUntilTheNewOneIsWhole) {
  for (const Replacement& r : Replacements()) {
    SCOPED_TRACE(r.name);
    ScratchFolder scratch;
    writeFile("out.dat", "the earlier file");
    ASSERT_TRUE(r.write("out.dat", false));
    EXPECT_NE(readFile("out.dat"), "the earlier file");
    EXPECT_NE(readFile("out.dat").find("new"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ReplacementPath("out.dat")));

    if (r.abandons) {
      writeFile("out.dat", "the earlier file");
      EXPECT_FALSE(r.write("out.dat", true));
      EXPECT_EQ(readFile("out.dat"), "the earlier file");
      EXPECT_FALSE(std::filesystem::exists(ReplacementPath("out.dat")));
    }

    std::filesystem::create_directories("taken/inside");
    EXPECT_FALSE(r.write("taken", false));
    EXPECT_TRUE(std::filesystem::is_directory("taken/inside"));
    EXPECT_FALSE(std::filesystem::exists(ReplacementPath("taken")));
  }
}

// A failed replacement reaches the write-failure handler with the name of the file to be
// replaced, not of its temporary file.
TEST(Replace, FailureIsReportedWithTheFileName) {
  static std::vector<std::filesystem::path> reported;
  SetWriteFailureHandler([](const std::filesystem::path& path) { reported.push_back(path); });
  for (const Replacement& r : Replacements()) {
    SCOPED_TRACE(r.name);
    ScratchFolder scratch;
    reported.clear();
    std::filesystem::create_directories("taken/inside");
    EXPECT_FALSE(r.write("taken", false));
    EXPECT_EQ(reported, std::vector<std::filesystem::path>{"taken"});
  }
  SetWriteFailureHandler(nullptr);
}

// The encodings a text reader cannot take, named; ASCII and UTF-8 (with or without a
// byte-order mark) read as they are.
TEST(TextEncoding, UnreadableEncodingsAreNamed) {
  struct Case {
    std::string bytes;
    std::string encoding;
  };
  const std::vector<Case> cases = {
      {"WELL w\n 1 2 3 0.3\n&\n", ""},
      {"\xEF\xBB\xBFWELL \xC3\xBC\n", ""},
      {"", ""},
      {utf16("WELL\n", true, "\xFF\xFE"), "UTF-16, little-endian, with a byte-order mark"},
      {utf16("WELL\n", false, "\xFE\xFF"), "UTF-16, big-endian, with a byte-order mark"},
      {utf16("WELL\n", true), "UTF-16, little-endian, without a byte-order mark"},
      {utf16("WELL\n", false), "UTF-16, big-endian, without a byte-order mark"},
      {std::string("\xFF\xFE\0\0W\0\0\0", 8), "UTF-32, little-endian, with a byte-order mark"},
      {std::string("\0\0\xFE\xFF\0\0\0W", 8), "UTF-32, big-endian, with a byte-order mark"},
      {std::string("DSBB\x03\0\x02\0\0\0", 10), "binary, with NUL bytes"},
  };
  ScratchFolder scratch;
  for (const Case& c : cases) {
    writeFile("in.txt", c.bytes);
    EXPECT_EQ(UnreadableTextEncoding("in.txt"), c.encoding) << c.bytes;
  }
  EXPECT_EQ(UnreadableTextEncoding("missing.txt"), "");
}

TEST(ByteStreams, PutLittleEndian) {
  std::string out;
  PutLE(out, std::int16_t{-2});
  PutLE(out, std::int32_t{0x01020304});
  PutLE(out, 1.0f);
  PutLE(out, -2.0);
  EXPECT_EQ(out, std::string("\xfe\xff\x04\x03\x02\x01\x00\x00\x80\x3f\0\0\0\0\0\0\0\xc0", 18));
}

}  // namespace
}  // namespace tovel::fio
