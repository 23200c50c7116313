/*
 * Turns one shapefile into BNA lines and tells the user how it went. Load settles the output path,
 * asks for the shapefile and hands both to ConvertShapefile, which opens the output and the
 * reader, picks its course by the file's shape type and passes each readable, non-null record
 * through FiniteCoordinates and then WriteShape. Commit comes last, so leaving the conversion
 * earlier, by a return or an exception, leaves the output uncommitted. Tokenize stands apart from
 * this path and cuts a line of text into tokens.
 */
#include "pellock.h"

#include <cmath>
#include <filesystem>
#include <type_traits>
#include <variant>

#include "bnaoutput.h"
#include "cfilename.h"
#include "cshapefile.h"
#include "errors.h"
#include "formats/shapefile.h"
#include "formats/signednumber.h"

namespace pellock {

namespace shp = tovel::shapefile;

namespace {

// What follows "Shapefile <output>" for the shape types the converter does not convert.
const char* RefusedTypeText(std::int32_t type) {
  // The texts begin with a blank because the caller appends them directly to the output path. The
  // nullptr result tells the caller that the type is none of these, and it then reports the number
  // instead.
  switch (type) {
    case shp::kNullShape: return " not created : shapefile cannot be of Null type ";
    case shp::kPointZ: return " not created : shapefile cannot be of Point Z type ";
    case shp::kPolyLineZ: return " not created : shapefile cannot be of Polyline Z type ";
    case shp::kPolygonZ: return " not created : shapefile cannot be of Polygon Z type ";
    case shp::kMultiPointZ: return " not created : shapefile cannot be of Multipoint Z type ";
    case shp::kPointM: return " not created : shapefile cannot be of Point M type ";
    case shp::kPolyLineM: return " not created : shapefile cannot be of Polyline M type ";
    case shp::kPolygonM: return " not created : shapefile cannot be of Polygon M type ";
    case shp::kMultiPointM: return " not created : shapefile cannot be of Multipoint M type ";
    case shp::kMultiPatch: return " not created : shapefile cannot be of Multipatch type ";
    default: return nullptr;
  }
}

// Each alternative needs its own if constexpr branch, as the members used in one do not exist in
// the others. An alternative that matches no branch writes nothing.
void WriteShape(BnaOutput& out, std::int32_t record, const Shape& shape) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, CPoint>) {
          out.PointHeader(record);
          out.Coordinate(s.X(), s.Y());
        } else if constexpr (std::is_same_v<T, CMultiPoint>) {
          // BNA gets one point entry per point here, all under the same record number: record 7
          // with three points gives three headers numbered 7.
          for (const CPoint& p : s) {
            out.PointHeader(record);
            out.Coordinate(p.X(), p.Y());
          }
        } else if constexpr (std::is_base_of_v<PartShape, T>) {
          // A polyline's header holds minus its part's point count, a polygon's the count.
          constexpr std::int32_t sign = std::is_same_v<T, CPolyLine> ? -1 : 1;
          // Parts of one record also share its number. A polygon of record 4 with rings of 5 and 4
          // points gets headers (4, 5) and (4, 4); a polyline part of 3 points gets -3.
          for (const CPart& part : s) {
            out.PolyHeader(record, sign * part.Count());
            for (const CPoint& p : part) out.Coordinate(p.X(), p.Y());
          }
        }
      },
      shape);
}

// Whether every coordinate of the shape is a finite number: the program's BNA reader refuses
// the words a NaN or an infinity would be written as.
bool FiniteCoordinates(const Shape& shape) {
  const auto finite = [](const CPoint& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); };
  return std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, CPoint>) {
          return finite(s);
        } else if constexpr (std::is_same_v<T, CMultiPoint>) {
          for (const CPoint& p : s)
            if (!finite(p)) return false;
          return true;
        } else if constexpr (std::is_base_of_v<PartShape, T>) {
          // One bad point in any part rejects the whole shape; a shape without points passes.
          for (const CPart& part : s)
            for (const CPoint& p : part)
              if (!finite(p)) return false;
          return true;
        } else {
          return true;
        }
      },
      shape);
}

}  // namespace

