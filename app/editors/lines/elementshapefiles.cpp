/*
 * Exports three kinds of element, each function on its own: it lists the table's columns, walks
 * its collection once to gather one geometry and one row per element, and returns the result of
 * WriteShapeGroup. Row values are matched to columns by position, so a column added, removed or
 * moved in the field list needs the same change in the row. Counts and indices are passed as
 * doubles even where the column is an integer. Disabled elements are exported too, marked in their
 * last column.
 */
#include "editors/lines/elementshapefiles.h"

#include <array>

#include "gis/modShapefile.h"

namespace korvane::elementShapefiles {

namespace {

using namespace modShapefile;

// The tables carry numbers of single precision, as the attribute tables always have.
DbfValue Single(double x) { return static_cast<double>(static_cast<float>(x)); }

// The kind is the position in the table, so the order of the texts matters: 1 gives
// "Extraction-Specified", while -1 and 5 give an empty text. The range is tested before the cast,
// which would turn a negative kind into a huge index.
const char* RiverKindText(int kind) {
  static constexpr std::array<const char*, 5> kTexts = {"Head-Specified", "Extraction-Specified",
                                                        "Resistance-Specified", "Surface_Drain", "Disconnected"};
  return kind >= 0 && kind < static_cast<int>(kTexts.size()) ? kTexts[static_cast<std::size_t>(kind)] : "";
}

}  // namespace

bool CreateRiverShapeFile(const ModelState& st, const std::filesystem::path& folder) {
  const std::vector<DbfField> fields = {
      DbfField::OfKind("KRVN_ID", kDbfInteger),  DbfField::OfKind("Name", kDbfText),
      DbfField::OfKind("Type", kDbfText),        DbfField::OfKind("NumVertex", kDbfInteger),
      DbfField::OfKind("Thickness", kDbfNumber8), DbfField::OfKind("Width", kDbfNumber8),
      DbfField::OfKind("K", kDbfNumber8),        DbfField::OfKind("Precision", kDbfInteger),
      DbfField::OfKind("Disabled", kDbfLogical)};
  std::vector<PolylineRecord> lines;
  std::vector<DbfRow> rows;
  const auto& rivers = st.model.Rivers;
  for (int i = 0; i < rivers.Count(); ++i) {
    const RiverRecord& r = rivers[i];
    lines.push_back(r.Line);
    // KRVN_ID is the position in the store, starting at 0, so it identifies a river only as long
    // as the store's order stays the same.
    rows.push_back({static_cast<double>(i), r.Name, std::string(RiverKindText(r.Kind)),
                    static_cast<double>(r.Line.nNodes), Single(r.BedThickness), Single(r.Width),
                    Single(r.BedConductivity), static_cast<double>(r.Precision), r.Disabled});
  }
  return WriteShapeGroup(st, folder / "Rivers", lines, fields, rows);
}

bool CreateWellShapefile(const ModelState& st, const std::filesystem::path& folder) {
  const std::vector<DbfField> fields = {
      DbfField::OfKind("KRVN_ID", kDbfInteger), DbfField::OfKind("Name", kDbfText),
      DbfField::OfKind("Q", kDbfNumber8),       DbfField::OfKind("Radius", kDbfNumber8),
      DbfField::OfKind("Cap_Zone", kDbfLogical), DbfField::OfKind("Disabled", kDbfLogical)};
  std::vector<PointRecord> points;
  std::vector<DbfRow> rows;
  const auto& wells = st.model.Wells;
  for (int i = 0; i < wells.Count(); ++i) {
    const WellRecord& w = wells[i];
    points.push_back({w.X, w.Y});
    // The stored discharge has its sign set by the Inject flag: 500 is written as 500 for an
    // injecting well and as -500 otherwise.
    rows.push_back({static_cast<double>(i), w.Name, Single(w.Inject ? w.Discharge : -w.Discharge), Single(w.Radius),
                    w.CaptureZone, w.Disabled});
  }
  return WriteShapeGroup(st, folder / "Wells", points, fields, rows);
}

bool CreateThinInhomShapeFile(const ModelState& st, const std::filesystem::path& folder) {
  const std::vector<DbfField> fields = {
      DbfField::OfKind("KRVN_ID", kDbfInteger), DbfField::OfKind("Name", kDbfText),
      DbfField::OfKind("K", kDbfNumber8),       DbfField::OfKind("Width", kDbfNumber8),
      DbfField::OfKind("Precision", kDbfInteger), DbfField::OfKind("Disabled", kDbfLogical)};
  std::vector<PolylineRecord> lines;
  std::vector<DbfRow> rows;
  const auto& thins = st.model.ThinInhoms;
  for (int i = 0; i < thins.Count(); ++i) {
    const ThinInhomRecord& t = thins[i];
    lines.push_back(t.Line);
    // The element's thickness goes into the column called Width. Single rounds to float precision,
    // so a conductivity of 0.1 is passed on as about 0.1000000015.
    rows.push_back({static_cast<double>(i), t.Name, Single(t.Conductivity), Single(t.Thickness),
                    static_cast<double>(t.Precision), t.Disabled});
  }
  return WriteShapeGroup(st, folder / "ThinInhomogeneities", lines, fields, rows);
}

}  // namespace korvane::elementShapefiles
