// Inhomogeneities of every kind: polygonal ones with their porosity zones, multilayer
// polygons and cylinders, circles, pilot points, radial-basis, base/thickness, elliptical and
// smoothly varying ones.
#include <algorithm>

#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

// For loop indexes that are already zero or more; a negative one would turn into a huge subscript.
std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The porosity of the tag: a digit before the decimal point (0.25, not .25).
std::string PorosityText(double porosity) {
  // Only a text that starts with the point needs a digit. ".25" becomes "0.25"; for "-.25" the
  // zero goes in at position 1, after the sign, giving "-0.25". Other texts pass unchanged.
  std::string text = NumToText(porosity);
  if (text.rfind(".", 0) == 0) text.insert(0, "0");
  if (text.rfind("-.", 0) == 0) text.insert(1, "0");
  return text;
}

// A kernel outside the three cases is written as "gaussian", so the block line has a kernel word
// whatever the record holds.
const char* KernelWord(int kernel) {
  switch (kernel) {
    case RbfKernel::Linear: return "linear";
    case RbfKernel::Exponential: return "exponential";
    case RbfKernel::Monod: return "monod";
    default: return "gaussian";
  }
}

// Bounds the stored count to 1..kMaxLayers, so that callers can index layer n - 1 and loop over
// the per-layer lists without further checks. A stored count of 0 is treated as one layer.
int Layers(const ModelFileWriter& w) { return std::clamp(w.st.model.Aquifer.LayerCount, 1, AquiferSettings::kMaxLayers); }

}  // namespace

// One record gives one or two blocks: a porosity zone where it is needed, then the conductivity
// block along the same ring. The loop runs by index because Calibrated takes the position of the
// element as well as its value.
void WritePolyInhoms(ModelFileWriter& w) {
  const ElementArray<PolyInhomRecord>& inhoms = w.st.model.PolyInhoms;
  for (int i = 0; i < inhoms.Count(); ++i) {
    const PolyInhomRecord& inhom = inhoms[i];
    // An exact comparison: a zone is written only when its porosity differs at all from the
    // aquifer's. With both at 0.25 neither the zone nor its "porosty:" tag appears, and the file
    // does not show that the record held a porosity of its own.
    if (inhom.Porosity != w.st.model.Aquifer.Porosity) {
      w.Line(BlockHeader("PorosityZone", inhom.Name, inhom.Disabled));
      w.Line(vb::Str(inhom.Porosity) + " ");
      WriteRingCounterClockwise(w, inhom.Polygon);
      w.Line("&");
      w.Line("* KRVN porosty: " + PorosityText(inhom.Porosity));
    }
    // Comes after the porosity zone, so that the range stands directly before the conductivity
    // block it describes.
    if (inhom.HasCalibRange) w.Line(RangeTag(inhom.RangeLow, inhom.RangeHigh));
    w.Line(BlockHeader("Inhomogeneity", inhom.Name, inhom.Disabled));
    w.Line(" " + w.Calibrated(ElementType::PolyInhom, i, inhom.HasCalibRange, inhom.Disabled, inhom.Conductivity));
    WriteRingCounterClockwise(w, inhom.Polygon);
    w.Line(BlockEnd(inhom.Precision));
  }
}

// Each block holds the ring, a "&", the base elevation and then one line per layer, and the layer
// count comes from the aquifer, not from the record. Changing the aquifer's layer count therefore
// changes the length of these blocks.
void WriteMLInhoms(ModelFileWriter& w) {
  const int n = Layers(w);
  for (const MLInhomRecord& inhom : w.st.model.MLInhoms) {
    w.Line(BlockHeader("ML_Inhomogeneity", inhom.Name, inhom.Disabled));
    WriteRingCounterClockwise(w, inhom.Polygon);
    w.Line("&");
    w.Line(" " + NumToText(inhom.BaseElevation));
    for (int k = 0; k < n; ++k) {
      const bool bottom = k == n - 1;
      w.Line(ValueLine({inhom.LayerConductivity[At(k)], bottom ? 0.0 : inhom.AquitardConductivity[At(k)],
                     inhom.LayerThickness[At(k)], bottom ? 0.0 : inhom.AquitardThickness[At(k)],
                     inhom.LayerPorosity[At(k)], inhom.AquitardPorosity[At(k)]}));
    }
    w.Line(BlockEnd(inhom.Precision));
  }
}

