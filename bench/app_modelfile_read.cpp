// Time to open a saved model: the model file (and its transport input) read back into a fresh
// store, as the program opens a model. Reading must be linear in the model's size: the time
// per unit stays flat as the size grows tenfold. Four models, each at the sizes given on the
// command line (default 10^4, 10^5 and 10^6):
// - wells of a model with a transport set-up, whose transport input has one point sink per
//   well that names the well by its position;
// - the vertices of one polygonal inhomogeneity;
// - wells that each delineate a capture zone, found by the well's position;
// - the vertices of one river inside the transport mesh, whose transport input has one line
//   sink per segment that names the river by the segment's ends.
// The model is written first with the program's own writer, and its geometry (the wells as
// points, the ring as a polygon, the river as a line) as a shapefile with the program's own
// shapefile writer. Beside the read, for the same model: a getline loop over the files that the
// read takes (the least any reader of them costs), and GDAL's "ogrinfo -al -q" on the shapefile
// (a reader of the same geometry in binary, which writes every vertex as text). The three are
// timed in turn, best of a few rounds, so that their ratios come from one stretch of the
// machine's load. Words on the command line pick the cases whose description holds them
// ("river").
#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gis/modShapefile.h"
#include "model/modElementRecords.h"
#include "state/state.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "scratch.h"
#include "workspace/modIniFile.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;

constexpr int kRounds = 3;

// A fresh program state with one model, "bench", in the folder; no windows.
void NewModel(State& st, const fs::path& folder) {
  modIniFile::SetStartupDefaults(st);
  modIniFile::ResetModelDefaults(st);
  st.workspace.Models.assign(1, ModelRecord{});
  st.workspace.CurrentModelIndex = 0;
  st.workspace.ModelDirectory = folder;
  ModelRecord& model = st.workspace.Models[0];
  model.Name = "bench";
  model.LengthUnit = 3;
  model.TimeUnit = 2;
}

// n wells on a square lattice of 10 length units.
void AddWells(State& st, int n, bool captureZones) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) {
    const int index = modElementRecords::CreateElem(st, ElementType::Well);
    modElementRecords::SetNewElementValues(st, ElementType::Well, index);
    WellRecord& well = st.model.Wells[index];
    well.Name = "w" + std::to_string(i);
    well.X = 10.0 * (i % side);
    well.Y = 10.0 * (i / side);
    well.Radius = 0.3;
    well.Discharge = 100.0;
    well.CaptureZone = captureZones;
    well.CaptureParticles = captureZones ? 12 : 0;
    well.Conc = {1.0, 2.0, 0, 0, 0, 0, 0};
  }
}

void WellsWithTransport(State& st, int n) {
  AddWells(st, n, false);
  TransportStore& t = st.model.Transport;
  t.Species[0] = {"Benzene", 0.01, 1e-9, 78.1, 0.5, false};
  t.Species[1] = {"Toluene", 0.0, 0.0, 92.1, 0.0, false};
  t.SpeciesCount = 2;
}

void OneRing(State& st, int n) {
  const int index = modElementRecords::CreateElem(st, ElementType::PolyInhom);
  modElementRecords::SetNewElementValues(st, ElementType::PolyInhom, index);
  PolygonRecord& ring = st.model.PolyInhoms[index].Polygon;
  ring.x.resize(static_cast<std::size_t>(n) + 1);
  ring.y.resize(static_cast<std::size_t>(n) + 1);
  ring.nNodes = n + 1;
  for (int k = 0; k <= n; ++k) {
    const double angle = 6.28318530718 * (k % n) / n;
    ring.x[static_cast<std::size_t>(k)] = std::round(1e4 * (500.0 + 400.0 * std::cos(angle))) / 1e4;
    ring.y[static_cast<std::size_t>(k)] = std::round(1e4 * (500.0 + 400.0 * std::sin(angle))) / 1e4;
  }
}

void CaptureZoneWells(State& st, int n) { AddWells(st, n, true); }

