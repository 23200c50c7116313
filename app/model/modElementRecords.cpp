// Appending and removing element records.
#include "model/modElementRecords.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modFileManagement.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modSchedules.h"

namespace korvane::modElementRecords {

namespace {

using namespace ElementType;

// The types whose dialog appends a record when the element is created.
bool HasCreateMember(int typeId) {
  return !AppendedAtItsClick(typeId) && typeId != PoroZone && typeId != Basemap;
}

std::string BasemapFileName(int index) { return "basemap " + std::to_string(index + 1) + ".bna"; }

// Deletes basemap `index`'s file and moves the files of the later basemaps down one number.
void RenumberBasemapFiles(ModelState& st, int index) {
  const std::filesystem::path& folder = st.workspace.ModelDirectory;
  std::error_code ec;
  std::filesystem::remove(modFileManagement::ResolveFileName(folder / BasemapFileName(index)), ec);
  for (int k = index + 1; k < st.model.Basemaps.Count(); ++k) {
    const std::filesystem::path from = modFileManagement::ResolveFileName(folder / BasemapFileName(k));
    const std::filesystem::path to = folder / BasemapFileName(k - 1);
    // A file is renumbered only into a free name: renaming over a file would lose it.
    if (modFileManagement::FileExists(from) && !modFileManagement::FileExists(to)) {
      std::filesystem::rename(from, to, ec);
      if (ec) {
        MsgBox(st, "Cannot rename basemap file " + from.string() + " to " + to.string() + ": " +
                       ec.message());
      }
    }
    BasemapRecord& basemap = st.model.Basemaps[k];
    if (std::filesystem::path(basemap.SourceFile).filename() == from.filename()) {
      basemap.SourceFile = (std::filesystem::path(basemap.SourceFile).parent_path() / to.filename()).string();
    }
  }
}

template <class Record>
int AppendAt(ElementArray<Record>& array, double x, double y) {
  const int index = array.Append();
  array[index].X = x;
  array[index].Y = y;
  return index;
}

// An observation at the point (rounded to the coordinate format), with its type's default
// name; a new head observation unloads the observed-head grid built from them.
template <class Record>
int AppendObservation(ModelState& st, int typeId, ElementArray<Record>& array, double x, double y) {
  const int index = AppendAt(array, modCommonFunctions::RoundToCoordFormat(st, x), modCommonFunctions::RoundToCoordFormat(st, y));
  SetNewElementValues(st, typeId, index);
  if (typeId == HeadObs) st.grids.ObservedHeadGrid.Loaded = false;
  return index;
}

}  // namespace

bool AppendedAtItsClick(int typeId) {
  switch (typeId) {
    case Particle:
    case HeadObs:
    case ConcObs:
    case BaseFlowObs:
    case GradientObs:
    case LakeObs:
      return true;
    default:
      return false;
  }
}

int AppendRecord(ModelState& st, int typeId) {
  int index = -1;
  ForElementArray(st.model, typeId, [&](auto& array) { index = array.Append(); });
  return index;
}

int CreateElem(ModelState& st, int typeId) {
  if (!HasCreateMember(typeId)) return -1;
  const int index = AppendRecord(st, typeId);
  if (index < 0) return -1;
  ModelStore& m = st.model;
  switch (typeId) {
    case Well:
      m.Wells[index].ScheduleIndex = -1;
      break;
    case PartCircle:
      m.PartCircles[index].Count = 8;
      break;
    case PartLine:
      m.PartLines[index].Count = 10;
      break;
    case FESubModel: {
      FESubModelRecord& submodel = m.FESubModels[index];
      // The first number no other submodel's name has: the name also names its files.
      for (int k = 1;; ++k) {
        const std::string name = "FESubmodel_" + std::to_string(k);
        bool used = false;
        for (int i = 0; i < m.FESubModels.Count() && !used; ++i) used = i != index && m.FESubModels[i].Name == name;
        if (!used) {
          submodel.Name = name;
          break;
        }
      }
      submodel.Generation.MaxNodes = MeshGenerationSettings::kDefaultMaxNodes;
      break;
    }
    case ConstraintPolygon:
      m.ConstraintPolygons[index].ControlPointCount = 0;
      break;
    case SourceZone:
      m.SourceZones[index].SourceKind = m.Transport.NextSourceZoneKind;
      break;
    default:
      break;
  }
  // The observed-head grid also draws on the river nodes.
  if (typeId == River) st.grids.ObservedHeadGrid.Loaded = false;
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetPickInd(index);
  return index;
}

void DeleteElem(ModelState& st, int typeId, int index) {
  if (typeId == Well) modSchedules::DeleteTimeSeries(st, st.model.Wells[index].ScheduleIndex);
  if (typeId == Basemap) {
    vb::CheckIndex(index, static_cast<std::size_t>(st.model.Basemaps.Count()));
    RenumberBasemapFiles(st, index);
  }
  ForElementArray(st.model, typeId, [&](auto& array) { array.Remove(index); });
  // The calibration groups refer to elements by index, so they follow the array.
  st.calibration.ElementDeleted(typeId, index);
  if (typeId == River || typeId == HeadObs) st.grids.ObservedHeadGrid.Loaded = false;
  if (typeId == ElementType::ZoneBudget) st.model.History.ZoneBudgetDeleted = true;
}

int NewParticle(ModelState& st, double x, double y) { return AppendAt(st.model.Particles, x, y); }
int NewObsPoint(ModelState& st, double x, double y) {
  const int index = AppendAt(st.model.ConcObsPoints, x, y);
  st.model.ConcObsPoints[index].Name = "ObsPoint #" + std::to_string(index + 1);
  return index;
}

int NewHeadObs(ModelState& st, double x, double y) {
  return AppendObservation(st, ElementType::HeadObs, st.model.HeadObservations, x, y);
}
int NewBaseFlowObs(ModelState& st, double x, double y) {
  return AppendObservation(st, ElementType::BaseFlowObs, st.model.BaseFlowObservations, x, y);
}
int NewGradientObs(ModelState& st, double x, double y) {
  return AppendObservation(st, ElementType::GradientObs, st.model.GradientObservations, x, y);
}
int NewLakeObs(ModelState& st, double x, double y) {
  return AppendObservation(st, ElementType::LakeObs, st.model.LakeObservations, x, y);
}

}  // namespace korvane::modElementRecords