void WriteCirInhoms(ModelFileWriter& w) {
  const ElementArray<CircleElementRecord>& circles = w.st.model.CirInhoms;
  for (int i = 0; i < circles.Count(); ++i) {
    const CircleElementRecord& inhom = circles[i];
    const CircleRecord& c = inhom.Circle;
    // Skipped before the range tag is written, so that no tag is left standing before some other
    // element's block. The index i still counts the skipped record: Calibrated gets the position
    // in the model, not the position in the file.
    if (c.r <= 0.0) continue;
    if (inhom.HasCalibRange) w.Line(RangeTag(inhom.RangeLow, inhom.RangeHigh));
    w.Line(BlockHeader("CircularInhomogeneity", inhom.Name, inhom.Disabled));
    w.Line(NodeLine(c.x, c.y) + " " + w.Calibrated(ElementType::CirInhom, i, inhom.HasCalibRange, inhom.Disabled, inhom.Conductivity) +
           " " + NumToText(c.r));
    w.Line(BlockEnd(inhom.Precision));
  }
}

// Unlike the circular inhomogeneities, these take their centre and radius from Point and Radius
// rather than from Circle, and each block closes with a bare "&" because no precision class is
// written.
void WritePilotPoints(ModelFileWriter& w) {
  const ElementArray<CircleElementRecord>& points = w.st.model.PilotPoints;
  for (int i = 0; i < points.Count(); ++i) {
    const CircleElementRecord& point = points[i];
    if (point.Radius <= 0.0) continue;
    if (point.HasCalibRange) w.Line(RangeTag(point.RangeLow, point.RangeHigh));
    w.Line(BlockHeader("CirPilotPoint", point.Name, point.Disabled));
    w.Line(NodeLine(point.Point.x, point.Point.y) + " " +
           w.Calibrated(ElementType::PilotPoint, i, point.HasCalibRange, point.Disabled, point.Conductivity) + " " +
           NumToText(point.Radius));
    w.Line("&");
  }
}

void WriteRBFInhoms(ModelFileWriter& w) {
  for (const CircleElementRecord& inhom : w.st.model.RBFInhoms) {
    const CircleRecord& c = inhom.Circle;
    if (c.r <= 0.0) continue;
    // The engine line carries no coefficient or integer parameter: they travel in a tag line
    // that the reader gives to the block right after it.
    w.Line("* KRVN rbfcoef: " + NumToText(inhom.Coefficient) + " " + NumToText(inhom.AuxSetting));
    w.Line(BlockHeader("CirDevInhom", inhom.Name, inhom.Disabled));
    // KernelWord turns the kernel number into the word that ends the line; the two zeros before it
    // are constants, not values of the record.
    w.Line(ValueLine({c.x, c.y, inhom.MaxConductivity, c.r}) + " 0 0 " + KernelWord(inhom.Kernel));
    w.Line(BlockEnd(inhom.Precision));
  }
}

void WriteMLCirInhoms(ModelFileWriter& w) {
  const AquiferSettings& a = w.st.model.Aquifer;
  const int n = Layers(w);
  for (const MLCirInhomRecord& inhom : w.st.model.MLCirInhoms) {
    const CircleRecord& c = inhom.Circle;
    if (c.r <= 0.0) continue;
    w.Line(BlockHeader("ML_CircularInhomogeneity", inhom.Name, inhom.Disabled));
    w.Line(ValueLine({c.x, c.y, c.r}));
    for (int k = 0; k < n - 1; ++k) {
      w.Line(ValueLine({inhom.LayerConductivity[At(k)], inhom.AquitardConductivity[At(k)], a.LayerThickness[At(k)],
                     a.AquitardThickness[At(k)]}));
    }
    // The bottom layer is written apart from the loop, with zeros in both aquitard places. When n
    // is 1 the loop above writes nothing and this is the only layer line.
    w.Line(ValueLine({inhom.LayerConductivity[At(n - 1)], 0.0, inhom.LayerThickness[At(n - 1)], 0.0}));
    w.Line(BlockEnd(inhom.Precision));
  }
}