// One river of n vertices inside the transport mesh's boundary; its transport input has one
// line sink per segment, which names the river by the segment's ends.
void RiverWithTransport(State& st, int n) {
  const int index = modElementRecords::CreateElem(st, ElementType::River);
  modElementRecords::SetNewElementValues(st, ElementType::River, index);
  RiverRecord& river = st.model.Rivers[index];
  river.Line.x.resize(static_cast<std::size_t>(n));
  river.Line.y.resize(static_cast<std::size_t>(n));
  river.Line.nNodes = n;
  river.Heads.assign(static_cast<std::size_t>(n), 10.0);
  for (int k = 0; k < n; ++k) {
    river.Line.x[static_cast<std::size_t>(k)] = 10.0 * k;
    river.Line.y[static_cast<std::size_t>(k)] = 5.0 * (k % 2);
  }
  river.Conc = {1.0, 2.0, 0, 0, 0, 0, 0};
  TransportStore& t = st.model.Transport;
  t.Species[0] = {"Benzene", 0.01, 1e-9, 78.1, 0.5, false};
  t.Species[1] = {"Toluene", 0.0, 0.0, 92.1, 0.0, false};
  t.SpeciesCount = 2;
  t.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  t.Mesh.BoundaryDefined = true;
  const double east = 10.0 * n;
  t.Mesh.Boundary.x = {-1.0, east, east, -1.0, -1.0};
  t.Mesh.Boundary.y = {-1.0, -1.0, 6.0, 6.0, -1.0};
  t.Mesh.Boundary.nNodes = 5;
}

// The files of a saved model and the same geometry as a shapefile.
struct SavedModel {
  std::vector<fs::path> files;  // what the reader reads: the model file, and its transport input
  fs::path shapefile;           // the wells as points, the ring as a polygon, the river as a line
  std::uintmax_t bytes = 0;
};

// The geometry of the model as one shapefile, through the program's own shapefile writer, with
// the element names as its table.
bool WriteShapefile(const State& st, const fs::path& base) {
  const std::vector<modShapefile::DbfField> fields = {modShapefile::DbfField::Text("Name")};
  std::vector<modShapefile::DbfRow> rows;
  if (st.model.Wells.Count() > 0) {
    std::vector<PointRecord> points;
    for (const WellRecord& well : st.model.Wells) {
      points.push_back({well.X, well.Y});
      rows.push_back({well.Name});
    }
    return modShapefile::WriteShapeGroup(st, base, points, fields, rows);
  }
  if (st.model.PolyInhoms.Count() > 0) {
    rows.push_back({st.model.PolyInhoms[0].Name});
    return modShapefile::WriteShapeGroup(st, base, std::vector<PolygonRecord>{st.model.PolyInhoms[0].Polygon}, fields,
                                         rows);
  }
  rows.push_back({st.model.Rivers[0].Name});
  return modShapefile::WriteShapeGroup(st, base, std::vector<PolylineRecord>{st.model.Rivers[0].Line}, fields, rows);
}

// Writes the model that `make` builds at size n into the folder, with the program's own writer.
SavedModel Save(void (*make)(State&, int), int n, const fs::path& folder) {
  State st;
  NewModel(st, folder);
  make(st, n);
  modCreateInput::PrepareDerivedSettings(st);
  SavedModel saved;
  saved.shapefile = folder / "shapes" / "geometry.shp";
  fs::create_directories(saved.shapefile.parent_path());
  if (!modCreateInput::WriteToInputFile(st, true, false) || !WriteShapefile(st, saved.shapefile.parent_path() / "geometry")) {
    std::fprintf(stderr, "the model of size %d was not written\n", n);
    std::exit(1);
  }
  for (const char* name : {"bench.fwl", "bench.brl"}) {
    if (fs::exists(folder / name)) {
      saved.files.push_back(folder / name);
      saved.bytes += fs::file_size(folder / name);
    }
  }
  return saved;
}

