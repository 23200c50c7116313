// Inhomogeneities of every kind, the porosity zones and porosity tags that give polygonal
// inhomogeneities their porosity, and base/thickness inhomogeneities kept in tag lines.
#include "common/modCommonFunctions.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryPoint.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {

// Reads the inhomogeneity blocks of a model file into the model's element arrays. A block reader
// adds and names a record, fills it from the data lines and, for polygons, the ring, and then
// settles what follows the block, such as precision and calibration range. Tag lines ahead of a
// block leave values in the reader (a pending porosity, the radial-basis shape), which a later
// block takes up or discards, so the order of lines matters. A reader that meets a malformed line
// may return early; its record then stays in the array with what was read.
std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The type id must belong to the array passed in, because the index that NewElement returns for
// that type is used in this array. A block without a name gets a default one built from the
// prefix.
template <class Record>
Record& NewNamed(ModelFileReader& r, ElementArray<Record>& array, int typeId, std::string_view prefix) {
  Record& record = array[NewElement(r, typeId)];
  record.Name = BlockName(r, record.Disabled);
  if (record.Name.empty()) record.Name = DefaultName(r, prefix, typeId);
  return record;
}

// A line of one word gives the value; another line is reported and the block goes on. False
// at the end of the block.
bool ReadValueLine(ModelFileReader& r, int words, auto set) {
  if (!r.NextBlockLine()) return false;
  if (r.n == words) {
    set();
  } else {
    AddUnrecognizedCommand(r);
  }
  return true;
}

// For elements that keep no porosity: a tag standing before them must not reach a polygon further
// down.
void DiscardPendingPorosity(ModelFileReader& r) {
  if (r.pendingPorosity > 0.0) r.pendingPorosity = -1.0;
}

void ReadPolyInhom(ModelFileReader& r) {
  PolyInhomRecord& inhom = NewNamed(r, r.st.model.PolyInhoms, ElementType::PolyInhom, "Inhomogeneity #");
  if (ReadValueLine(r, 1, [&] { inhom.Conductivity = Num(r.Word(0)); }) && !ReadRing(r, inhom.Polygon)) return;
  inhom.Precision = EndPrecision(r);
  TakePendingRange(r, inhom.HasCalibRange, inhom.RangeLow, inhom.RangeHigh);
  // Only a positive porosity counts as pending, and it is used once. With a tag of 0.25 before two
  // polygons, the first gets 0.25 and the second the aquifer's porosity.
  if (r.pendingPorosity > 0.0) {
    inhom.Porosity = r.pendingPorosity;
    r.pendingPorosity = -1.0;
  } else {
    inhom.Porosity = r.st.model.Aquifer.Porosity;
  }
}

// The engine's porosity zone; the program keeps its porosity with the inhomogeneity that
// follows it ("porosty:"), so the block itself is passed over.
void ReadPorosityZone(ModelFileReader& r) {
  if (r.NextLine() && r.n != 1) AddUnrecognizedCommand(r);
  // The line just read may already be the end mark. Without this test the loop below would run on
  // into the commands after the block.
  if (r.n > 0 && r.Word(0).find('&') != std::string::npos) return;
  while (r.NextBlockLine()) {
  }
}

void ReadPorosityTag(ModelFileReader& r) {
  if (r.n == 4) r.pendingPorosity = Num(r.Word(3));
}

