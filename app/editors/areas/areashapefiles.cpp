/*
 * Turns the polygonal lakes, inhomogeneities and area sinks of the model store into polygon
 * shapefiles. Each public function gives WriteRings a file name, the record array, the columns of
 * its kind and a function returning the values of those columns. WriteRings adds the columns
 * common to all three and hands rings, columns and rows to modShapefile. These must agree by
 * position: ring n belongs to row n, and value k of a row to column k.
 */
#include "editors/areas/areashapefiles.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gis/modShapefile.h"
#include "model/linerecords.h"
#include "model/modelstore.h"

namespace korvane {

namespace {

using modShapefile::DbfField;
using modShapefile::DbfRow;

// WriteRings picks the outline by overload, since the member is called Outline in a lake and
// Polygon in the others; a further element type needs its own overload.
const PolygonRecord& RingOf(const LakeRecord& r) { return r.Outline; }
const PolygonRecord& RingOf(const PolyInhomRecord& r) { return r.Polygon; }
const PolygonRecord& RingOf(const AreaSinkRecord& r) { return r.Polygon; }

// The detour through float drops the digits that single precision can't hold: 0.1 comes back as
// about 0.10000000149.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

std::string LakeTypeText(int kind) {
  switch (kind) {
    case LakeKind::HeadSpecified: return "Head-Specified";
    case LakeKind::ExtractionSpecified: return "Extraction-Specified";
    case LakeKind::ResistanceSpecified: return "Resistance-Specified";
    default: return "";
  }
}

// Every element's ring and its row, the identifier first and the precision and flag last.
template <class Array, class Values>
bool WriteRings(const ModelState& st, const std::filesystem::path& base, const Array& elements,
                std::vector<DbfField> middle, Values values) {
  std::vector<DbfField> fields{DbfField::OfKind("KRVN_ID", modShapefile::kDbfInteger),
                               DbfField::OfKind("Name", modShapefile::kDbfText)};
  fields.insert(fields.end(), middle.begin(), middle.end());
  fields.push_back(DbfField::OfKind("Precision", modShapefile::kDbfInteger));
  fields.push_back(DbfField::OfKind("Disabled", modShapefile::kDbfLogical));
  std::vector<PolygonRecord> rings;
  std::vector<DbfRow> rows;
  int index = 0;
  for (const auto& e : elements) {
    rings.push_back(RingOf(e));
    const DbfRow middleValues = values(e);
    // Four places more than the middle values: two in front and two behind. A lake's six values
    // give ten places, with Precision at 8 and Disabled at 9.
    DbfRow& row = rows.emplace_back(middleValues.size() + 4);
    // The identifier is the element's place in the array, counted from 0.
    row[0].emplace<double>(index++);
    row[1].emplace<std::string>(e.Name);
    std::copy(middleValues.begin(), middleValues.end(), row.begin() + 2);
    row[row.size() - 2].emplace<double>(e.Precision);
    row[row.size() - 1].emplace<bool>(e.Disabled);
  }
  return modShapefile::WriteShapeGroup(st, base, rings, fields, rows);
}

DbfField Number(const char* name) { return DbfField::OfKind(name, modShapefile::kDbfNumber8); }

}  // namespace

bool CreateLakeShapefile(const ModelState& st, const std::filesystem::path& folder) {
  return WriteRings(st, folder / "Lakes", st.model.Lakes,
                    {DbfField::OfKind("Type", modShapefile::kDbfText), Number("Elevation"),
                     Number("Depth"), Number("Extraction"), Number("K_bed"), Number("Thick_bed")},
                    [](const LakeRecord& r) {
                      return DbfRow{LakeTypeText(r.Kind), Single(r.Head), Single(r.Depth),
                                    Single(r.Extraction), Single(r.BedConductivity),
                                    Single(r.BedThickness)};
                    });
}

bool CreateInhomShapefile(const ModelState& st, const std::filesystem::path& folder) {
  return WriteRings(st, folder / "Inhomogeneities", st.model.PolyInhoms, {Number("K")},
                    [](const PolyInhomRecord& r) { return DbfRow{Single(r.Conductivity)}; });
}

bool CreateAreaSinkShapefile(const ModelState& st, const std::filesystem::path& folder) {
  return WriteRings(st, folder / "Recharge_Leakage", st.model.AreaSinks, {Number("Recharge")},
                    [](const AreaSinkRecord& r) {
                      // A recharge zone with rate 0.002 is written as -0.002, a leakage zone with
                      // the same rate as 0.002.
                      return DbfRow{Single(r.IsRecharge ? -r.Rate : r.Rate)};
                    });
}

}  // namespace korvane