struct Seconds {
  double wall = 1e300;
  double processor = 1e300;  // of this process: less swayed by other work on the machine
  void keep(const Seconds& s) {
    wall = std::min(wall, s.wall);
    processor = std::min(processor, s.processor);
  }
};

template <class F>
Seconds Time(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t processorStart = std::clock();
  body();
  const double processor = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), processor};
}

// The model read into a fresh store, as the program opens it.
Seconds TimeRead(const fs::path& folder) {
  State st;
  NewModel(st, folder);
  return Time([&] { modReadInput::ReadFlowInputFile(st, folder / "bench.fwl"); });
}

// The least that reading the files takes: a getline loop over their lines.
Seconds TimeGetline(const SavedModel& saved, std::size_t& characters) {
  return Time([&] {
    characters = 0;
    std::string line;
    for (const fs::path& file : saved.files) {
      std::ifstream in(file, std::ios::binary);
      while (std::getline(in, line)) characters += line.size();
    }
  });
}

// GDAL's reader on the same geometry: "ogrinfo -al -q" reads every feature and writes every
// vertex as text (-qq or -so would leave the vertices unread); its output is thrown away.
// Wall-clock seconds, and the processor seconds of the child; negative when ogrinfo fails.
Seconds TimeOgrinfo(const SavedModel& saved) {
  const std::string command = "ogrinfo -al -q '" + saved.shapefile.string() + "' > /dev/null 2>&1";
  struct rusage before {};
  getrusage(RUSAGE_CHILDREN, &before);
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  struct rusage after {};
  getrusage(RUSAGE_CHILDREN, &after);
  if (status != 0) return {-1.0, -1.0};
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return {elapsed.count(), seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
                               seconds(before.ru_stime)};
}

void PrintLoad(const char* when) {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  std::printf("load average %s: %s %s %s\n", when, one.c_str(), five.c_str(), fifteen.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Words that are not numbers pick the cases whose description holds them.
  std::vector<int> sizes;
  std::vector<std::string> picked;
  for (int i = 1; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    if (n > 0) {
      sizes.push_back(n);
    } else {
      picked.emplace_back(argv[i]);
    }
  }
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  struct Case {
    const char* what;
    void (*make)(State&, int);
  };
  const Case cases[] = {
      {"wells with transport input", WellsWithTransport},
      {"vertices of one inhomogeneity", OneRing},
      {"wells with capture zones", CaptureZoneWells},
      {"vertices of a river in transport", RiverWithTransport},
  };
  PrintLoad("at the start");
  std::printf("best of %d rounds, the three readers in turn; x: the read's time over the other's\n", kRounds);
  for (const Case& c : cases) {
    const std::string what = c.what;
    if (!picked.empty() && std::none_of(picked.begin(), picked.end(), [&](const std::string& word) {
          return what.find(word) != std::string::npos;
        })) {
      continue;
    }
    for (int n : sizes) {
      testing_support::ScratchFolder folder(false);
      const SavedModel saved = Save(c.make, n, folder.path());
      Seconds read, getline, ogrinfo;
      std::size_t characters = 0;
      for (int round = 0; round < kRounds; ++round) {
        read.keep(TimeRead(folder.path()));
        getline.keep(TimeGetline(saved, characters));
        ogrinfo.keep(TimeOgrinfo(saved));
      }
      std::printf("%-32s %8d: read %8.3f s, %6.2f us each (processor %8.3f s); %6.1f MB: getline %7.3f s, x%5.1f;",
                  c.what, n, read.wall, read.wall * 1e6 / n, read.processor, static_cast<double>(saved.bytes) / 1e6,
                  getline.wall, read.wall / getline.wall);
      if (ogrinfo.wall > 0.0) {
        std::printf(" ogrinfo %7.3f s (processor %7.3f s), x%5.1f\n", ogrinfo.wall, ogrinfo.processor,
                    read.wall / ogrinfo.wall);
      } else {
        std::printf(" ogrinfo did not run\n");
      }
      std::fflush(stdout);
    }
  }
  PrintLoad("at the end");
  return 0;
}
