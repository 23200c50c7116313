/*
 * Reads BNA map files and draws them, by two routes. ReadBNAFile stores a file's points, ellipses,
 * lines and polygons in a map data record, which PlotBasemap later draws, leaving out what lies
 * outside the target's window. PlotBNAFile draws straight from the file and stores no records.
 * Both readers share the splitting into lines and the meaning of the codes: a line with a
 * quotation mark is a header whose last word sets the kind of the data lines after it, until the
 * next header. Malformed input leaves the reading loops as an exception, which the public
 * functions turn into a message.
 */
#include "drawing/modGraphicsOutputBasemap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "common/modGraphicsOutput.h"
#include "formats/bytemark.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElements.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

namespace {

// A malformed line: the reading stops, what was read stays. `detail` says what is wrong when
// more than the line's form is.
struct FormatError : std::runtime_error {
  explicit FormatError(std::string detail = {}) : std::runtime_error("BNA format"), detail(std::move(detail)) {}
  // Appended directly to the message about the format, so a text given here brings its own leading
  // punctuation.
  std::string detail;
};

bool IsNumber(const std::string& word) {
  try {
    // The conversion itself is the test, so a word counts as a number exactly when CDbl accepts
    // it.
    vb::CDbl(word);
    return true;
  } catch (const vb::VbError&) {
    return false;
  }
}

double Number(const std::string& word) {
  // A bad word ends the whole reading here, while VertexNumber below carries on after a message.
  if (!IsNumber(word)) throw FormatError();
  return vb::CDbl(word);
}

// Appends a record to a list that the block counts separately from its size.
template <class Record>
Record& AppendCounted(std::vector<Record>& list, std::int32_t& count) {
  // The list may already hold more entries than are counted; then the next slot is reused and
  // cleared below. If the list grows, references returned earlier may no longer be valid.
  if (list.size() < static_cast<std::size_t>(count) + 1) list.resize(static_cast<std::size_t>(count) + 1);
  Record& record = list[static_cast<std::size_t>(count)];
  record = Record{};
  ++count;
  return record;
}

enum class RecordKind { None, Point, Ellipse, Polyline, Polygon };

// The next line of a BNA file without its line end; the separator turns to the comma at the
// first line that holds one.
bool NextBnaLine(std::istream& in, std::string& line, int& lineNumber, char& separator) {
  if (!std::getline(in, line)) return false;
  // The files are opened in binary mode, so a line ending in CR LF still carries its CR.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++lineNumber;
  // The separator belongs to the caller and is never set back, so later lines without a comma are
  // split by comma as well.
  if (line.find(',') != std::string::npos) separator = ',';
  return true;
}

RecordKind KindOfCode(double code) {
  // Code 5 is a polygon and -5 a polyline, each of 5 vertices. Whatever is neither 1 nor 2 and not
  // above 2, such as 0, also falls to the polyline.
  if (code == 1.0) return RecordKind::Point;
  if (code == 2.0) return RecordKind::Ellipse;
  return code > 2.0 ? RecordKind::Polygon : RecordKind::Polyline;
}

// Reads the open file into the block; false when it holds no line.
bool ReadLines(const ModelState& st, std::istream& in, int lineCount, MapDataRecord& mapData) {
  char separator = ' ';
  // Data lines before the first header are refused because the kind is still None.
  RecordKind kind = RecordKind::None;
  bool startRecord = false;
  std::vector<std::string> words;
  std::string line;
  int lineNumber = 0;
  // The polygon being read takes its area once, when its record ends.
  std::optional<modGeometry::PolygonNodeAppender> polygon;
  // Every line is fetched through this, so the second line of an ellipse is counted in the line
  // number too.
  const auto nextLine = [&] { return NextBnaLine(in, line, lineNumber, separator); };
  while (nextLine()) {
    const int n = modFileManagement::TokenizeLine(line, separator, words);
    if (line.find('"') != std::string::npos) {
      const double code = Number(words[static_cast<std::size_t>(n > 0 ? n - 1 : 0)]);
      kind = KindOfCode(code);
      // A line record's code is its number of vertices, one line each: a count beyond the
      // lines left is a damaged file (one cut short, or a header of another file), never a
      // record of this one.
      const double linesLeft = static_cast<double>(lineCount) - lineNumber;
      if ((kind == RecordKind::Polyline || kind == RecordKind::Polygon) && std::fabs(code) > linesLeft) {
        throw FormatError(": its record at line " + modCreateInput::NumToText(lineNumber) + " claims " +
                          modCreateInput::NumToText(std::fabs(code)) + " vertices, more than the file holds after it");
      }
      // The record is not created until its first vertex arrives, so a header without vertices
      // leaves no empty record behind.
      startRecord = true;
      // The bar moves only when a header falls on a multiple of 30, since data lines do not come
      // through here.
      if (lineNumber % 30 == 0 && st.windows.progressBar != nullptr) {
        const double percent = 100.0 * lineNumber / std::max(lineCount, 1);
        st.windows.progressBar->QuickUpdate(static_cast<int>(std::min(100.0, percent)));
      }
      continue;
    }
    if (n == 0) continue;
    // A data line is exactly one x and y pair; blank lines have been skipped above.
    if (n != 2 || kind == RecordKind::None) throw FormatError();
    const double x = Number(words[0]);
    const double y = Number(words[1]);
    switch (kind) {
      case RecordKind::Point:
        // A radius of 0 extends the extents by the point itself.
        modGeometry::ExtendExtentsByCircle(mapData, x, y, 0.0);
        AppendCounted(mapData.Points, mapData.PointCount) = {x, y};
        break;
      case RecordKind::Ellipse: {
        // An ellipse takes two lines, the centre and then its semi-axes. A single value makes a
        // circle. A blank line is not skipped here: it has no words and counts as malformed.
        if (!nextLine()) throw FormatError();
        const int radii = modFileManagement::TokenizeLine(line, separator, words);
        if (radii != 1 && radii != 2) throw FormatError();
        const double a = Number(words[0]);
        const double b = radii == 2 ? Number(words[1]) : a;
        AppendCounted(mapData.Ellipses, mapData.EllipseCount) = {x, y, 0.0, a, b};
        // The larger semi-axis, so that the extents hold the whole ellipse.
        modGeometry::ExtendExtentsByCircle(mapData, x, y, std::max(std::abs(a), std::abs(b)));
        break;
      }
      case RecordKind::Polyline:
      case RecordKind::Polygon:
        // True only for the first vertex after a header, so that the later ones go to the record
        // created here.
        if (startRecord) {
          if (kind == RecordKind::Polyline) {
            AppendCounted(mapData.Polylines, mapData.PolylineCount);
          } else {
            polygon.reset();  // before the list grows, which may move the earlier polygons
            polygon.emplace(st, AppendCounted(mapData.Polygons, mapData.PolygonCount));
          }
        }
        modGeometry::ExtendExtentsByCircle(mapData, x, y, 0.0);
        if (kind == RecordKind::Polyline)
          modGeometry::AddPolylineNode(st, mapData.Polylines[static_cast<std::size_t>(mapData.PolylineCount - 1)], x, y);
        else
          polygon->Add(x, y);
        break;
      case RecordKind::None:
        break;
    }
    startRecord = false;
  }
  // Blank lines count, so a file of nothing but blank lines is read successfully with no records.
  // The appender of the last polygon is destroyed on leaving, which ends that record too.
  return lineNumber > 0;
}

// The world rectangle of the current target's picture; empty without one.
ExtentsRecord TargetWindow(const ModelState& st) {
  ExtentsRecord rect;
  modGeometry::ResetExtents(rect);
  const platform::Picture* picture = CurrentPicture(st);
  if (picture == nullptr) return rect;
  const platform::PictureScale s = picture->Scale();
  // Two opposite corners are added one by one, so the rectangle comes out the right way round even
  // when the scale's width or height is negative.
  modGeometry::ExtendExtentsByPoint(rect, s.left, s.top);
  modGeometry::ExtendExtentsByPoint(rect, s.left + s.width, s.top + s.height);
  return rect;
}

// True when the segment meets the rectangle (Liang-Barsky clipping).
bool SegmentMeetsExtents(double x1, double y1, double x2, double y2, const ExtentsRecord& r) {
  // t0 and t1 bound the part of the segment still inside, as fractions of its length. For a square
  // from 0 to 10, the segment from (-5, 5) to (5, 5) enters the west edge at t = 0.5; the east
  // edge gives 1.5, so t1 stays 1, and 0.5 to 1 remains. The segment misses the rectangle once t0
  // passes t1.
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - r.west, r.east - x1, y1 - r.south, r.north - y1};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge never crosses it: it is either outside for good or not
    // limited by it. This also avoids dividing by 0 and handles a segment of zero length.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// A word of a drawn vertex: a number, or with the message the number at its start.
double VertexNumber(const ModelState& st, const std::string& word) {
  if (IsNumber(word)) return vb::CDbl(word);
  // The message does not stop the drawing, which goes on with the value returned below.
  MsgBox(st, "not numeric string(0)");
  return vb::Val(word);
}

// The colours of tracks by the well they start at, entry 0 the colour passed in.
Colour PathlinePalette(int entry, Colour passed) {
  static constexpr Colour kPalette[8] = {0,        0xFF00,          0xFF0000,        0xFF00FF,
                                         RGB(0, 128, 255), RGB(255, 255, 0), RGB(113, 253, 250), RGB(255, 128, 0)};
  // The entry must lie between 0 and 7; DrawLines keeps to this by taking the well's index modulo
  // 8.
  return entry == 0 ? passed : kPalette[entry];
}

// A malformed line of a drawn file, after its own message.
struct PlotFormatError : std::runtime_error {
  PlotFormatError() : std::runtime_error("BNA format") {}
};

// Draws each item as its line is read and keeps just the previous vertex, so a malformed line
// leaves everything before it on the picture.
void DrawLines(const ModelState& st, std::istream& in, int lineCount, Colour colour, bool particles) {
  char separator = ' ';
  RecordKind kind = RecordKind::None;
  bool first = false;
  double px = 0.0;
  double py = 0.0;
  Colour current = colour;
  const ExtentsRecord view = st.view.ViewWindow;
  const double m = st.view.SymbolSize;
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  std::vector<std::string> words;
  std::string line;
  int lineNumber = 0;
  const auto nextLine = [&] { return NextBnaLine(in, line, lineNumber, separator); };
  // Shows what is wrong and then throws, which takes control out of the loop to the handler in
  // PlotBNAFile; that one adds its general message about the format.
  const auto formatError = [&](const std::string& message) {
    MsgBox(st, message);
    throw PlotFormatError();
  };
  // Colouring by well needs both the particle file and the setting for capture zone colours.
  const bool byWell = particles && st.colours.CaptureZoneColors;
  while (nextLine()) {
    const int n = modFileManagement::TokenizeLine(line, separator, words);
    if (line.find('"') != std::string::npos) {
      const std::string& code = words[static_cast<std::size_t>(n > 0 ? n - 1 : 0)];
      if (n == 0 || !IsNumber(code)) formatError("not numeric bna code");
      kind = KindOfCode(vb::CDbl(code));
      if (kind == RecordKind::Polygon) kind = RecordKind::Polyline;  // every line record is drawn open
      first = true;
      // Refreshing now and then lets the drawing appear while it grows. If UpdateValue returns
      // false, the drawing stops early without an error and keeps what has been drawn.
      if (lineNumber % 30 == 0) {
        RefreshOutputTarget(st);
        if (progress != nullptr && !progress->UpdateValue(100.0 * lineNumber / std::max(lineCount, 1), "x")) return;
      }
      continue;
    }
    if (n == 0) continue;
    if (n != 2 || kind == RecordKind::None) formatError("incorrect num of entries: num=" + std::to_string(n));
    const double x = VertexNumber(st, words[0]);
    const double y = VertexNumber(st, words[1]);
    switch (kind) {
      case RecordKind::Point:
        // A point is drawn as a cross whose arms are one symbol size long, and only if its centre
        // lies in the view.
        if (modGeometry::IsInsideExtents(view, x, y)) {
          DrawLine(st, x - m, y, x + m, y, current);
          DrawLine(st, x, y - m, x, y + m, current);
        }
        break;
      case RecordKind::Ellipse: {
        if (!nextLine()) formatError("incorrect number of words (2)");
        const int radii = modFileManagement::TokenizeLine(line, separator, words);
        if (radii != 1 && radii != 2) formatError("incorrect number of words (2)");
        const double a = VertexNumber(st, words[0]);
        const double b = radii == 2 ? VertexNumber(st, words[1]) : a;
        // Unlike points and line segments, ellipses are passed on without a test against the view.
        modGeometry::PlotEllipse(st, EllipseRecord{x, y, 0.0, a, b}, current, -1, false, false, false, false,
                                 st.model.EditingExistingElement);
        break;
      }
      default:
        // The first vertex of a record has no predecessor, so it draws nothing; it only settles
        // the colour of the whole track.
        if (first) {
          first = false;
          if (byWell) {
            int entry = 0;
            // A track belongs to a well when it starts within twice the well's radius, and the
            // last such well in the list wins. Well 9 gives entry 1, the same colour as well 1;
            // wells 0 and 8 give entry 0, the passed colour, as does a track that starts near no
            // well.
            for (int i = 0; i < st.model.Wells.Count(); ++i) {
              const WellRecord& w = st.model.Wells[i];
              if (std::hypot(x - w.X, y - w.Y) < 2.0 * w.Radius) entry = i % 8;
            }
            current = PathlinePalette(entry, colour);
          }
        } else if (SegmentMeetsExtents(px, py, x, y, view)) {
          DrawLine(st, x, y, px, py, current);
        }
        // Remembered even when the segment was outside the view, since the next one has to start
        // here.
        px = x;
        py = y;
        break;
    }
  }
}

}  // namespace