namespace Pellock {

void ConvertShapefile(const std::string& shapefile, const std::string& output, PellockDialogs& dialogs) {
  try {
    CFileName name;
    name.SetFileSpec(shapefile);
    BnaOutput out{std::filesystem::path(output)};
    CShapeFile reader(dialogs);
    reader.SetFileSpec(name, 0);
    if (!reader.OpenFailure().empty()) {
      dialogs.MsgBox("Shapefile " + output + " not created : " + reader.OpenFailure());
      return;
    }
    // Count and type are read only after OpenFailure has come back empty.
    const std::int32_t count = reader.Count();
    const std::int32_t type = reader.FileType();
    switch (type) {
      case shp::kPoint:
      case shp::kPolyLine:
      case shp::kPolygon:
      case shp::kMultiPoint:
        // An empty shapefile is no failure: the loop below does not run, the output is still
        // committed, and the "created" message follows this one.
        if (count == 0) dialogs.MsgBox("No shapes found in shapefile");
        // Records count from 1, and i is also the number written to the BNA file. Skipped null
        // records therefore leave gaps: with record 2 of 3 null, the output holds 1 and 3.
        for (std::int32_t i = 1; i <= count; ++i) {
          const Shape shape = reader.Item(i);
          const IShape* s = ShapeOf(shape);
          if (s == nullptr) {
            throw ConverterError(kObjectNotSet, "Pellock::ConvertShapefile",
                                 "Record " + std::to_string(i) + " of " + shapefile + " could not be read");
          }
          // Tested before the coordinates, so whatever numbers a null record holds cannot stop the
          // conversion.
          if (s->IsNull()) continue;
          // Checked before anything of this record is written; returning here also abandons the
          // records already written, since Commit is not reached.
          if (!FiniteCoordinates(shape)) {
            dialogs.MsgBox("Shapefile " + output + " not created : record " + std::to_string(i) + " of " + shapefile +
                           " holds a coordinate that is not a finite number (NaN or infinite)");
            return;
          }
          WriteShape(out, i, shape);
        }
        // Must precede the message: if Commit throws, the handler below reports that and "created"
        // is never shown.
        out.Commit();
        dialogs.MsgBox("Shapefile " + output + " created");
        return;
      default:
        if (const char* text = RefusedTypeText(type)) {
          dialogs.MsgBox("Shapefile " + output + text);
        } else {
          dialogs.MsgBox("Shapefile " + output + " not created : shapefile was in incorrect format" +
                         tovel::SignedNumber(type));
        }
        return;
    }
  } catch (const std::exception& e) {
    dialogs.MsgBox(std::string("Unknown Shapefile Convert error occured\n") + e.what());
  }
}

}  // namespace Pellock

namespace frmPellock {

std::string OutputPath(const std::vector<std::string>& arguments, const std::string& programFolder) {
  if (arguments.empty()) return (std::filesystem::path(programFolder) / "basemap.bna").string();
  // A path with single blanks that was split into arguments is put together again: "my" and
  // "map.bna" give "my map.bna".
  std::string path = arguments.front();
  for (std::size_t i = 1; i < arguments.size(); ++i) path += " " + arguments[i];
  return path;
}

void Load(const std::vector<std::string>& arguments, const std::string& programFolder, PellockDialogs& dialogs) {
  const std::string output = OutputPath(arguments, programFolder);
  const std::string name = dialogs.ShowOpen("Select a shapefile to convert", "ShapeFiles (*.shp)|*.shp");
  // An empty name is how the dialog reports cancelling.
  if (name.empty()) return;
  bool exists = false;
  try {
    exists = Pellock::FileExists(name);
  } catch (const ConverterError&) {
    exists = false;  // a folder that cannot be listed holds no file for us
  }
  if (exists) {
    Pellock::ConvertShapefile(name, output, dialogs);
  } else {
    dialogs.MsgBox("Shapefile " + name + " does not exist");
  }
}

int Tokenize(const std::string& line, char delimiter, std::vector<std::string>& tokens) {
  const std::size_t first = line.find_first_not_of(' ');
  std::string text = first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
  // The added delimiter closes the last token, so find below always succeeds. Without it, end
  // could be npos, end + 1 would wrap to 0 and the loop would start over.
  text += delimiter;
  // Throughout the loop tokens holds n + 2 entries, so index n is valid even before the first
  // token is found.
  tokens.assign(2, std::string());
  int n = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(delimiter, start);
    tokens[static_cast<std::size_t>(n)] = text.substr(start, end - start);
    start = end + 1;
    // An empty token does not advance n, so the next one overwrites it. For "a,,b" cut at ',', "a"
    // goes to index 0, the empty token to index 1, and "b" replaces it there; the result is 2. A
    // blank line gives 0.
    if (!tokens[static_cast<std::size_t>(n)].empty()) {
      ++n;
      tokens.resize(static_cast<std::size_t>(n) + 2);
    }
  }
  return n;
}

}  // namespace frmPellock

}  // namespace pellock