void ReadMLInhom(ModelFileReader& r) {
  MLInhomRecord& inhom = NewNamed(r, r.st.model.MLInhoms, ElementType::MLInhom, "ML_Inhom #");
  if (!ReadRing(r, inhom.Polygon)) return;
  bool more = r.NextLine();
  while (more && r.n == 0) more = r.NextLine();
  if (!more || r.n != 1) return AddUnrecognizedCommand(r);
  inhom.BaseElevation = Num(r.Word(0));
  const AquiferSettings& a = r.st.model.Aquifer;
  for (int k = 0; r.NextBlockLine(); ++k) {
    // The layer limit is tested before anything is stored, so a surplus row is reported and ends
    // the read instead of writing past the layer arrays.
    if ((r.n != 4 && r.n != 6) || k >= AquiferSettings::kMaxLayers) return AddUnrecognizedCommand(r);
    inhom.LayerConductivity[At(k)] = Num(r.Word(0));
    inhom.AquitardConductivity[At(k)] = Num(r.Word(1));
    inhom.LayerThickness[At(k)] = Num(r.Word(2));
    inhom.AquitardThickness[At(k)] = Num(r.Word(3));
    // A row of six words carries its own porosities; a row of four takes those of the aquifer's
    // layer with the same index.
    inhom.LayerPorosity[At(k)] = r.n == 6 ? Num(r.Word(4)) : a.LayerPorosity[At(k)];
    inhom.AquitardPorosity[At(k)] = r.n == 6 ? Num(r.Word(5)) : a.AquitardPorosity[At(k)];
  }
  inhom.Precision = EndPrecision(r);
  ClearPendingRange(r);
}

// The one data line of a circle element: words of the count, else reported.
template <class Set>
bool ReadDataLines(ModelFileReader& r, int words, Set set) {
  // The callback runs for every accepted line, so a circle given twice keeps the last values,
  // while control points add up. An empty block returns true without calling it.
  while (r.NextBlockLine()) {
    if (r.n != words) {
      AddUnrecognizedCommand(r);
      return false;
    }
    set();
  }
  return true;
}

void ReadCirInhom(ModelFileReader& r) {
  CircleElementRecord& inhom = NewNamed(r, r.st.model.CirInhoms, ElementType::CirInhom, "CirInhom #");
  if (!ReadDataLines(r, 4, [&] {
        modGeometry::MoveCircleNode(r.st, inhom.Circle, 0, Num(r.Word(0)), Num(r.Word(1)));
        inhom.Conductivity = Num(r.Word(2));
        inhom.Circle.r = Num(r.Word(3));
      })) {
    return;
  }
  inhom.Precision = EndPrecision(r);
  TakePendingRange(r, inhom.HasCalibRange, inhom.RangeLow, inhom.RangeHigh);
  DiscardPendingPorosity(r);
}

void ReadPilotPoint(ModelFileReader& r) {
  CircleElementRecord& point = NewNamed(r, r.st.model.PilotPoints, ElementType::PilotPoint, "PilotPoint #");
  if (!ReadDataLines(r, 4, [&] {
        modGeometry::MovePointNode(r.st, point.Point, Num(r.Word(0)), Num(r.Word(1)));
        point.Conductivity = Num(r.Word(2));
        point.Radius = Num(r.Word(3));
      })) {
    return;
  }
  TakePendingRange(r, point.HasCalibRange, point.RangeLow, point.RangeHigh);
}

// The comparison is case-sensitive and an unknown word is not reported: "Linear" gives Gaussian,
// just as a misspelling does.
int KernelOf(std::string_view word) {
  if (word == "linear") return RbfKernel::Linear;
  if (word == "exponential") return RbfKernel::Exponential;
  if (word == "monod") return RbfKernel::Monod;
  return RbfKernel::Gaussian;
}

void ReadRBFInhom(ModelFileReader& r) {
  CircleElementRecord& inhom = NewNamed(r, r.st.model.RBFInhoms, ElementType::RBFInhom, "RBFInhom #");
  if (r.rbfShapeLine > 0 && r.rbfShapeLine == r.lineNumber - 1) {
    inhom.Coefficient = r.rbfCoefficient;
    inhom.AuxSetting = r.rbfAuxSetting;
  }
  r.rbfShapeLine = 0;
  if (!ReadDataLines(r, 7, [&] {
        modGeometry::MoveCircleNode(r.st, inhom.Circle, 0, Num(r.Word(0)), Num(r.Word(1)));
        inhom.MaxConductivity = Num(r.Word(2));
        inhom.Circle.r = Num(r.Word(3));
        inhom.Kernel = KernelOf(r.Word(6));
      })) {
    return;
  }
  inhom.Precision = EndPrecision(r);
  ClearPendingRange(r);
  DiscardPendingPorosity(r);
}

