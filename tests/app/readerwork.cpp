// The work of every reader of outside files is bounded by the file's size: a small hostile file
// (a header claiming a billion items, a count of 0 with many rows, a line repeated, an enormous
// number) is read through the reader's entry point in a child process, and the heap it uses is
// counted by the global operator new and delete of this program. A read may refuse the file or
// read it, but it must end without a crash, and its peak heap growth and its number of
// allocations must stay within
//
//   peak bytes  <= 4 MiB + 1000 x file size
//   allocations <= 20000 + 100 x file size
//
// The child runs with a processor-time limit of 60 s only as a guard, so that a reader caught in
// a loop ends as a failure instead of holding up the test run.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "childprocess.h"

#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "driver/read.h"
#include "driver/solution.h"
#include "driver/solution_fws.h"
#include "solver/svd.h"

#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGridOutput.h"
#include "gis/modGeoreference.h"
#include "gis/modGraphicsOutputConvert.h"
#include "gis/modSurferInterface.h"
#include "meshes/modMesh.h"
#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "platform/dialogs.h"
#include "platform/profilefile.h"
#include "state/state.h"
#include "workspace/modIniFile.h"

#include "cshapefile.h"
#include "errors.h"
#include "pellock.h"

// The heap of this program, counted.
namespace {

// Bytes now held, the highest value of that since the last Work::Begin, and the number of
// allocations so far. They are atomic because operator new can be called from several threads at
// once. The allocation count never goes down, so a difference of two readings is the work done
// between them.
std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};
std::atomic<std::size_t> gAllocations{0};