// Returns true only for a file read to its end. `path` is the file that is opened, and `shownAs`,
// if given, replaces it in the messages.
bool ReadBNAFile(const ModelState& st, const std::filesystem::path& path, MapDataRecord& mapData,
                 const std::string& caption, const std::filesystem::path& shownAs) {
  const std::string name = (shownAs.empty() ? path : shownAs).string();
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, name + " does not exist");
    return false;
  }
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  const std::string unexpected = "An undefined error occured in module ReadBNAFile. Send a copy of " +
                                 name + " to " + st.SupportContact;
  // RunGuarded reports only whether the block ran through. An empty or malformed file returns from
  // the block normally, so this second flag tells it from a complete reading.
  bool whole = false;
  const bool ran = RunGuarded(st, unexpected, [&] {
    std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    tovel::SkipByteOrderMark(in);
    // Cleared only once the file is open, so a file that cannot be opened leaves the old map data
    // in place.
    modEditElements::ClearMapData(mapData);
    const int lineCount = modFileManagement::CountFileLines(modFileManagement::ResolveFileName(path));
    if (progress != nullptr) progress->QuickShow("Reading Base Map " + caption, 0, 100);
    try {
      if (!ReadLines(st, in, lineCount, mapData)) {
        if (progress != nullptr) progress->QuickHide();
        MsgBox(st, name + " is empty");
        return;
      }
    } catch (const FormatError& error) {
      // The records read before the bad line are kept and marked as loaded, although the function
      // returns false.
      mapData.Loaded = true;
      if (progress != nullptr) progress->QuickHide();
      MsgBox(st, name + " is not in the proper format" + error.detail);
      return;
    } catch (...) {
      if (progress != nullptr) progress->QuickHide();
      // Other errors go on to RunGuarded with its general message; they are caught here just to
      // take the progress bar down first.
      throw;
    }
    mapData.Loaded = true;
    if (progress != nullptr) progress->QuickHide();
    whole = true;
  });
  return ran && whole;
}