void ReadMLCirInhom(ModelFileReader& r) {
  MLCirInhomRecord& inhom = NewNamed(r, r.st.model.MLCirInhoms, ElementType::MLCirInhom, "CylInhom #");
  // Counts layer rows only. The word count tells the lines apart, three for the circle and four
  // for a layer, so the circle line does not shift the layer index.
  int k = 0;
  while (r.NextBlockLine()) {
    if (r.n == 3) {
      modGeometry::MoveCircleNode(r.st, inhom.Circle, 0, Num(r.Word(0)), Num(r.Word(1)));
      inhom.Circle.r = Num(r.Word(2));
    } else if (r.n == 4 && k < AquiferSettings::kMaxLayers) {
      inhom.LayerConductivity[At(k)] = Num(r.Word(0));
      inhom.AquitardConductivity[At(k)] = Num(r.Word(1));
      inhom.LayerThickness[At(k)] = Num(r.Word(2));
      inhom.AquitardThickness[At(k)] = Num(r.Word(3));
      ++k;
    } else {
      return AddUnrecognizedCommand(r);
    }
  }
  inhom.Precision = EndPrecision(r);
  ClearPendingRange(r);
}

void ReadBaseInhom(ModelFileReader& r) {
  BaseInhomRecord& inhom = NewNamed(r, r.st.model.BaseInhoms, ElementType::BaseInhom, "BaseInhomogeneity #");
  const bool more = ReadValueLine(r, 2, [&] {
    inhom.Base = Num(r.Word(0));
    inhom.Thickness = Num(r.Word(1));
  });
  if (more && !ReadRing(r, inhom.Polygon)) return;
  inhom.Precision = EndPrecision(r);
  TakePendingRange(r, inhom.HasCalibRange, inhom.RangeLow, inhom.RangeHigh);
}

// A base/thickness inhomogeneity written for an engine that has none: its block, each line
// after "* KRVN baseinh:".
void ReadWrappedBaseInhom(ModelFileReader& r) {
  // With the three tag words gone, the block's own keyword is word 0, as in an unwrapped block.
  // The count is kept apart from the vector and has to follow it.
  r.words.erase(r.words.begin(), r.words.begin() + 3);
  r.n -= 3;
  if (r.n == 0 || (r.Word(0) != "BaseInhom" && r.Word(0) != "BASEINHOM")) return AddUnrecognizedCommand(r);
  // The destructor clears the tag however ReadBaseInhom returns, its early return included, so
  // that later blocks are read as plain lines.
  struct Unwrapping {
    ModelFileReader& r;
    ~Unwrapping() { r.unwrapTag = {}; }
  } unwrapping{r};
  r.unwrapTag = "baseinh:";
  ReadBaseInhom(r);
}

void ReadEllInhom(ModelFileReader& r) {
  EllInhomRecord& inhom = NewNamed(r, r.st.model.EllInhoms, ElementType::EllInhom, "EllInhom #");
  if (!ReadDataLines(r, 6, [&] {
        EllipseRecord& e = inhom.Ellipse;
        e.xc = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(0)));
        e.yc = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(1)));
        inhom.Conductivity = Num(r.Word(2));
        // The range first collapses onto the conductivity, which holds when no range is pending;
        // TakePendingRange comes after the block, so it can still replace this.
        inhom.RangeLow = inhom.RangeHigh = inhom.Conductivity;
        inhom.HasCalibRange = false;
        e.a = Num(r.Word(3));
        e.b = Num(r.Word(4));
        // The file gives degrees and the record holds radians: 90 becomes about 1.571.
        e.angle = Num(r.Word(5)) * kPi / 180.0;
      })) {
    return;
  }
  inhom.Precision = EndPrecision(r);
  TakePendingRange(r, inhom.HasCalibRange, inhom.RangeLow, inhom.RangeHigh);
}

