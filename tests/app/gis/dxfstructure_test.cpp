// The structural check of a DXF drawing before GDAL's reader gets it: sound drawings pass as
// their writers write them (line ends, byte-order mark, blanks around the codes, comments,
// text after EOF); a damaged one is refused with the line where it goes wrong, among them
// the drawings on which GDAL's reader loops for ever (in dxf-loops/, found by fuzzing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gis/dxfstructure.h"

namespace {

namespace fs = std::filesystem;
using korvane::dxfstructure::StructureFault;
using namespace std::string_literals;

std::string FaultOf(const std::string& bytes) {
  std::istringstream in(bytes);
  return StructureFault(in);
}

const std::string kLine = "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n5.0\n21\n5.0\n";
const std::string kDrawing = "0\nSECTION\n2\nENTITIES\n" + kLine + "0\nENDSEC\n0\nEOF\n";

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(DxfStructure, SoundDrawingsPassAsTheirWritersWriteThem) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"LF", kDrawing},
      {"CR LF", WithCrLf(kDrawing)},
      {"byte-order mark", "\xEF\xBB\xBF" + WithCrLf(kDrawing)},
      {"no line end after EOF", kDrawing.substr(0, kDrawing.size() - 1)},
      {"codes right-aligned, keywords in lower case",
       "  0\nsection\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n  0\nendsec\n  0\neof\n"},
      {"comments, a header and blocks",
       "999\nwritten by hand\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
       "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nWELL\n70\n0\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n"
       "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nWELL\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n"},
      // Values that merely look like keywords, and long ones.
      {"keywords as values", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nSECTION\n1\nEOF\n1\n" + std::string(5000, 'x') +
                                 "\n0\nENDSEC\n0\nEOF\n"},
      // What follows EOF need not be a drawing.
      {"bytes after EOF", kDrawing + "junk\n\x1a"},
      // A line end split between two blocks of the reading.
      {"CR LF across a block", "999\n" + std::string(65536 - 5, 'c') + "\r\n" + kDrawing},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.bytes), "") << c.name;
}

TEST(DxfStructure, ADamagedDrawingIsRefusedWithItsLine) {
  const std::string open = "0\nSECTION\n2\nENTITIES\n";  // lines 1 to 4
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"NUL in a value", open + "0\nLINE\n8\n0\x00x\n"s + kLine + "0\nENDSEC\n0\nEOF\n",
       "it is damaged at line 8: a NUL byte, which no ASCII DXF holds"},
      {"CR and NUL", open + "0\nLINE\n8\n0\r\0\n0\nENDSEC\n0\nEOF\n"s,
       "it is damaged at line 8: a carriage return without a line feed after it"},
      {"lone CR inside", open + "0\nLINE\r8\n0\n0\nENDSEC\n0\nEOF\n",
       "it is damaged at line 6: a carriage return without a line feed after it"},
      {"CR ends the file", open + "0\nENDSEC\n0\nEOF\r",
       "it is damaged at line 8: a carriage return without a line feed after it ends the file"},
      {"not a whole number", open + "0\nTEXT\n10.0ld\n5\n0\nENDSEC\n0\nEOF\n",
       "it is damaged at line 7: \"10.0ld\" stands where a group code (a whole number from 0 to 1071) belongs"},
      {"code beyond DXF's", open + "1072\nx\n0\nENDSEC\n0\nEOF\n",
       "it is damaged at line 5: \"1072\" stands where a group code (a whole number from 0 to 1071) belongs"},
      {"negative code", open + "-1\nx\n0\nENDSEC\n0\nEOF\n",
       "it is damaged at line 5: \"-1\" stands where a group code (a whole number from 0 to 1071) belongs"},
      {"long code line", open + std::string(40, '1') + "\nx\n",
       "it is damaged at line 5: \"11111111111111111111...\" stands where a group code (a whole number from 0 to "
       "1071) belongs"},
      {"ends after a code", open + "0\nLINE\n10\n", "it is damaged at line 7: the file ends after group code 10, without its value"},
      {"ends in a section", open + kLine, "it is damaged at line 16: the file ends within the section that line 1 opened, without ENDSEC and EOF"},
      // The reader compares keywords with their blanks: this section is never closed.
      {"ENDSEC with a blank", open + "0\nENDSEC \n0\nEOF\n",
       "it is damaged at line 7: EOF stands within the section that line 1 opened"},
      {"no EOF", open + "0\nENDSEC\n", "it is damaged at line 6: the file ends without group 0 EOF, which closes a drawing"},
      {"section in a section", open + "0\nSECTION\n2\nBLOCKS\n", "it is damaged at line 5: a section opens within the section that line 1 opened"},
      {"nameless section", "0\nSECTION\n0\nLINE\n", "it is damaged at line 3: the section that line 1 opened has no name (group 2)"},
      {"entity outside", kLine + kDrawing, "it is damaged at line 1: group 0 \"LINE\" stands outside any section"},
      // A reader lost in a damaged table reads on after EOF.
      {"a NUL after EOF", "0\nSECTION\n2\nTABLES\n0\nTABLE\n0\nENDSEC\n0\nEOF\n30\n0.0\x0e\r\0\0<kml"s,
       "it is damaged at line 12: a carriage return without a line feed after it"},
      {"empty", "", "it is empty"},
      {"byte-order mark alone", "\xEF\xBB\xBF", "it is empty"},
      {"binary", std::string(korvane::dxfstructure::kBinarySentinel) + "\0SECTION\0"s,
       "it is a binary DXF, which cannot be read here: save the drawing as an ASCII DXF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.bytes), c.fault) << c.name;
}

// Every drawing on which GDAL's reader was found to loop is refused.
TEST(DxfStructure, TheDrawingsThatLoopGdalsReaderAreRefused) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVANE_TEST_SOURCE_DIR) / "dxf-loops"))
    files.push_back(entry.path());
  ASSERT_EQ(files.size(), 12u);
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    EXPECT_EQ(StructureFault(in).rfind("it is damaged at line ", 0), 0u) << file;
  }
}

}  // namespace
