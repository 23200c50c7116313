// Circular, elliptical and polygonal lakes: reservoirs, resistance-specified lakes with their
// bed tags and shore lines, and resistance-specified elliptical lakes.
#include "common/modCommonFunctions.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryPolygon.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {

// Fills the model's lake arrays from keyword blocks and tag lines of the model file. LakeKeywords
// and LakeTags hand out the tables that pair words with handlers; a block handler makes its
// record, usually through NewLake, takes lines with NextBlockLine until the block ends, and then
// stores the precision. The bed values of a resistance lake come ahead of its block: tag handlers
// leave them in the reader, and ReadResistanceLake copies them. A line of the wrong form is
// reported through AddUnrecognizedCommand.
template <class Record>
Record& NewLake(ModelFileReader& r, ElementArray<Record>& array, int typeId, int kind, std::string_view prefix) {
  Record& lake = array[NewElement(r, typeId)];
  lake.Kind = kind;
  lake.Name = BlockName(r, lake.Disabled);
  if (lake.Name.empty()) lake.Name = DefaultName(r, prefix, typeId);
  return lake;
}

// The file gives angles in degrees, the records hold radians: 90 becomes 90 * pi / 180, about
// 1.571.
double Radians(double degrees) { return degrees * kPi / 180.0; }

// The kind fixes the one line form accepted: four words (x, y, head, radius) for a given head, or
// seven (x, y, head, depth, bed conductivity, bed thickness, radius) for a resistance lake.
void ReadCircularLake(ModelFileReader& r, int kind) {
  CirLakeRecord& lake = NewLake(r, r.st.model.CirLakes, ElementType::CirLake, kind, "CirLake #");
  while (r.NextBlockLine()) {
    if (kind == LakeKind::HeadSpecified && r.n == 4) {
      lake.Head = Num(r.Word(2));
      lake.Circle.r = Num(r.Word(3));
      // This form carries no bed data, so the bed fields get fixed values.
      lake.Depth = 1.0;
      lake.BedConductivity = 0.0;
      lake.BedThickness = 1.0;
    } else if (kind == LakeKind::ResistanceSpecified && r.n == 7) {
      lake.Head = Num(r.Word(2));
      lake.Depth = Num(r.Word(3));
      lake.BedConductivity = Num(r.Word(4));
      lake.BedThickness = Num(r.Word(5));
      lake.Circle.r = Num(r.Word(6));
    } else {
      return AddUnrecognizedCommand(r);
    }
    // Both forms begin with the centre, so it is set once for either. If the block holds several
    // lines, the last one stands.
    modGeometry::MoveCircleNode(r.st, lake.Circle, 0, Num(r.Word(0)), Num(r.Word(1)));
  }
  lake.Precision = EndPrecision(r);
  // A circular lake takes no calibration range, so a pending one is dropped here instead of
  // passing to a later element.
  ClearPendingRange(r);
}
void ReadCirLake(ModelFileReader& r) { ReadCircularLake(r, LakeKind::HeadSpecified); }
void ReadCirResLake(ModelFileReader& r) { ReadCircularLake(r, LakeKind::ResistanceSpecified); }

// The centre, semi-axes and angle of an elliptical lake from words first to first + 5 (the
// third of them the lake's value, which the caller takes).
void SetEllipse(ModelFileReader& r, EllipseRecord& e, int first) {
  // Only the centre is stored here, rounded to the coordinate format; the callers set a, b and the
  // angle themselves.
  e.xc = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(first)));
  e.yc = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(first + 1)));
}

// Each line is xc, yc, value, a, b, angle. The kind decides what the third word means: 250 becomes
// head 250 with extraction 0, or, for a reservoir, extraction 250 with head 0.
void ReadEllipticalLake(ModelFileReader& r, int kind) {
  EllLakeRecord& lake = NewLake(r, r.st.model.EllLakes, ElementType::EllLake, kind, "EllLake #");
  while (r.NextBlockLine()) {
    if (r.n != 6) return AddUnrecognizedCommand(r);
    SetEllipse(r, lake.Ellipse, 0);
    const bool reservoir = kind == LakeKind::ExtractionSpecified;
    lake.Head = reservoir ? 0.0 : Num(r.Word(2));
    lake.Extraction = reservoir ? Num(r.Word(2)) : 0.0;
    lake.BedConductivity = 0.0;
    lake.Depth = 0.0;
    lake.BedThickness = 1.0;
    // Cleared with each line; a pending range is applied only after the block, so this cannot wipe
    // it out.
    lake.HasCalibRange = false;
    lake.Ellipse.a = Num(r.Word(3));
    lake.Ellipse.b = Num(r.Word(4));
    lake.Ellipse.angle = Radians(Num(r.Word(5)));
  }
  lake.Precision = EndPrecision(r);
  TakePendingRange(r, lake.HasCalibRange, lake.RangeLow, lake.RangeHigh);
}
void ReadEllLake(ModelFileReader& r) { ReadEllipticalLake(r, LakeKind::HeadSpecified); }
void ReadEllReservoir(ModelFileReader& r) { ReadEllipticalLake(r, LakeKind::ExtractionSpecified); }