void PlotBasemap(const ModelState& st, const MapDataRecord& mapData, const std::string& caption,
                 Colour lineColour, Colour fillColour, bool filled, bool showProgress) {
  frm_ProgressBarInterface* progress = showProgress ? st.windows.progressBar : nullptr;
  if (progress != nullptr) progress->QuickShow("Plotting " + caption, 0, 100);
  const ExtentsRecord window = TargetWindow(st);
  // Counts are stored apart from the lists, so a negative count becomes 0 and one beyond the list
  // is cut to what it holds: 5 counted with 3 held gives 3.
  const auto count = [](std::int32_t n, std::size_t held) {
    return std::min(static_cast<std::size_t>(n < 0 ? 0 : n), held);
  };
  const std::size_t lines = count(mapData.PolylineCount, mapData.Polylines.size());
  const std::size_t rings = count(mapData.PolygonCount, mapData.Polygons.size());
  const std::size_t points = count(mapData.PointCount, mapData.Points.size());
  const std::size_t ellipses = count(mapData.EllipseCount, mapData.Ellipses.size());
  const double total = static_cast<double>(lines + rings + points + ellipses);
  std::size_t item = 0;
  // Called once per record before any test against the window, so skipped records move the bar as
  // well. The refresh comes every 30 records, whether or not a bar is shown.
  const auto tick = [&] {
    if (item % 30 == 0) {
      RefreshOutputTarget(st);
      // Record 30 of 120 gives 25 percent. The lower bound of 0.001 keeps the divisor above 0.
      if (progress != nullptr)
        progress->QuickUpdate(static_cast<int>(item / std::max({static_cast<double>(item), total, 0.001}) * 100.0));
    }
    ++item;
  };
  for (std::size_t i = 0; i < lines; ++i) {
    tick();
    const PolylineRecord& line = mapData.Polylines[i];
    if (modGeometry::PolylineInExtents(line, window))
      modGeometry::PlotPolyline(st, line, lineColour, modGeometry::kNoDecoration, false, false, false);
  }
  for (std::size_t i = 0; i < rings; ++i) {
    tick();
    const PolygonRecord& ring = mapData.Polygons[i];
    if (!modGeometry::PolygonInExtents(ring, window)) continue;
    // The filling goes first, so that the outline drawn next is not covered by it.
    if (filled) modGeometry::PlotPolygon(st, ring, fillColour, -1, true, false, false, false);
    modGeometry::PlotPolygon(st, ring, lineColour, -1, false, false, false, false);
  }
  for (std::size_t i = 0; i < points; ++i) {
    tick();
    const PointRecord& point = mapData.Points[i];
    if (modGeometry::PointInExtents(point, window))
      modGeometry::PlotPointSymbol(st, point, lineColour, 1, st.view.SymbolSize, false, false);
  }
  for (std::size_t i = 0; i < ellipses; ++i) {
    tick();
    const EllipseRecord& ellipse = mapData.Ellipses[i];
    if (!modGeometry::EllipseInExtents(ellipse, window)) continue;
    // As with polygons, the filling has to precede the outline.
    if (filled)
      modGeometry::PlotEllipse(st, ellipse, fillColour, -1, true, false, false, false,
                               st.model.EditingExistingElement);
    modGeometry::PlotEllipse(st, ellipse, lineColour, -1, false, false, false, false,
                             st.model.EditingExistingElement);
  }
  if (progress != nullptr) progress->QuickHide();
}

