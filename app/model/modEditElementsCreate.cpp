// Dispatch of creation and dialogs by element type.
#include "model/modEditElementsCreate.h"

#include <string>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "model/ElementDialogsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsHelp.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;

// Screen modes of the map window that matter here: BeginCreateElement moves it to the armed mode,
// and mode 12 means an element is being digitised.
constexpr int kIdleMode = 0;
constexpr int kCreationArmedMode = 1;
constexpr int kCreationInProgressMode = 12;

struct Dialog {
  int type;
  std::string_view form;
};

// The dialog of each type that has one, the form whose index member takes the element.
constexpr Dialog kDialogs[] = {
    {River, "frmElemRiver"},
    {PolyInhom, "frmElemInhom"},
    {Well, "frmElemWell"},
    {Lake, "frmElemLake"},
    {ThinInhom, "frmElemThinInhom"},
    {AreaSink, "frmElemAreaSink"},
    {CirInhom, "frmElemCirInhom"},
    {Qnorm, "frmElemQnorm"},
    {HorWell, "frmElemHorWell"},
    {BaseInhom, "frmElemBaseInhom"},
    {CirLake, "frmElemCirLake"},
    {EllInhom, "frmElemEllInhom"},
    {EllLake, "frmElemEllLake"},
    {SmoothInhom, "frmElemSmoothInhom"},
    {MLCirInhom, "frmElemMLCirInhom"},
    {MLInhom, "frmElemMLInhom"},
    {CirAreaSink, "frmElemCirASink"},
    {NoFlow, "frmElemNoFlow"},
    {PilotPoint, "frmElemPilotPoint"},
    {BlobLake, "frmElemBlobLake"},
    {RBFInhom, "frmElemDevInhom"},
    {FESubModel, "frmMeshPropEdit"},
    {Particle, "frmParticle"},
    {PartCircle, "frmPartCir"},
    {PartLine, "frmPartLine"},
    {Headwater, "frmElemHeadwater"},
    {HeadObs, "frmObsPoint"},
    {BaseFlowObs, "frmObsPoint"},
    {GradientObs, "frmObsPoint"},
    {LakeObs, "frmObsPoint"},
    {ConcObs, "frmObsConcentration"},
    {Borehole, "frmObsBorehole"},
    {ZoneBudget, "frmObsZoneBudget"},
    {SourceZone, "frmTranSourceZone"},
    {SoilZone, "frmTranSoilZone"},
    {EllSoilZone, "frmTranEllSoilZone"},
    {EllSourceZone, "frmTranEllSourceZone"},
    {PlaneSource, "frmTranAnalyticPlaneSource"},
    {PointSource, "frmTranAnalyticPointSource"},
    {Basemap, "frmBasemap"},
};

// Either window may be absent, in which case this pointer is null. The helpers below test for
// that, so elements can be created in the store without a map window or dialogs.
frm_GraphicsWindowInterface* Map(const ModelState& st) { return st.windows.graphicsWindow; }
ElementDialogsInterface* Dialogs(const ModelState& st) { return st.windows.elementDialogs; }

void SetPickInd(const ModelState& st, int index) {
  if (Map(st) != nullptr) Map(st)->SetPickInd(index);
}

// Without a map window the answer is -1, which the callers treat as nothing picked.
int PickInd(const ModelState& st) { return Map(st) != nullptr ? Map(st)->GetPickInd() : -1; }

// An empty form name is dropped, so the result of OwningDialog can be passed on directly for a
// type without a dialog.
void SetIndex(const ModelState& st, std::string_view form, int index) {
  if (Dialogs(st) != nullptr && !form.empty())
    Dialogs(st)->SetDialogIndex(std::string(form), index);
}

// Unlike SetIndex this does not filter an empty form name; the caller has to test for it first.
void Show(const ModelState& st, std::string_view form, bool modal = true) {
  if (Dialogs(st) != nullptr) Dialogs(st)->ShowDialog(std::string(form), modal);
}

