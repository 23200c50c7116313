// Fuzz target of the geologic media file: arbitrary bytes as a model's GMDatabase.csv must
// never crash or hang the reader, and what it read, written again, reads back as the same
// media (the second writing as the first).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  fuzzfolder::EnterFolderOnce("korvane-media-fuzz");
  fuzzfolder::WriteFile("GMDatabase.csv", std::string_view(reinterpret_cast<const char*>(data), size));
  State st;
  fuzzmodel::NewModel(st);
  std::vector<GeologicMediumRecord> read, again, third;
  frmGMDatabase::ReadGMDatabase(st, "GMDatabase.csv", read, false);
  if (!frmGMDatabase::WriteGMDatabase(st, "written.csv", read)) __builtin_trap();
  if (!frmGMDatabase::ReadGMDatabase(st, "written.csv", again, false) || again.size() != read.size())
    __builtin_trap();
  if (!frmGMDatabase::WriteGMDatabase(st, "written.csv", again)) __builtin_trap();
  if (!frmGMDatabase::ReadGMDatabase(st, "written.csv", third, false) || third != again) __builtin_trap();
  return 0;
}