// "* KRVN EllResLake: xc yc head depth bedK bedThick a b angle precision [Disable] name".
void ReadEllResLake(ModelFileReader& r) {
  // Words 0 to 2 are the star, KRVN and the tag, and 3 to 12 the ten values, so a name starts at
  // word 13. A line of exactly 13 words is complete but unnamed and gets the default name.
  constexpr int kFirstName = 13;
  if (r.n < kFirstName) return AddUnrecognizedCommand(r);
  EllLakeRecord& lake = r.st.model.EllLakes[NewElement(r, ElementType::EllLake)];
  lake.Kind = LakeKind::ResistanceSpecified;
  lake.Name = BlockName(r, lake.Disabled, kFirstName);
  if (lake.Name.empty()) lake.Name = DefaultName(r, "EllLake #", ElementType::EllLake);
  SetEllipse(r, lake.Ellipse, 3);
  lake.Head = Num(r.Word(5));
  lake.Depth = Num(r.Word(6));
  lake.BedConductivity = Num(r.Word(7));
  lake.BedThickness = Num(r.Word(8));
  lake.Ellipse.a = Num(r.Word(9));
  lake.Ellipse.b = Num(r.Word(10));
  lake.Ellipse.angle = Radians(Num(r.Word(11)));
  // The precision is a word of the line itself, so EndPrecision is not used here.
  lake.Precision = Round16(Num(r.Word(12)));
  TakePendingRange(r, lake.HasCalibRange, lake.RangeLow, lake.RangeHigh);
}

// "Reservoir": the extraction line, the shore without its closing node, "&".
void ReadReservoir(ModelFileReader& r) {
  LakeRecord& lake = NewLake(r, r.st.model.Lakes, ElementType::Lake, LakeKind::ExtractionSpecified, "Lake #");
  // Only one line is taken here, since the lines after it belong to ReadRing.
  if (r.NextBlockLine()) {
    if (r.n == 1) {
      lake.Extraction = Num(r.Word(0));
    } else {
      // A bad extraction line is reported without returning, so that the shore lines below it are
      // still read as a shore.
      AddUnrecognizedCommand(r);
    }
    if (!ReadRing(r, lake.Outline)) return;
  }
  lake.Precision = EndPrecision(r);
  TakePendingRange(r, lake.HasCalibRange, lake.RangeLow, lake.RangeHigh);
}

// Must come before the bed tags: ReadBedTag ignores its line until this flag is set, and
// ReadResistanceLake clears it again.
void ReadResistanceTag(ModelFileReader& r) { r.resistanceLake = true; }

// The member pointer picks the reader field to fill. In "* KRVN RLDepth: 2.5" the value is word 3;
// a line with another word count is passed over without a report.
void ReadBedTag(ModelFileReader& r, double ModelFileReader::*value) {
  if (r.resistanceLake && r.n == 4) r.*value = Num(r.Word(3));
}
void ReadBedConductivity(ModelFileReader& r) { ReadBedTag(r, &ModelFileReader::lakeBedConductivity); }
void ReadBedThickness(ModelFileReader& r) { ReadBedTag(r, &ModelFileReader::lakeBedThickness); }
void ReadLakeDepth(ModelFileReader& r) { ReadBedTag(r, &ModelFileReader::lakeDepth); }
void ReadLeakageFactor(ModelFileReader& r) { ReadBedTag(r, &ModelFileReader::lakeLeakageFactor); }

constexpr KeywordHandler kLakes[] = {
    {"CirResLake", ReadCirResLake},
    {"CirLake", ReadCirLake},
    {"CIRLAKE", ReadCirLake},
    {"CircularLake", ReadCirLake},
    {"EllLake", ReadEllLake},
    {"ELLLAKE", ReadEllLake},
    {"EllipticalLake", ReadEllLake},
    {"EllipticalReservoir", ReadEllReservoir},
    {"Reservoir", ReadReservoir},
    {"RESERVOIR", ReadReservoir},
    {"ResLake", ReadResistanceLake},
};