// Base/thickness inhomogeneities act only in the Ferrow engine; for the other engines each
// line of the block travels as a "baseinh:" tag line, so that the element is kept.
void WriteBaseInhoms(ModelFileWriter& w) {
  const ElementArray<BaseInhomRecord>& inhoms = w.st.model.BaseInhoms;
  // Decided once for the whole run of elements, since the engine is a setting of the model and not
  // of the single element.
  const bool engineTakesThem = w.st.model.Solution.Engine == Engine::Ferrow;
  for (int i = 0; i < inhoms.Count(); ++i) {
    const BaseInhomRecord& inhom = inhoms[i];
    if (inhom.HasCalibRange) w.Line(RangeTag(inhom.RangeLow, inhom.RangeHigh));
    // Set only after the range tag has gone out, because that line is already a tag and must not
    // be wrapped in a second one.
    if (!engineTakesThem) w.linePrefix = "* KRVN baseinh: ";
    w.Line(BlockHeader("BaseInhom", inhom.Name, inhom.Disabled));
    w.Line(" " + w.Calibrated(ElementType::BaseInhom, i, inhom.HasCalibRange, inhom.Disabled, inhom.Base) + " " +
           NumToText(inhom.Thickness));
    WriteRingCounterClockwise(w, inhom.Polygon);
    w.Line(BlockEnd(inhom.Precision));
    // The prefix lives in the writer and outlasts the block. Left in place, it would also mark the
    // next element's range tag and whatever later sections write.
    w.linePrefix.clear();
  }
}

void WriteEllInhoms(ModelFileWriter& w) {
  const ElementArray<EllInhomRecord>& inhoms = w.st.model.EllInhoms;
  for (int i = 0; i < inhoms.Count(); ++i) {
    const EllInhomRecord& inhom = inhoms[i];
    const EllipseRecord& e = inhom.Ellipse;
    // Both semi-axes must be positive; as with the circles, the test stands before the range tag
    // so that a skipped record leaves no line behind.
    if (e.a <= 0.0 || e.b <= 0.0) continue;
    if (inhom.HasCalibRange) w.Line(RangeTag(inhom.RangeLow, inhom.RangeHigh));
    w.Line(BlockHeader("EllipticalInhomogeneity", inhom.Name, inhom.Disabled));
    // The angle is the one value converted on the way out: DegreesOf turns the stored angle into
    // degrees.
    w.Line(NodeLine(e.xc, e.yc) + " " + w.Calibrated(ElementType::EllInhom, i, inhom.HasCalibRange, inhom.Disabled, inhom.Conductivity) +
           ValueLine({e.a, e.b, DegreesOf(e.angle)}));
    w.Line(BlockEnd(inhom.Precision));
  }
}

void WriteSmoothInhoms(ModelFileWriter& w) {
  for (const SmoothInhomRecord& inhom : w.st.model.SmoothInhoms) {
    w.Line(BlockHeader("SmoothInhom", inhom.Name, inhom.Disabled));
    WriteRingCounterClockwise(w, inhom.Polygon);
    w.Line("&");
    // ControlPointCount, not the length of the lists, sets how many lines follow. The checked at()
    // raises an error when the count exceeds either list, instead of writing stray numbers.
    for (int k = 0; k < inhom.ControlPointCount; ++k) {
      const PointRecord& p = inhom.ControlPoints.at(At(k));
      w.Line(NodeLine(p.x, p.y) + " " + NumToText(inhom.ControlValues.at(At(k))));
    }
    w.Line(BlockEnd(inhom.Precision));
  }
}

}  // namespace korvane::modCreateInput
