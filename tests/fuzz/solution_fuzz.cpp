// Fuzz target of the solution readers: arbitrary bytes as the files a later run reads back
// ("solution" in either form, "solution.fws", "inverse.dat") must never crash or hang the
// readers, and a file they accept gives finite coefficients only. The model is the fixed one
// of MODEL below, with one element of every family a solution file holds.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "base/runio.h"
#include "fuzzfolder.h"
#include "base/status.h"
#include "base/store.h"
#include "driver/read.h"
#include "driver/solution.h"
#include "driver/solution_fws.h"
#include "solver/svd.h"

namespace {

const char* const kModel =
    "REFERENCEPOINT 1000 0 12\nSOLVEONLY\n"
    "HEAD river\n 0 -50 10\n 0 0 10\n 0 50 10\n&\n"
    "INHOMOGENEITY zone 5\n 100 100\n 200 100\n 200 200\n 100 200\n 100 100\n&\n"
    "CIRCULARINHOMOGENEITY c\n -100 -100 20 10\n&\n"
    "ELLIPTICALINHOMOGENEITY e\n 300 -100 20 30 10 0.5\n&\n"
    "WELL w\n 50 5 10 0.2\n&\nENDINPUT\n";

using fuzzfolder::WriteFile;

const tovel::Store& Model() {
  static tovel::Store* model = nullptr;
  if (model != nullptr) return *model;
  fuzzfolder::EnterScratchFolder("tovel-solution-fuzz");
  WriteFile("tovel.dat", kModel);
  model = new tovel::Store;
  tovel::ClearStore(*model);
  int status = tovel::kSuccess;
  tovel::RunState run;
  tovel::READ(*model, run, status);
  if (status != tovel::kSuccess) std::abort();
  return *model;
}

void CheckFinite(const tovel::Store& store) {
  bool finite = std::isfinite(store.FARFIELDDATA.constant);
  for (int c = 1; c <= store.ncircles; ++c)
    for (const std::complex<double>& a : store.CIRCLEDATA(c).A) finite = finite && std::isfinite(std::abs(a));
  for (int w = 1; w <= store.nwells; ++w) finite = finite && std::isfinite(store.WELLDATA(w).q);
  if (!finite) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tovel::Store& model = Model();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tovel::Streams().log.open("debug.out");
  // The first byte chooses the reader; the rest is the file.
  const int which = size > 0 ? data[0] % 4 : 0;
  const std::string_view file = size > 0 ? bytes.substr(1) : bytes;
  tovel::Store store = model;
  int status = tovel::kSuccess;
  switch (which) {
    case 0:
    case 1:
      WriteFile("solution", file);
      store.OUTPUTCONTROL.flag[tovel::kOutFormattedSolution] = which == 1;
      tovel::READSOLUTIONFILE(store, status);
      if (status == tovel::kSuccess) CheckFinite(store);
      break;
    case 2:
      WriteFile("solution.fws", file);
      tovel::READFWS(store, status);
      if (status == tovel::kSuccess) CheckFinite(store);
      break;
    default: {
      WriteFile("inverse.dat", file);
      std::vector<double> M;
      tovel::READINVERSE(M, 3, 4, status);
      if (status == tovel::kSuccess)
        for (double v : M)
          if (!std::isfinite(v)) std::abort();
      break;
    }
  }
  tovel::Streams().log.close();
  return 0;
}