void SetScreenmode(const ModelState& st, int mode) {
  if (Map(st) != nullptr) Map(st)->SetScreenmode(mode);
}

// The objects that are appended at their click: the dialog and the map window get the index
// the next one will have.
void PrepareClickedObject(ModelState& st, int typeId) {
  // Indices start at 0, so the present count is the index of the next object: with 4 observations,
  // numbered 0 to 3, the next one is 4.
  const int next = ElementCount(st, typeId);
  SetIndex(st, OwningDialog(typeId), next);
  SetPickInd(st, next);
}

// The number of control points of the picked constraint polygon, asked for, and the points
// spaced evenly along its ring.
void ConstraintPolygonPrompt(ModelState& st) {
  const int index = PickInd(st);
  if (index < 0 || index >= st.model.ConstraintPolygons.Count()) return;
  const std::string answer = InputBox(st, "Enter number of control points along constraint polygon",
                                      "Constraint Polygon", "30");
  // Halves go to the even neighbour, so 30.5 gives 30 and 31.5 gives 32.
  const double value = vb::RoundHalfEven(modCreateInput::TextToNum(answer));
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too. The
  // limit also keeps the conversion to int below within range.
  if (!(value >= 0.0 && value <= 32767.0)) {
    MsgBox(st, "The number of control points must lie between 0 and 32767.",
           platform::mb::OKOnly + platform::mb::Exclamation);
    return;
  }
  ConstraintPolygonRecord& polygon = st.model.ConstraintPolygons[index];
  polygon.ControlPointCount = static_cast<int>(value);
  // One entry more than the count, so 30 points take 31 slots. The assign discards the points of
  // an earlier answer.
  polygon.ControlPoints.assign(static_cast<std::size_t>(polygon.ControlPointCount) + 1,
                               PointRecord{});
  modGeometry::CalcPolygonEvenlySpacedPoints(polygon.Ring, polygon.ControlPointCount,
                                             polygon.ControlPoints);
  RedrawMap(st, "misc");
}

}  // namespace

std::string_view OwningDialog(int typeId) {
  // Several types may share a form, as the observations share frmObsPoint, so the look-up works
  // from type to form only.
  for (const Dialog& d : kDialogs)
    if (d.type == typeId) return d.form;
  return {};
}

void BeginCreateElement(ModelState& st, int typeId) {
  frm_GraphicsWindowInterface* map = Map(st);
  // Refused while an element is being digitised, because changing the draw type and geometry class
  // then would alter them under a half-drawn element.
  if (map == nullptr || map->GetScreenmode() == kCreationInProgressMode) return;
  map->SetDrawType(typeId);
  map->SetScreenmode(kCreationArmedMode);
  map->SetDrawingMode(ElementGeometryClass(typeId));
  map->Redraw("misc", 0);
}

void CreateElement(ModelState& st, int typeId) {
  ModelStore& m = st.model;
  // The first cases are single objects held in no array, so they are set up in place; the default
  // case handles types that are appended, now or at their click.
  switch (typeId) {
    case FarField:
      // There is only one reference point, so its index is 0.
      SetPickInd(st, 0);
      break;
    case MomentPoint:
      m.MomentPoint.Defined = true;
      break;
    case ContourMask:
      m.Solution.ContourMaskEnabled = true;
      // Any earlier mask ring is dropped, so digitising starts from an empty polygon.
      m.Solution.ContourMask = PolygonRecord{};
      break;
    case GeorefPoints:
      if (Dialogs(st) != nullptr)
        m.GeorefAspectRatio = Dialogs(st)->CalculatePicAspectRatio(m.GeorefPicture);
      break;
    default: {
      // Nothing is appended yet for these types. Only the coming index is announced, and the click
      // that places the object appends it.
      if (modElementRecords::AppendedAtItsClick(typeId)) {
        PrepareClickedObject(st, typeId);
        break;
      }
      // The dialogs' create members; types held in no array, porosity zones and basemaps
      // append nothing.
      const int index = modElementRecords::CreateElem(st, typeId);
      // A negative index means nothing was appended, and the dialog then stays on the element it
      // had.
      if (index >= 0) SetIndex(st, OwningDialog(typeId), index);
      break;
    }
  }
  // Reached from every case above, so the map window learns the pick type also for objects that
  // are set up in place.
  if (Map(st) != nullptr) Map(st)->SetPickType(typeId);
  if (IsFlowElementType(typeId)) ++m.ElementCounter;
}

