// The object tree's content: the fixed top, the groups of the element types in their order with
// their counts, the particles, basemaps, observations and transport features, the style of
// each element node, the filter and the highlight of the selection.
#include "workspace/frm_ObjectManager.h"

#include <algorithm>
#include <cctype>

#include "mapwindow/modZoom.h"
#include "model/frmParticle.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsFlags.h"
#include "model/modEditElementsNames.h"
#include "model/modEditElementsValues.h"
#include "platform/vbruntime.h"

namespace korvane::frm_ObjectManager {

namespace {

using namespace ElementType;

// The groups under the Elements node in display order, and under the Observations node.
enum class Condition { None, TimML, SingleLayer };

// The key identifies the node when it is removed, found or used as an anchor. The caption ends
// with an open bracket, which Counted closes after the number.
struct Group {
  const char* key;
  int type;
  const char* caption;
  int icon;
  Condition condition;
};

// The order of the rows is the order in the tree: UpdateGroups walks them from top to bottom and
// places a group after the last present one before it.
constexpr Group kElementGroups[] = {
    {"nRiver", River, "Rivers (", 1, Condition::None},
    {"nLake", Lake, "Lakes (", 14, Condition::None},
    {"nCirLake", CirLake, "Circular Lakes (", 25, Condition::None},
    {"nEllLake", EllLake, "Elliptical Lakes (", 27, Condition::None},
    {"nAreaSink", AreaSink, "Recharge Zones (", 6, Condition::None},
    {"nCirASink", CirAreaSink, "Circular Recharge Zones (", 6, Condition::None},
    {"nInhom", PolyInhom, "Inhomogeneities (", 2, Condition::None},
    {"nMLInhom", MLInhom, "ML Inhomogeneities (", 2, Condition::TimML},
    {"nCirInhom", CirInhom, "Circular Inhomogeneities (", 7, Condition::None},
    {"nMLCirInhom", MLCirInhom, "Cylindrical Inhomogeneities (", 7, Condition::TimML},
    {"nThinInhom", ThinInhom, "Thin Inhomogeneities (", 5, Condition::None},
    {"nEllInhom", EllInhom, "Elliptical Inhomogeneities (", 26, Condition::None},
    {"nPilotPoint", PilotPoint, "Pilot Points (", 41, Condition::None},
    {"nWell", Well, "Wells (", 3, Condition::None},
    {"nHorWell", HorWell, "Horizontal Wells (", 15, Condition::None},
    {"nQnorm", Qnorm, "Discharge-specified Boundaries (", 8, Condition::SingleLayer},
    {"nNoFlow", NoFlow, "No-flow Boundaries (", 39, Condition::SingleLayer},
    {"nBaseInhom", BaseInhom, "Base/Thickness Inhomogeneities (", 22, Condition::SingleLayer},
};

constexpr Group kObservationGroups[] = {
    {"nHeadObs", HeadObs, "Monitoring Wells (", 16, Condition::None},
    {"nBFObs", BaseFlowObs, "Baseflow Observations (", 29, Condition::None},
    {"nGradObs", GradientObs, "Gradient Observations (", 35, Condition::None},
    {"nLakeObs", LakeObs, "Lake Flux Observations (", 36, Condition::None},
};

// Has no condition field, because the whole transport branch is updated only for a single-layer
// aquifer.
struct SourceGroup {
  const char* key;
  int type;
  const char* caption;
  int icon;
};

constexpr SourceGroup kSourceGroups[] = {
    {"nSourceZone", SourceZone, "Polygonal Source Zones (", 21},
    {"nEllSource", EllSourceZone, "Elliptical Source Zones (", 33},
    {"nPlaneSource", PlaneSource, "Plane Source Zones (", 30},
    {"nPointSource", PointSource, "Point Source Zones (", 31},
};

// The tag has two uses: on a group node "ON" means that it is to be shown open, on an element node
// it holds the element's index as text.
TreeNode MakeNode(std::string key, std::string caption, int icon, std::string tag = "ON") {
  TreeNode node;
  node.key = std::move(key);
  node.caption = std::move(caption);
  node.icon = icon;
  node.tag = std::move(tag);
  return node;
}

// Closes the bracket that the word opens: "Wells (" with 3 gives "Wells (3)".
std::string Counted(const char* word, int count) { return word + std::to_string(count) + ")"; }

// Ignores case and compares character by character, so "Well 10" comes before "Well 2". The lambda
// takes unsigned char because std::tolower is undefined for negative values other than EOF.
bool LessByCaption(const TreeNode& a, const TreeNode& b) {
  return std::lexicographical_compare(a.caption.begin(), a.caption.end(), b.caption.begin(), b.caption.end(),
                                      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

// The sort is stable, so elements with equal captions keep the order in which they were added.
void SortChildren(TreeNode& node) { std::stable_sort(node.children.begin(), node.children.end(), LessByCaption); }

// Removes the child with the key and gives its tag; "ON" when there is no such child.
std::string RemoveChild(TreeNode& parent, std::string_view key) {
  auto it = std::find_if(parent.children.begin(), parent.children.end(),
                         [&](const TreeNode& n) { return n.key == key; });
  if (it == parent.children.end()) return "ON";
  // Copied before the erase, which destroys the node and its tag.
  std::string tag = it->tag;
  parent.children.erase(it);
  return tag;
}

// Inserts the node as the next sibling of the child with the anchor key (first when the anchor
// is empty or gone) and gives the key of the inserted node.
void InsertAfter(TreeNode& parent, std::string_view anchor, TreeNode node) {
  auto it = parent.children.begin();
  if (!anchor.empty()) {
    auto a = std::find_if(parent.children.begin(), parent.children.end(),
                          [&](const TreeNode& n) { return n.key == anchor; });
    if (a != parent.children.end()) it = a + 1;
  }
  parent.children.insert(it, std::move(node));
}

// Both bounds are needed: the records may hold fewer concentrations than the model has species, or
// more. With 2 species and the values 0, 0, 5 the result is false, as the third value is not
// looked at.
template <class Records>
bool ReleasesSpecies(const Records& record, int speciesCount) {
  for (int s = 0; s < speciesCount && s < static_cast<int>(record.Conc.size()); ++s)
    if (record.Conc[static_cast<std::size_t>(s)] > 0.0) return true;
  return false;
}


// Visits a node before its children. `f` may change a node's fields but must not add or remove
// nodes in the lists being walked.
void ForEachNode(std::vector<TreeNode>& nodes, const auto& f) {
  for (TreeNode& node : nodes) {
    f(node);
    ForEachNode(node.children, f);
  }
}

}  // namespace

bool IsTagOn(std::string_view tag) { return tag == "ON"; }

// Searches depth first and gives the first match, or null. The pointer holds only until nodes are
// added to or removed from a list on its path, so look the node up again after such a change.
TreeNode* FindNode(std::vector<TreeNode>& nodes, std::string_view key) {
  for (TreeNode& node : nodes) {
    if (node.key == key) return &node;
    if (TreeNode* found = FindNode(node.children, key)) return found;
  }
  return nullptr;
}

// The cast only reuses the search above, which changes nothing; the result is const again.
const TreeNode* FindNode(const std::vector<TreeNode>& nodes, std::string_view key) {
  return FindNode(const_cast<std::vector<TreeNode>&>(nodes), key);
}

ObjectManagerWindow::ObjectManagerWindow(WorkspaceAreaState& st) : st_(st) { PopulateTree(); }

// Lays down the fixed top-level nodes that the update methods look up by key. They all start with
// the tag "ON", so after this reset the groups built below them are opened, whatever their state
// was before.
void ObjectManagerWindow::PopulateTree() {
  nodes_.clear();
  const int segments = modEditElements::CountElementSegments(st_, false);
  nodes_.push_back(MakeNode("Aquifer", "Aquifer Properties", 12));
  nodes_.push_back(MakeNode("FarField", "Far Field/Uniform Flow", 13));
  nodes_.push_back(MakeNode("nElems",
                            "Elements (" + std::to_string(st_.model.ElementCounter) + " )(" +
                                std::to_string(segments) + " segments )",
                            9));
  nodes_.push_back(MakeNode("nParticle", "Particles", 11));
  nodes_.push_back(MakeNode("nBase", "Basemaps", 17));
  nodes_.push_back(MakeNode("nObs", "", 28));
  nodes_.push_back(MakeNode("nBrantle", "Transport Model Features ", 40));
  FindNode(nodes_, "nElems")->expanded = true;
}

// Decides by the filter mode: 2 keeps elements with a calibration range, 3 those that are not
// disabled, 4 those in the current map view, and other values keep everything. The counts in the
// group captions are not filtered, so "Wells (5)" can hold fewer than five nodes.
bool ObjectManagerWindow::IsShownInTree(int typeId, int index) const {
  switch (filterMode_) {
    case 2: return modEditElements::HasCalibrationRange(st_, typeId, index);
    case 3: return !modEditElements::IsElementDisabled(st_, typeId, index);
    case 4: {
      ExtentsRecord view;
      modZoom::GetViewWindow(st_, view);
      return modEditElements::ElementInRectangle(st_, typeId, index, view);
    }
    default: return true;
  }
}

// The order of the tests sets which icon wins. A calibrated well that releases a species is bold
// with icon 31; the same well disabled is still bold but has icon 10.
void ObjectManagerWindow::StyleElementNode(TreeNode& node, int typeId, int index) const {
  node.bold = modEditElements::HasCalibrationRange(st_, typeId, index);
  if (node.bold) node.icon = 38;
  const bool disabled = modEditElements::IsElementDisabled(st_, typeId, index);
  // A disabled basemap keeps the icon it came with.
  if (disabled && typeId != Basemap) node.icon = 10;
  const int species = st_.model.Transport.SpeciesCount;
  if (!disabled && typeId == Well && ReleasesSpecies(st_.model.Wells[index], species)) node.icon = 31;
  if (!disabled && typeId == River && ReleasesSpecies(st_.model.Rivers[index], species)) node.icon = 31;
  // ApplyHighlight reads the index back from here, since sorting and filtering make a node's
  // position in its group useless for that.
  node.tag = std::to_string(index);
}

// `image` is the icon before styling, and a negative value stands for 0. The loop index is the
// element's index in the model, also when the filter skips some elements.
void ObjectManagerWindow::AddElementNodes(TreeNode& group, int typeId, int image) const {
  const int count = modEditElements::ElementCount(st_, typeId);
  for (int i = 0; i < count; ++i) {
    if (!IsShownInTree(typeId, i)) continue;
    TreeNode node = MakeNode(modEditElements::GetElementKey(typeId, i),
                             modEditElements::GetElementTreeText(st_, typeId, i), image >= 0 ? image : 0);
    StyleElementNode(node, typeId, i);
    group.children.push_back(std::move(node));
  }
}

// The groups of a table under their parent: those of the type (every one for 0) are rebuilt,
// each standing after the last present group before it.
void ObjectManagerWindow::UpdateGroups(TreeNode& parent, int typeId, bool observations) {
  const bool singleLayer = st_.model.Aquifer.LayerCount == 1;
  std::string anchor;
  auto update = [&](const Group& g) {
    // Leaves before the anchor is touched, so the next group is still placed after the last
    // present one.
    if (g.condition == Condition::TimML && !st_.workspace.TimMLEnabled) return;
    const int count = modEditElements::ElementCount(st_, g.type);
    const bool conditionHolds = g.condition != Condition::SingleLayer || singleLayer;
    // Worked out for each group, also for those not being rebuilt, because the anchor needs it.
    // When only Well is updated and rivers and pilot points exist, the anchor has moved to
    // nPilotPoint by then, and nWell is put back right after it.
    const bool present = (count >= 1 || showEmptyGroups_) && conditionHolds;
    if (typeId == 0 || typeId == g.type) {
      // The old node goes even when the group is no longer present, so a group disappears with its
      // last element. Its tag is carried over to the new node to keep it open or closed.
      const std::string oldTag = RemoveChild(parent, g.key);
      if (present) {
        TreeNode group = MakeNode(g.key, Counted(g.caption, count), g.icon, oldTag);
        AddElementNodes(group, g.type, -1);
        group.expanded = IsTagOn(oldTag);
        // Observations stay in the model's order; element groups are sorted by caption.
        if (!observations) SortChildren(group);
        InsertAfter(parent, anchor, std::move(group));
      }
    }
    if (present) anchor = g.key;
  };
  if (observations)
    for (const Group& g : kObservationGroups) update(g);
  else
    for (const Group& g : kElementGroups) update(g);
}

void ObjectManagerWindow::UpdateParticles(int typeId) {
  // The three particle types share one group, so a change of one of them rebuilds the whole group.
  if (typeId != 0 && typeId != Particle && typeId != PartCircle && typeId != PartLine) return;
  const ModelStore& m = st_.model;
  auto it = std::find_if(nodes_.begin(), nodes_.end(), [](const TreeNode& n) { return n.key == "nParticle"; });
  std::string oldTag = "ON";
  if (it != nodes_.end()) {
    // Taken before the erase. The erase comes before the test for an empty group, so that a group
    // left without particles vanishes from the tree.
    oldTag = it->tag;
    nodes_.erase(it);
  }
  if (m.Particles.Count() + m.PartCircles.Count() + m.PartLines.Count() < 1 && !showEmptyGroups_) return;
  // The number in the caption comes from GroupParticleCount, not from the number of nodes added
  // below.
  const int particles = static_cast<int>(frmParticle::GroupParticleCount(m));
  TreeNode group = MakeNode("nParticle", Counted("Particles (", particles), 11, oldTag);
  AddElementNodes(group, PartCircle, -1);
  AddElementNodes(group, PartLine, -1);
  AddElementNodes(group, Particle, -1);
  group.expanded = IsTagOn(oldTag);
  auto elements = std::find_if(nodes_.begin(), nodes_.end(), [](const TreeNode& n) { return n.key == "nElems"; });
  // Goes directly after the Elements node, or to the end without one. Inserting shifts the later
  // top-level nodes, so pointers taken from FindNode earlier must not be used afterwards.
  nodes_.insert(elements == nodes_.end() ? nodes_.end() : elements + 1, std::move(group));
}

// Keeps the node and replaces only its children, so its tag, and with it the open state, survives.
// The filter is not applied to basemaps.
void ObjectManagerWindow::UpdateBasemaps() {
  TreeNode* base = FindNode(nodes_, "nBase");
  if (base == nullptr) return;
  const int count = modEditElements::ElementCount(st_, Basemap);
  base->caption = Counted("Base Maps (", count);
  base->children.clear();
  for (int i = 0; i < count; ++i) {
    TreeNode node = MakeNode(modEditElements::GetElementKey(Basemap, i),
                             modEditElements::GetElementTreeText(st_, Basemap, i), 17);
    StyleElementNode(node, Basemap, i);
    base->children.push_back(std::move(node));
  }
  base->expanded = IsTagOn(base->tag);
}

void ObjectManagerWindow::UpdateTransport(int typeId) {
  TreeNode* transport = FindNode(nodes_, "nBrantle");
  if (transport == nullptr) return;
  auto count = [&](int type) { return modEditElements::ElementCount(st_, type); };
  transport->expanded = IsTagOn(transport->tag);
  const int sources = count(SourceZone) + count(EllSourceZone) + count(PlaneSource) + count(PointSource);
  const int soils = count(SoilZone) + count(EllSoilZone);
  // With 2 injection fronts, 3 sources and 1 soil zone the caption ends in "(6)".
  transport->caption = Counted("Transport Model Features (", count(InjectionFront) + sources + soils);
  std::string anchor;
  if (typeId == 0 || typeId == SourceZone || typeId == EllSourceZone || typeId == PlaneSource ||
      typeId == PointSource) {
    // The four source types sit under one common node, so a change of one rebuilds them all. The
    // single old tag decides for the common node and its subgroups alike whether they are open.
    const std::string oldTag = RemoveChild(*transport, "nAllSourceZone");
    if (sources >= 1 || showEmptyGroups_) {
      TreeNode all = MakeNode("nAllSourceZone", Counted("Contaminant Source Zones (", sources), 21, oldTag);
      for (const SourceGroup& g : kSourceGroups) {
        if (count(g.type) < 1 && !showEmptyGroups_) continue;
        TreeNode group = MakeNode(g.key, Counted(g.caption, count(g.type)), g.icon, oldTag);
        AddElementNodes(group, g.type, -1);
        group.expanded = IsTagOn(oldTag);
        SortChildren(group);
        all.children.push_back(std::move(group));
      }
      all.expanded = IsTagOn(oldTag);
      // The subgroups are ordered by caption here, not by their table: elliptical, plane, point,
      // polygonal.
      SortChildren(all);
      InsertAfter(*transport, anchor, std::move(all));
    }
  }
  // Looked up in the tree rather than remembered, because the block above is skipped when only a
  // soil type is updated and the source node may still be standing.
  if (FindNode(transport->children, "nAllSourceZone") != nullptr) anchor = "nAllSourceZone";
  if (typeId == 0 || typeId == SoilZone || typeId == EllSoilZone) {
    const std::string oldTag = RemoveChild(*transport, "nSoilZone");
    if (soils >= 1 || showEmptyGroups_) {
      TreeNode group = MakeNode("nSoilZone", Counted("Soil Property Zones (", soils), 24, oldTag);
      // Both soil types share one group and differ by their starting icon, 24 or 34, which
      // StyleElementNode may replace.
      AddElementNodes(group, SoilZone, 24);
      AddElementNodes(group, EllSoilZone, 34);
      group.expanded = IsTagOn(oldTag);
      SortChildren(group);
      InsertAfter(*transport, anchor, std::move(group));
    }
  }
}

// Type 0 rebuilds the whole tree; another type renews the groups that depend on it. The element
// caption and the highlight are renewed in both cases.
void ObjectManagerWindow::UpdateTree(int typeId) {
  // A failure in one step leaves that step's nodes missing; the rest of the tree is still built.
  auto step = [](auto&& body) {
    try {
      body();
    } catch (const std::exception&) {
    }
  };
  const ModelRecord* model = st_.workspace.ActiveModel();
  if (model != nullptr) caption_ = " Object Manager (" + model->Name + ")";
  // Must come first, as the steps below look up the nodes it creates. For other types the nodes
  // from the constructor or the last full update are used.
  if (typeId == 0) PopulateTree();
  step([&] {
    const int segments = modEditElements::CountElementSegments(st_, false);
    // Renewed for every type, since a change of one element type can alter both totals.
    FindNode(nodes_, "nElems")->caption = "Elements (" + std::to_string(st_.model.ElementCounter) + ")(" +
                                          std::to_string(segments) + " segments )";
  });
  if (typeId == Aquifer || typeId == 0) FindNode(nodes_, "Aquifer")->bold = st_.model.Aquifer.HasCalibrationRange;
  step([&] { UpdateGroups(*FindNode(nodes_, "nElems"), typeId, false); });
  step([&] { UpdateParticles(typeId); });
  if (model != nullptr && (typeId == 0 || typeId == Basemap)) step([&] { UpdateBasemaps(); });
  if (typeId == 0 || typeId == HeadObs || typeId == BaseFlowObs || typeId == GradientObs || typeId == LakeObs) {
    step([&] {
      // Looked up within its own step, after UpdateParticles may have moved the top-level nodes.
      TreeNode& obs = *FindNode(nodes_, "nObs");
      auto count = [&](int type) { return modEditElements::ElementCount(st_, type); };
      obs.caption = Counted("Observations (", count(HeadObs) + count(BaseFlowObs) + count(GradientObs) + count(LakeObs));
      if (IsTagOn(obs.tag)) obs.expanded = true;
      UpdateGroups(obs, typeId, true);
    });
  }
  // With several layers the transport node stays as PopulateTree made it, without groups.
  if (st_.model.Aquifer.LayerCount == 1) step([&] { UpdateTransport(typeId); });
  // Comes after the building steps, because rebuilt nodes have not been coloured yet; TreeChanged
  // follows last so that it is called on the finished tree.
  ApplyHighlight();
  TreeChanged();
}

// Without a map window this gives 0, which ApplyHighlight never treats as a picked type; PickInd
// gives -1 in that case.
int ObjectManagerWindow::PickType() const {
  return st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->GetPickType() : 0;
}

int ObjectManagerWindow::PickInd() const {
  return st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->GetPickInd() : -1;
}

// Recolours the existing nodes without rebuilding them, for when only the selection has changed.
void ObjectManagerWindow::HighlightSelected() {
  ApplyHighlight();
  HighlightChanged();
}

// Sets the colours of every node anew, so the marks of an earlier selection disappear without a
// separate reset.
void ObjectManagerWindow::ApplyHighlight() {
  const int pickType = PickType();
  const int pickInd = PickInd();
  ForEachNode(nodes_, [&](TreeNode& node) {
    const int type = modEditElements::GetTypeFromKey(node.key);
    // A tag of "12" gives index 12; the "ON" of a group is not a number and counts as 0.
    const int index = IsTagOn(node.tag) ? 0 : static_cast<int>(vb::Val(node.tag));
    node.backColour = modEditElements::IsElementSelected(st_, type, index) ? kSelectedColour : kWhite;
    node.foreColour = 0;
    // Comes after the selection colour so that the picked element stands out among the selected
    // ones.
    if (type != 0 && type == pickType && index == pickInd) node.backColour = kPickedColour;
  });
}

}  // namespace korvane::frm_ObjectManager
