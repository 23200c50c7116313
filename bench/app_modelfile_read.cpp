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
// Only the reading is timed; the model is written first with the program's own writer. Words on
// the command line pick the cases whose description holds them ("river").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "model/modElementRecords.h"
#include "state/state.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "scratch.h"
#include "workspace/modIniFile.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;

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

struct Seconds {
  double wall;
  double processor;  // of this process: less swayed by other work on the machine
};

// Seconds to read the model that `make` builds at size n, after it was saved.
Seconds ReadSeconds(void (*make)(State&, int), int n) {
  testing_support::ScratchFolder folder(false);
  {
    State st;
    NewModel(st, folder.path());
    make(st, n);
    modCreateInput::PrepareDerivedSettings(st);
    if (!modCreateInput::WriteToInputFile(st, true, false)) {
      std::fprintf(stderr, "the model of size %d was not written\n", n);
      std::exit(1);
    }
  }
  State st;
  NewModel(st, folder.path());
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t processorStart = std::clock();
  modReadInput::ReadFlowInputFile(st, folder.path() / "bench.fwl");
  const double processor = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), processor};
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
  for (const Case& c : cases) {
    const std::string what = c.what;
    if (!picked.empty() && std::none_of(picked.begin(), picked.end(), [&](const std::string& word) {
          return what.find(word) != std::string::npos;
        })) {
      continue;
    }
    for (int n : sizes) {
      const Seconds s = ReadSeconds(c.make, n);
      std::printf("%-32s %8d: %9.3f s, %8.2f us each; processor %9.3f s, %8.2f us each\n", c.what, n, s.wall,
                  s.wall * 1e6 / n, s.processor, s.processor * 1e6 / n);
      std::fflush(stdout);
    }
  }
  return 0;
}