void PlotBNAFile(const ModelState& st, const std::filesystem::path& path, Colour colour, const std::string& caption,
                 const std::string& name) {
  SetDrawStyle(st, 0);
  const std::string file = path.string();
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, file + " does not exist");
    return;
  }
  const std::filesystem::path resolved = modFileManagement::ResolveFileName(path);
  const int lineCount = modFileManagement::CountFileLines(resolved);
  // A file without lines is reported here, before the progress bar is set up and the file opened
  // for drawing.
  if (lineCount == 0) {
    MsgBox(st, file + " is empty");
    return;
  }
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  const std::string unexpected = "An undefined error occured in module PlotBNAFile. Send a copy of " + file +
                                 " to " + st.SupportContact;
  RunGuarded(st, unexpected, [&] {
    std::ifstream in(resolved, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    tovel::SkipByteOrderMark(in);
    if (progress != nullptr) progress->SetupAndShow("Plotting " + caption, 0, 100, 0);
    try {
      // The name "PARTICLES" makes the lines of the file count as tracks, which can take their
      // colour from the wells.
      DrawLines(st, in, lineCount, colour, name == "PARTICLES");
    } catch (const PlotFormatError&) {
      if (progress != nullptr) progress->QuickHide();
      MsgBox(st, file + " is not in the proper format");
      // Leaves without the final refresh below; what was drawn before the bad line is not removed.
      return;
    } catch (...) {
      if (progress != nullptr) progress->QuickHide();
      throw;
    }
    // Shows what was drawn since the last refresh inside the loop; a drawing stopped through the
    // progress bar comes through here too.
    RefreshOutputTarget(st);
    if (progress != nullptr) progress->QuickHide();
  });
}

}  // namespace korvane::modGraphicsOutput