// A free-form lake, which only this program reads: its block, each line after
// "* KRVN blobLake:". The shore is rebuilt from the control nodes.
void ReadWrappedBlobLake(ModelFileReader& r) {
  // Drops the star, KRVN and the tag, so that BlobLake becomes word 0 as in an ordinary keyword
  // line. The count must shrink together with the words.
  r.words.erase(r.words.begin(), r.words.begin() + 3);
  r.n -= 3;
  if (r.n == 0 || r.Word(0) != "BlobLake") return AddUnrecognizedCommand(r);
  // The destructor clears the tag on every way out, early returns and exceptions included, so
  // lines after the block are read as they stand.
  struct Unwrapping {
    ModelFileReader& r;
    ~Unwrapping() { r.unwrapTag = {}; }
  } unwrapping{r};
  r.unwrapTag = "blobLake:";
  BlobLakeRecord& lake = NewLake(r, r.st.model.BlobLakes, ElementType::BlobLake, LakeKind::HeadSpecified,
                                 "Blobular Lake #");
  // Holds the order of the block: one line of twelve values first, then nodes of two words. A node
  // ahead of the values, or a second line of values, is reported.
  bool values = false;
  BlobRecord& blob = lake.Blob;
  while (r.NextBlockLine()) {
    if (!values && r.n == 12) {
      // The kind in the file replaces the one passed to NewLake.
      lake.Kind = Round32(Num(r.Word(0)));
      lake.Head = Num(r.Word(1));
      lake.Extraction = Num(r.Word(2));
      lake.BedConductivity = Num(r.Word(3));
      lake.RangeLow = Num(r.Word(4));
      lake.RangeHigh = Num(r.Word(5));
      lake.BedThickness = Num(r.Word(6));
      lake.Depth = Num(r.Word(7));
      lake.Resistance = Num(r.Word(8));
      lake.LeakageFactor = Num(r.Word(9));
      lake.HasCalibRange = Num(r.Word(10)) != 0.0;
      lake.Label = Num(r.Word(11)) != 0.0;
      values = true;
    } else if (values && r.n == 2) {
      blob.x.push_back(Num(r.Word(0)));
      blob.y.push_back(Num(r.Word(1)));
      blob.nNodes = static_cast<std::int32_t>(blob.x.size());
    } else {
      return AddUnrecognizedCommand(r);
    }
  }
  lake.Precision = EndPrecision(r);
  modGeometry::BuildBlobShape(r.st, blob, false);
}

constexpr KeywordHandler kLakeTags[] = {
    {"blobLake:", ReadWrappedBlobLake},
    {"ResistanceLake:", ReadResistanceTag},
    {"RLCond:", ReadBedConductivity},
    {"RLThick:", ReadBedThickness},
    {"RLDepth:", ReadLakeDepth},
    {"RLLF:", ReadLeakageFactor},
    {"EllResLake:", ReadEllResLake},
};

}  // namespace

// The block gives the offset ring with the lake's head; the shore follows as "* KRVN x y"
// lines, one per node, and "* KRVN &". A line of another form ends the shore lines and is read
// as an ordinary line.
void ReadResistanceLake(ModelFileReader& r) {
  LakeRecord& lake = NewLake(r, r.st.model.Lakes, ElementType::Lake, LakeKind::ResistanceSpecified, "Lake #");
  lake.BedConductivity = r.lakeBedConductivity;
  lake.BedThickness = r.lakeBedThickness;
  lake.Depth = r.lakeDepth;
  lake.LeakageFactor = r.lakeLeakageFactor;
  // Bed tags after this lake count only once another "ResistanceLake:" tag has come.
  r.resistanceLake = false;
  // Lives past the inner scope because the shore lines below still move its nodes, while the
  // offset ring is finished with the block.
  modGeometry::PolygonNodeAppender outline(r.st, lake.Outline);
  {
    modGeometry::PolygonNodeAppender offset(r.st, lake.Offset);
    while (r.NextBlockLine()) {
      if (r.n != 3) return AddUnrecognizedCommand(r);
      // The outline starts as a copy of the offset ring, which gives it its node count. A node
      // with no shore line of its own keeps this position.
      outline.Add(Num(r.Word(0)), Num(r.Word(1)));
      offset.Add(Num(r.Word(0)), Num(r.Word(1)));
      lake.Head = Num(r.Word(2));
    }
  }
  lake.Precision = EndPrecision(r);
  int k = 0;
  while (r.NextLine()) {
    if (r.n == 0) continue;
    // Tested ahead of the four-word check, which would otherwise give the closing line back to the
    // reader.
    if (r.n == 3 && r.Word(0) == "*" && r.Word(2).find('&') != std::string::npos) break;
    if (r.n != 4 || r.Word(0) != "*") {
      r.UnreadLine();
      break;
    }
    // Shore lines beyond the held nodes are consumed but move nothing. With 6 nodes and 4 lines,
    // nodes 0 to 3 move and 4 and 5 stay on the offset ring.
    if (k < HeldNodes(lake.Outline)) outline.Move(k, Num(r.Word(2)), Num(r.Word(3)));
    ++k;
  }
  TakePendingRange(r, lake.HasCalibRange, lake.RangeLow, lake.RangeHigh);
}

// The spans view constant tables of static lifetime, so callers may keep them.
std::span<const KeywordHandler> LakeKeywords() { return kLakes; }
std::span<const KeywordHandler> LakeTags() { return kLakeTags; }

}  // namespace korvane::modReadInput