void ReadSmoothInhom(ModelFileReader& r) {
  SmoothInhomRecord& inhom = NewNamed(r, r.st.model.SmoothInhoms, ElementType::SmoothInhom, "Variable Inhom #");
  if (!ReadRing(r, inhom.Polygon)) return;
  inhom.ControlPointCount = 0;
  if (!ReadDataLines(r, 3, [&] {
        // Points, values and count grow together, so a point and its value share an index.
        inhom.ControlPoints.push_back({Num(r.Word(0)), Num(r.Word(1))});
        inhom.ControlValues.push_back(LeadingNumber(r.Word(2)));
        ++inhom.ControlPointCount;
      })) {
    return;
  }
  inhom.Precision = EndPrecision(r);
  ClearPendingRange(r);
}

constexpr KeywordHandler kInhomogeneities[] = {
    {"Inhomogeneity", ReadPolyInhom},
    {"INHOMOGENEITY", ReadPolyInhom},
    {"inhomogeneity", ReadPolyInhom},
    {"inhom", ReadPolyInhom},
    {"INHOM", ReadPolyInhom},
    {"Inhom", ReadPolyInhom},
    {"PorosityZone", ReadPorosityZone},
    {"ML_Inhomogeneity", ReadMLInhom},
    {"ML_INHOMOGENEITY", ReadMLInhom},
    {"ML_inhomogeneity", ReadMLInhom},
    {"ML_inhom", ReadMLInhom},
    {"ML_INHOM", ReadMLInhom},
    {"ML_Inhom", ReadMLInhom},
    {"CirInhom", ReadCirInhom},
    {"CIRINHOM", ReadCirInhom},
    {"CircularInhomogeneity", ReadCirInhom},
    {"CirPilotPoint", ReadPilotPoint},
    {"RBFInhom", ReadRBFInhom},
    {"CirDevInhom", ReadRBFInhom},
    {"CirDevInhomogeneity", ReadRBFInhom},
    {"ML_CirInhom", ReadMLCirInhom},
    {"ML_CIRINHOM", ReadMLCirInhom},
    {"ML_CircularInhomogeneity", ReadMLCirInhom},
    {"BaseInhom", ReadBaseInhom},
    {"BASEINHOM", ReadBaseInhom},
    {"EllInhom", ReadEllInhom},
    {"ELLINHOM", ReadEllInhom},
    {"Elliptical", ReadEllInhom},
    {"EllipticalInhomogeneity", ReadEllInhom},
    {"SmoothInhom", ReadSmoothInhom},
};

// "rbfcoef: coefficient parameter", for the radial-basis block on the next line.
void ReadRbfShape(ModelFileReader& r) {
  if (r.n != 5) return AddUnrecognizedCommand(r);
  // The line number is kept with the values so that ReadRBFInhom can tell whether the tag stood
  // directly above its block.
  r.rbfShapeLine = r.lineNumber;
  r.rbfCoefficient = Num(r.Word(3));
  r.rbfAuxSetting = Round16(Num(r.Word(4)));
}

// These handlers get the line with its three leading tag words in place, so values start at word
// 3.
constexpr KeywordHandler kInhomogeneityTags[] = {
    {"rbfcoef:", ReadRbfShape},
    {"porosty:", ReadPorosityTag},
    {"baseinh:", ReadWrappedBaseInhom},
};

}  // namespace

std::span<const KeywordHandler> InhomogeneityKeywords() { return kInhomogeneities; }
std::span<const KeywordHandler> InhomogeneityTags() { return kInhomogeneityTags; }

}  // namespace korvane::modReadInput