void SetDialogElement(ModelState& st, int typeId, int index) {
  // An index of -1 stands for no element, and the dialog keeps its present one.
  if (index == -1) return;
  SetIndex(st, OwningDialog(typeId), index);
}

void ShowElementDialog(ModelState& st, int typeId) {
  // Set before any dialog opens, because a modal one holds up the rest of this function until it
  // is closed.
  SetStatusHint(st, typeId, 2, false);
  switch (typeId) {
    case FESubModel:
      // Shown modeless, so the map stays usable while the mesh properties are edited.
      Show(st, "frmMeshPropEdit", false);
      return;
    case Aquifer:
      // Either switch is enough to bring up frmElemMLAquifer in place of the plain aquifer dialog.
      Show(st, st.workspace.TimMLEnabled || st.workspace.BetaMenusShown ? "frmElemMLAquifer"
                                                                        : "frmElemAquifer");
      return;
    case FarField:
      Show(st, "frmElemFarField");
      return;
    case Particle: {
      // Each click places a particle without a dialog while particles are being placed.
      const int mode = Map(st) != nullptr ? Map(st)->GetScreenmode() : kIdleMode;
      // Modes 1 and 12 suppress the dialog. Without a map window the mode counts as idle, so the
      // dialog is shown.
      if (mode != kCreationArmedMode && mode != kCreationInProgressMode) Show(st, "frmParticle");
      return;
    }
    case HeadObs:
    case BaseFlowObs:
    case GradientObs:
    case LakeObs:
      // With nothing picked the general observations form opens; otherwise the form for the single
      // picked point.
      Show(st, PickInd(st) == -1 ? "frmObservations" : "frmObsPoint");
      return;
    case Transect:
      if (Dialogs(st) != nullptr) Dialogs(st)->PlotTransect(PickInd(st));
      return;
    case ConstraintPolygon:
      ConstraintPolygonPrompt(st);
      return;
    case InjectionFront:
      // Creation mode ends first, so later map clicks do not go on drawing. The tree is updated
      // last, after the modal dialog has closed, so that it shows the edited state.
      SetScreenmode(st, kIdleMode);
      Show(st, "frmTransportParams");
      UpdateObjectTree(st, InjectionFront);
      return;
    case TransportMesh:
      SetScreenmode(st, kIdleMode);
      // The generation dialog serves more than one mesh, so it is told which one to work on before
      // it is shown.
      if (Dialogs(st) != nullptr) Dialogs(st)->SetMeshInformation("ConcMesh", TransportMesh, 0);
      Show(st, "frmMeshGenerate");
      UpdateObjectTree(st, TransportMesh);
      return;
    case TransportGrid:
      if (Dialogs(st) != nullptr) Dialogs(st)->SetEditingGrid(1);
      Show(st, "frmGridEdit", false);
      return;
    case ContourMask:
      SetScreenmode(st, kIdleMode);
      // The mask has no dialog: finishing it means idle mode, a pick type of 0, which names no
      // element type, and a redraw.
      if (Map(st) != nullptr) Map(st)->SetPickType(0);
      RedrawMap(st, "0");
      return;
    case GeorefPoints:
      Show(st, "frmGeoreference");
      return;
    default:
      // Every other type with a dialog shows it modally; the rest show nothing.
      if (!OwningDialog(typeId).empty()) Show(st, OwningDialog(typeId));
      return;
  }
}

}  // namespace korvane::modEditElements