// Enters a fresh block in the counters and hands it back. It counts the block's usable size, not
// the size asked for, because Release has just the pointer and must subtract the same amount. A
// null pointer passes through uncounted and the caller turns it into bad_alloc.
void* Counted(void* p) {
  if (p == nullptr) return p;
  // fetch_add returns the total before the addition, so the block's size is added once more to get
  // the total that includes it.
  const std::size_t live = gLive.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  std::size_t peak = gPeak.load(std::memory_order_relaxed);
  // Raises the peak without a lock. A failed exchange loads the current peak into the local
  // variable, so the loop ends once this total is stored or another thread has stored one at least
  // as high.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void* Allocate(std::size_t size) {
  // A request for 0 bytes becomes 1, since malloc(0) may return null, which would be taken here
  // for exhausted memory, while operator new must return a non-null pointer.
  void* p = Counted(std::malloc(size == 0 ? 1 : size));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  const std::size_t a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
  // alignment 64 become (100 + 63) / 64 * 64 = 128. A size of 0 rounds to 0 and is replaced by one
  // whole alignment unit.
  void* p = Counted(std::aligned_alloc(a, (size + a - 1) / a * a == 0 ? a : (size + a - 1) / a * a));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Serves plain and aligned blocks alike, because free accepts what malloc and aligned_alloc
// return. The usable size has to be read before the block is freed. Deleting null is legal and
// changes no counter.
void Release(void* p) noexcept {
  if (p == nullptr) return;
  gLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

// The replaced operators belong together: a block that Release subtracts must have been added by
// Counted, or the live total would drift. Each new form below therefore ends in Allocate or
// AllocateAligned, and each delete form in Release.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms must report exhausted memory as null, so the bad_alloc from Allocate is caught
// here; letting it out of a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size handed to the sized forms is ignored: it is the size asked for, whereas the counters
// hold usable sizes.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

namespace fs = std::filesystem;
using namespace korvane;

// The terms of the bound in bytes and in allocations. A file of 500 bytes may raise the peak by
// 4194304 + 500000 = 4694304 bytes and make 20000 + 50000 = 70000 allocations.
constexpr std::size_t kByteConstant = 4u << 20;
constexpr std::size_t kBytesPerFileByte = 1000;
constexpr std::size_t kAllocationConstant = 20000;
constexpr std::size_t kAllocationsPerFileByte = 100;

// The work of one read: from Begin to End.
struct Work {
  std::size_t baseline = 0;
  std::size_t allocations = 0;
  std::size_t peak = 0;
  std::size_t count = 0;
  bool begun = false;
  bool ended = false;
  // Lowers the global peak to what is live now, so that a higher peak reached during set-up does
  // not count. From here the peak can only rise, which keeps the subtraction in End from going
  // below zero.
  void Begin() {
    baseline = gLive.load();
    gPeak.store(baseline);
    allocations = gAllocations.load();
    begun = true;
  }
  // Turns the absolute readings into growth since Begin; memory that was live before the read is
  // left out.
  void End() {
    peak = gPeak.load() - baseline;
    count = gAllocations.load() - allocations;
    ended = true;
  }
};

class NullBuffer : public std::streambuf {
 protected:
  // Returning the character tells the stream that it was taken. The inherited version returns
  // end-of-file, which would put the stream into a failed state at the first character.
  int overflow(int c) override { return c; }
};

void WriteFile(const fs::path& path, const std::string& text) {
  // Binary mode keeps line ends and zero bytes as given, so the file on disk is exactly as long as
  // the text from which the bound is worked out.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

// Gives the state the defaults and one empty model, selected by index 0. The folders are set last,
// to the current directory, so this must run after the test has changed into the row's own folder.
void NewModel(State& st) {
  modIniFile::SetStartupDefaults(st);
  modIniFile::ResetModelDefaults(st);
  st.workspace.Models.assign(1, ModelRecord{});
  st.workspace.CurrentModelIndex = 0;
  st.workspace.ModelDirectory = fs::current_path();
  st.workspace.ProgramFolder = fs::current_path();
  st.workspace.UserDataFolder = fs::current_path();
}

// Dialogs that answer yes and name the file to open.
class Answers : public platform::Dialogs {
 public:
  std::string file;
  platform::Answer MessageBox(const std::string&, int, const std::string&) override { return platform::Answer::Yes; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const platform::OpenFileRequest&) override { return file; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return ""; }
};

// Drops the converter's messages and answers its file question with an empty name, so that nothing
// waits for a user.
class SilentPellockDialogs : public pellock::PellockDialogs {
 public:
  std::string ShowOpen(const std::string&, const std::string&) override { return {}; }
  void MsgBox(const std::string&) override {}
};

// A small model the engine's solution readers are given, read before the work is counted.
const char* const kEngineModel =
    "REFERENCEPOINT 1000 0 12\nSOLVEONLY\n"
    "HEAD river\n 0 -50 10\n 0 0 10\n 0 50 10\n&\n"
    "INHOMOGENEITY zone 5\n 100 100\n 200 100\n 200 200\n 100 200\n 100 100\n&\n"
    "CIRCULARINHOMOGENEITY c\n -100 -100 20 10\n&\n"
    "WELL w\n 50 5 10 0.2\n&\nENDINPUT\n";

// Sends the engine's console text nowhere and its log to debug.out in the current folder. Buffer
// and stream are static because the engine keeps the stream's address after this function returns.
void QuietEngine() {
  static NullBuffer nullBuffer;
  static std::ostream nullStream(&nullBuffer);
  tovel::Streams().console = &nullStream;
  tovel::Streams().log.open("debug.out");
}

// Fills the store from kEngineModel, written as tovel.dat in the current folder. It runs before
// Begin, so its allocations are not counted. If the model is not accepted the child aborts, and
// the test reports the signal instead of measuring a reader that had no proper model.
void EngineModel(tovel::Store& store) {
  WriteFile("tovel.dat", kEngineModel);
  tovel::ClearStore(store);
  int status = tovel::kSuccess;
  tovel::RunState run;
  tovel::READ(store, run, status);
  if (status != tovel::kSuccess) std::abort();
}

// One reader with the file it is given. The reader's name appears in the failure messages and
// becomes the test's name, so it must differ from the others even after its punctuation has turned
// into underscores. The bound is worked out from text alone, not from other files a row writes.
struct Row {
  const char* reader;
  const char* file;  // the name it is written under, in the row's own folder
  std::string text;
  std::function<void(Work&)> read;  // sets up, then reads between Begin and End
};

// A number of 307 characters standing for 1e100299, far beyond the largest double of about
// 1.8e308. Rows that need a long digit string cut it short: the first 20 characters are 1e19,
// already more than a signed 64-bit integer holds, and the first 40 are 1e39.
const std::string kHugeNumber = "1" + std::string(300, '0') + "e99999";

// Lowest byte first: 0x7F01 gives the bytes 01 7F 00 00.
std::string LittleEndian(std::uint32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  return s;
}
// Highest byte first: 9994, which is 0x270A, gives the bytes 00 00 27 0A.
std::string BigEndian(std::uint32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[3 - k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  return s;
}

// A shapefile header claiming 2^31 - 1 words, of polygons, with one record claiming as much.
std::string HostileShapefile() {
  // The header adds up to 100 bytes: 4 + 20 + 4 + 4 + 4 + 64. A shapefile mixes byte orders: the
  // file code and length are big-endian, the version and shape type little-endian.
  std::string h = BigEndian(9994) + std::string(20, '\0') + BigEndian(0x7FFFFFFF) + LittleEndian(1000) +
                  LittleEndian(5) + std::string(64, '\0');
  // The record's number and length are big-endian, its contents little-endian. It claims 2^31 - 1
  // parts and as many points, but just 40 bytes follow these two counts.
  std::string record = BigEndian(1) + BigEndian(0x7FFFFFFF) + LittleEndian(5) + std::string(32, '\0') +
                       LittleEndian(0x7FFFFFFF) + LittleEndian(0x7FFFFFFF) + std::string(40, '\0');
  return h + record;
}

// A BBM map whose header claims 2^31 - 1 points, lines and areas, with lines of one node
// repeated and then a line claiming 2^31 - 1 nodes.
std::string HostileBbm() {
  std::string b = "*BBM" + LittleEndian(1) + LittleEndian(0) + LittleEndian(0) + std::string(240, ' ');
  for (const std::uint32_t v : {1u, 0u, 100u, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0u, 0u, 0u, 0u}) b += LittleEndian(v);
  // Each of the eight lines takes 32 bytes: seven integers and the last coordinate. The fifth
  // integer is the node count, 1 here and 2^31 - 1 in the line added after the loop, which still
  // brings a single pair of coordinates.
  for (int k = 0; k < 8; ++k)
    b += LittleEndian(0x7F01) + LittleEndian(0) + LittleEndian(0) + LittleEndian(0) + LittleEndian(1) + LittleEndian(0) +
         LittleEndian(100) + LittleEndian(200);
  b += LittleEndian(0x7F01) + LittleEndian(0) + LittleEndian(0) + LittleEndian(0) + LittleEndian(0x7FFFFFFF) +
       LittleEndian(0) + LittleEndian(1) + LittleEndian(2);
  return b;
}

// Builds the table afresh on each call, and the tests pick rows by index, so the order must not
// depend on anything that changes between calls. The read functions run with the row's folder as
// the current directory. They do their set-up before Begin and ignore the reader's result, since
// refusing the file is as good as reading it.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  // The long number is cut to 40 characters so that twelve river lines fit: the whole text is 987
  // bytes, under the 1024 that the test allows.
  rows.push_back({"engine input", "tovel.dat",
                  "REFERENCEPOINT 1000 0 12\nSOLVEONLY\nHEAD river\n" + Repeat(" 0 0 " + kHugeNumber.substr(0, 40) + "\n", 12) +
                      "&\nWELL w\n" + Repeat(" 1 1 10 0.2\n", 20) + "&\nINHOMOGENEITY z 1000000000\n" +
                      Repeat(" 1 1\n", 20) + "&\nENDINPUT\n",
                  [](Work& w) {
                    QuietEngine();
                    tovel::Store store;
                    tovel::ClearStore(store);
                    int status = 0;
                    tovel::RunState run;
                    w.Begin();
                    tovel::READ(store, run, status);
                    w.End();
                  }});
  // The same reader is given a binary and a text file under one name; form 1 is the formatted one.
  for (const int form : {0, 1}) {
    rows.push_back({form == 0 ? "engine solution (unformatted)" : "engine solution (formatted)", "solution",
                    form == 0 ? std::string("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8) + Repeat(std::string("\xff\xff\xff\x7f", 4), 40)
                              : "1000000000 2147483647\n" + Repeat("2147483647 1e308\n", 20),
                    [form](Work& w) {
                      QuietEngine();
                      tovel::Store model;
                      EngineModel(model);
                      // Written again once the model has been read, so the reader gets these bytes
                      // whatever the set-up did to a file of that name. The text must stay equal
                      // to the row's own, from which the bound is worked out.
                      WriteFile("solution", form == 0 ? std::string("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8) +
                                                            Repeat(std::string("\xff\xff\xff\x7f", 4), 40)
                                                      : "1000000000 2147483647\n" + Repeat("2147483647 1e308\n", 20));
                      // The copy is made before Begin, so the memory it takes belongs to the
                      // baseline.
                      tovel::Store store = model;
                      store.OUTPUTCONTROL.flag[tovel::kOutFormattedSolution] = form == 1;
                      int status = tovel::kSuccess;
                      w.Begin();
                      tovel::READSOLUTIONFILE(store, status);
                      w.End();
                    }});
  }
  rows.push_back({"engine solution.fws", "solution.fws",
                  "2147483647 1000000000\n" + Repeat("1000000000\n", 30), [](Work& w) {
                    QuietEngine();
                    tovel::Store model;
                    EngineModel(model);
                    WriteFile("solution.fws", "2147483647 1000000000\n" + Repeat("1000000000\n", 30));
                    tovel::Store store = model;
                    int status = tovel::kSuccess;
                    w.Begin();
                    tovel::READFWS(store, status);
                    w.End();
                  }});
  rows.push_back({"engine inverse", "inverse.dat", Repeat("1e308 " + kHugeNumber.substr(0, 60) + "\n", 8), [](Work& w) {
                    QuietEngine();
                    // Starts empty, so whatever room the reader makes in it counts as the reader's
                    // work.
                    std::vector<double> M;
                    int status = tovel::kSuccess;
                    w.Begin();
                    tovel::READINVERSE(M, 3, 4, status);
                    w.End();
                  }});
  rows.push_back({"model file", "model.fwl",
                  "REFERENCEPOINT 1000 0 12\nHEAD river\n" + Repeat(" 0 0 10\n", 20) + "&\nWELL w\n" +
                      Repeat(" 1 1 10 0.2\n", 20) + "&\nINHOMOGENEITY z 1000000000\n" + Repeat(" 1 1\n", 10) +
                      "&\nENDINPUT\n",
                  [](Work& w) {
                    State st;
                    NewModel(st);
                    w.Begin();
                    modReadInput::ReadFlowInputFile(st, fs::current_path() / "model.fwl");
                    w.End();
                  }});
  // The header claims 1e9 by 1e9 values, a product of 1e18, while the 20 lines after it hold 80.
  rows.push_back({"Surfer grid (text)", "g.grd", "DSAA\n1000000000 1000000000\n0 1\n0 1\n0 1\n" + Repeat("1 2 3 4\n", 20),
                  [](Work& w) {
                    State st;
                    GridRecord g;
                    modGridOutput::InitGridRecord(g, "Hydraulic Head", false);
                    w.Begin();
                    modGridOutput::ReadSurferGrid(st, "g.grd", g, false);
                    w.End();
                  }});
  // The text is 4 + 4 + 48 + 80 = 136 bytes long, which allows a peak of 4194304 + 136000 =
  // 4330304 bytes.
  rows.push_back({"Surfer grid (binary)", "g.grd",
                  std::string("DSBB") + std::string("\xff\x7f\xff\x7f", 4) + std::string(48, '\0') + Repeat("abcd", 20),
                  [](Work& w) {
                    State st;
                    GridRecord g;
                    modGridOutput::InitGridRecord(g, "Hydraulic Head", false);
                    w.Begin();
                    modGridOutput::ReadSurferGrid(st, "g.grd", g, false);
                    w.End();
                  }});
  rows.push_back({"transport", "model.brl",
                  "SpeciesList 1000000000\n&\nOutputTimes 1000000000\n" + Repeat("1e308\n", 20) +
                      "&\nConcentGrid 1000000000 1000000000 0 0 1 1\n&\nTransportParams 2147483647 2147483647\n&\n" +
                      "SoilList 1000000000\n" + Repeat("s 1 1 1\n", 10) + "&\n", [](Work& w) {
                    State st;
                    NewModel(st);
                    std::string message;
                    w.Begin();
                    modTransportInput::ReadTransportFile(st, fs::current_path() / "model.brl", message);
                    w.End();
                  }});
  // Two readers take the same file in turn within one measurement, so their allocations together
  // must stay within the bound for one file.
  rows.push_back({"observations", "Head.dat", "1000000000\n" + Repeat("w 1 1 10\n", 40), [](Work& w) {
                    State st;
                    NewModel(st);
                    Answers answers;
                    st.platform.dialogs = &answers;
                    w.Begin();
                    modReadInput::ReadObsFile(st, fs::current_path() / "Head.dat", true);
                    modReadInput::ReadObservationFile(st, fs::current_path() / "Head.dat");
                    w.End();
                  }});
  rows.push_back({"well file", "wells.csv", "name,x,y,rate\n" + Repeat("w,1,1,1e308\n", 60), [](Work& w) {
                    State st;
                    NewModel(st);
                    Answers answers;
                    // This reader is given no path; the file reaches it through the answer to the
                    // open-file question, so the name must be set before the read.
                    answers.file = (fs::current_path() / "wells.csv").string();
                    st.platform.dialogs = &answers;
                    w.Begin();
                    modReadInput::ReadWellFile(st);
                    w.End();
                  }});
  // Item counts of 1000000000 and -2147483647 with a single point behind each, followed by twenty
  // well-formed items, so a reader that skips the bad counts still has work to do.
  rows.push_back({"BNA conversion", "map.bna",
                  "\"a\",\"b\",1000000000\n0,0\n\"c\",\"d\",-2147483647\n1,1\n" + Repeat("\"e\",\"f\",2\n1,1\n2,2\n", 20),
                  [](Work& w) {
                    State st;
                    NewModel(st);
                    w.Begin();
                    modGraphicsOutput::ConvertBNAToShapefile(st, fs::current_path() / "map.bna");
                    w.End();
                  }});
  rows.push_back({"BBM conversion", "map.bbm",
                  HostileBbm(), [](Work& w) {
                    State st;
                    NewModel(st);
                    Answers answers;
                    st.platform.dialogs = &answers;
                    const fs::path here = fs::current_path();
                    w.Begin();
                    modGraphicsOutput::ReadBBMFile(st, here / "map.bbm", here / "fromBBM.bna", here / "points.bna");
                    w.End();
                  }});
  rows.push_back({"mesh", "m.ftm", "1000000000\n1000000000\n1000000000\n0\n" + Repeat("0 0 0 0\n", 40), [](Work& w) {
                    std::ifstream in("m.ftm", std::ios::binary);
                    // The parser takes text, not a path, so the file is loaded before Begin and
                    // the measurement covers the parsing alone.
                    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                    MeshRecord mesh;
                    std::string message;
                    w.Begin();
                    modMesh::ParseMeshFTM(text, mesh, message);
                    w.End();
                  }});
  rows.push_back({"mesh properties", "m.ftq", "NumElems 2\nTimeWeight " + kHugeNumber.substr(0, 30) + "\n" +
                      Repeat("ElementCondGroup 5\n0 1 1000000000 -2147483648\n&\n", 12), [](Work& w) {
                    State st;
                    NewModel(st);
                    // A mesh the parser accepts: the counts 4, 2 and 5 at the top match the groups
                    // of lines below. The row's properties are read against it, and the numbers
                    // 1000000000 and -2147483648 in them lie far outside its two elements.
                    const char* const square =
                        "4\n2\n5\n0\n"
                        "0 0 0 0\n1 1 0 0\n2 1 1 0\n3 0 1 0\n"
                        "0 0 1 2 -1 1 -1 0 1 2 0 0 0\n"
                        "1 0 2 3 -1 -1 0 3 4 1 0 0 0\n"
                        "0 1 2 0 -1 0 -1 0\n1 2 0 1 3 0 1 0\n2 0 1 2 -1 0 -1 0\n3 2 3 0 -1 1 -1 0\n4 3 0 2 -1 1 -1 0\n";
                    MeshRecord mesh;
                    std::string message;
                    if (!modMesh::ParseMeshFTM(square, mesh, message)) std::abort();
                    MeshPropertySet set;
                    double timeWeight = 0.0;
                    w.Begin();
                    modMesh::ReadFTQFile(st, "m.ftq", mesh, set, timeWeight);
                    w.End();
                  }});
  // Besides the huge and the negative count, twenty items claim 0 points and are each followed by
  // a point line.
  rows.push_back({"basemap", "basemap 1.bna",
                  "\"a\",\"b\",1000000000\n0,0\n\"c\",\"d\",-2147483647\n" + Repeat("\"e\",\"f\",0\n1,1\n", 20),
                  [](Work& w) {
                    State st;
                    NewModel(st);
                    MapDataRecord map;
                    w.Begin();
                    modGraphicsOutput::ReadBNAFile(st, "basemap 1.bna", map, "Basemap #1");
                    w.End();
                  }});
  rows.push_back({"world file", "photo.tfw", Repeat(kHugeNumber + "\n", 2) + "0\n-1e-308\n1e308\n-1e308\n", [](Work& w) {
                    // The image is no more than the eight-byte PNG signature. It is not part of
                    // the row's text and so does not widen the bound.
                    WriteFile("photo.png", std::string("\x89PNG\r\n\x1a\n", 8));
                    State st;
                    NewModel(st);
                    GeorefImageRecord record;
                    w.Begin();
                    modGeoreference::ReadGeorefImageFiles(st, record, "photo", "png");
                    w.End();
                  }});
  rows.push_back({"DEM import", "valley.grd", "DSAA\n1000000000 1000000000\n0 1\n0 1\n0 1\n" + Repeat("1 2 3 4\n", 20),
                  [](Work& w) {
                    State st;
                    NewModel(st);
                    fs::create_directories("model");
                    // The model gets a folder of its own below the row's folder, apart from the
                    // grid file that the open-file answer names.
                    st.workspace.ModelDirectory = fs::current_path() / "model";
                    st.grids.TopographyGrid.Name = "Topography";
                    Answers answers;
                    answers.file = (fs::current_path() / "valley.grd").string();
                    st.platform.dialogs = &answers;
                    bool exists = false, asked = true;
                    modSurferInterface::SurferFlags flags{exists, asked, {}};
                    w.Begin();
                    modSurferInterface::ImportDEM(st, flags);
                    w.End();
                  }});
  rows.push_back({"Korvane.ini", "Korvane.ini", Repeat("[Settings]\n", 20) + Repeat("Key=" + kHugeNumber.substr(0, 20) + "\n", 20),
                  [](Work& w) {
                    State st;
                    NewModel(st);
                    // Constructed before Begin, so anything the settings object allocates at that
                    // point is left out of the measurement.
                    platform::ProfileFile settings("Korvane.ini");
                    st.platform.settings = &settings;
                    w.Begin();
                    modIniFile::LoadSettings(st);
                    w.End();
                  }});
  rows.push_back({"shapefile", "fuzz.shp", HostileShapefile(), [](Work& w) {
                    const std::string shp = (fs::current_path() / "fuzz.shp").string();
                    SilentPellockDialogs dialogs;
                    w.Begin();
                    {
                      // The inner block destroys the reader and its file name before End, so their
                      // whole lifetime is measured.
                      pellock::CFileName name;
                      name.SetFileSpec(shp);
                      pellock::CShapeFile reader(dialogs);
                      reader.SetFileSpec(name, 0);
                      // Items are numbered from 1. The cap of 1000 keeps the loop short even if
                      // Count repeats a number claimed by the file.
                      for (std::int32_t i = 1; i <= reader.Count() && i <= 1000; ++i) {
                        try {
                          (void)reader.Item(i);
                        } catch (const pellock::ConverterError& e) {
                          // Reading past the end of the file ends the loop; after another
                          // converter error the next item is tried. Exceptions of other types
                          // leave the row and make the child fail.
                          if (e.number() == pellock::kInputPastEndOfFile) break;
                        }
                      }
                      // The full conversion reads the same file a second time, inside the same
                      // measurement.
                      pellock::Pellock::ConvertShapefile(shp, (fs::current_path() / "fuzz.bna").string(), dialogs);
                    }
                    w.End();
                  }});
  return rows;
}

// The meter sees what a reader would ask of the heap, also when it is freed before the end.
TEST(ReaderWorkMeter, CountsThePeakAndTheAllocationsBetweenBeginAndEnd) {
  // Each round frees its 8 MiB vector before the next begins, so the peak must lie between 8 and 9
  // MiB and not near 24. Two vectors in each of three rounds make at least 6 allocations.
  Work work;
  work.Begin();
  for (int k = 0; k < 3; ++k) {
    std::vector<char> big(8u << 20);
    big[k] = 1;
    std::vector<char> small(10);
    small[0] = big[k];
  }
  work.End();
  EXPECT_GE(work.peak, 8u << 20);
  EXPECT_LT(work.peak, 9u << 20);
  EXPECT_GE(work.count, 6u);
}

// The parameter is an index into Rows().
class ReaderWork : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReaderWork, HostileFileIsReadOrRefusedWithinTheBoundOfWork) {
  // A copy is needed: the vector returned by Rows() is gone at the end of this statement, and a
  // reference to its element would dangle.
  const Row row = Rows()[GetParam()];
  // Keeps the files small, so the fixed part of the bound dominates: at 1023 bytes the limits are
  // 5217304 bytes and 122300 allocations.
  ASSERT_LT(row.text.size(), 1024u) << row.reader;
  std::string pattern = (fs::temp_directory_path() / "korvane-readerwork-XXXXXX").string();
  // mkdtemp replaces the X characters in place with a unique ending, which is why it gets the
  // string's own writable buffer.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  WriteFile(folder / row.file, row.text);
  const std::size_t size = row.text.size();

  // The child returns 0 with the two measurements in its report, 3 when the read threw, and 4 when
  // the row did not pass both Begin and End. Its limit and current directory do not affect the
  // test program.
  const doubles::ChildResult child = doubles::RunInChild({}, [&](std::string& report) {
    // The limit counts processor time, not waiting. Reaching it ends the child on a signal, which
    // the check of child.signal below reports.
    const rlimit cpu{60, 60};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // Must come before the read, because the rows use relative names and fs::current_path().
    fs::current_path(folder);
    Work work;
    try {
      row.read(work);
    } catch (const std::exception& e) {
      // An exception that leaves the reader is a failure, not a refusal. This includes the
      // bad_alloc thrown when a claimed size cannot be allocated.
      report += std::string("threw: ") + e.what() + "\n";
      return 3;
    }
    if (!work.begun || !work.ended) return 4;
    report += std::to_string(work.peak) + " " + std::to_string(work.count);
    return 0;
  });
  std::error_code ec;
  // Runs before the assertions, which leave the function when they fail, so the folder is removed
  // in that case too. The error_code form keeps a failed removal from throwing.
  fs::remove_all(folder, ec);

  // The checks go from the outside in: an exit code means something only if the child ran and was
  // not ended by a signal, and the report holds numbers only after exit code 0.
  ASSERT_TRUE(child.ran) << row.reader;
  ASSERT_EQ(child.signal, 0) << row.reader << " ended on signal " << child.signal;
  ASSERT_EQ(child.exitCode, 0) << row.reader << ": " << child.report;
  std::size_t peak = 0, count = 0;
  ASSERT_EQ(std::sscanf(child.report.c_str(), "%zu %zu", &peak, &count), 2) << child.report;
  EXPECT_LE(peak, kByteConstant + kBytesPerFileByte * size) << row.reader << " (" << size << " bytes)";
  EXPECT_LE(count, kAllocationConstant + kAllocationsPerFileByte * size) << row.reader << " (" << size << " bytes)";
  // Printed for passing rows too, so that a reader drawing near its bound can be noticed.
  std::printf("%-32s %4zu bytes: peak heap %zu bytes, %zu allocations\n", row.reader, size, peak, count);
}

// One test for each index from 0 up to, but not including, the number of rows, so a new row in
// Rows() gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryReader, ReaderWork, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names: "engine solution.fws" becomes "engine_solution_fws". The cast
                           // to unsigned char is needed because isalnum is undefined for negative
                           // values.
                           for (const char c : std::string(Rows()[info.param].reader))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
