// String keywords: named chains of line elements that share one boundary condition. Each
// block is the keyword line, the header lines of its kind, the vertex lines and an "&" line
// with an optional precision class; HWELL is a string of one line element between two
// end-point lines.
#include "driver/keywords_strings.h"

#include <cmath>
#include <optional>

#include "base/constants.h"
#include "driver/blocks.h"
#include "driver/commands.h"
#include "driver/stringlines.h"

namespace tovel {

namespace {

using fio::Record;

// The lines before the vertex list.
enum class Header {
  // With no header ReadHeader returns at once, and the conductivity and thickness of the string
  // are not touched.
  None,
  Conductivity,           // INHOMOGENEITY: K [Kmin Kmax]
  ThicknessConductivity,  // LEAKYWALL, PHREATIC, DRAIN: t, then K [Kmin Kmax]
  BedConductivity,        // RIVER: bed thickness and width, then K [Kmin Kmax]
};

// What a vertex line holds after x and y.
enum class Vertex {
  Plain,         // nothing
  // The values at two neighbouring vertices are turned into a mean and a half difference for the
  // line element between them.
  Value,         // the specified value at the vertex
  EdgeWord,      // optionally a word abbreviating DISABLED: the edge from the vertex is off
  HeadAndDepth,  // river head and river depth
};

// One row holds all that differs between the string keywords, so ReadString can read every kind
// except HWELL with the same loop.
struct StringKind {
  int type;
  Header header;
  Vertex vertex;
  bool closed;
  // A closed string needs three vertices to enclose an area; an open one needs two for a single
  // line element.
  int fewest;               // fewest vertices
  const char* fewmessage;   // message when there are fewer
  bool fewlinenumber;       // that message carries the line number
  const char* instring;     // message when the string holds too many line elements
};

constexpr const char* kInString = "to many lines in string, line ";
constexpr const char* kInStringHead = "to many lines in string, line";
constexpr const char* kPrecision = "precision par. wrong,line";

// This is the only closed kind and the only one whose vertex lines may switch off an edge.
constexpr StringKind kInhomogeneityKind{kInhomogeneity, Header::Conductivity, Vertex::EdgeWord, true, 3,
                                        "to few vertices", true, kInString};
constexpr StringKind kWallKind{kLeakyWall, Header::ThicknessConductivity, Vertex::Plain, false, 2,
                               "to few vertices", true, kInString};
constexpr StringKind kDrainKind{kDrain, Header::ThicknessConductivity, Vertex::Plain, false, 2,
                                "to few vertices", true, kInString};
constexpr StringKind kRiverKind{kRiver, Header::BedConductivity, Vertex::HeadAndDepth, false, 2,
                                "Needs at least two vertices", false, kInString};

// The six keywords that give a value per vertex differ only in their type, so their rows are built
// here instead of being written out.
constexpr StringKind ValueKind(int type) {
  return {type, Header::None, Vertex::Value, false, 2, "Needs at least two vertices", false, kInStringHead};
}

// A conductivity line: K and, when both bounds parse, the range of the inverse parameter.
struct Conductivity {
  // The two bounds are set together or not at all, so testing low alone is enough to know that a
  // range was given.
  double k = 0.0;
  std::optional<double> low, high;
};

// K is required, while the range is optional. The bounds are read through the context and not the
// block, so a missing one is not an error; a line with K and only one bound is treated as having
// no range.
bool ReadConductivity(InputContext& in, ElementBlock& block, Conductivity& c) {
  if (!block.next() || !block.number(c.k)) return false;
  double low = 0.0, high = 0.0;
  if (in.real(low) && in.real(high)) {
    c.low = low;
    c.high = high;
  }
  return true;
}

// The checks of a conductivity line, in their order, for the three header kinds.
bool CheckConductivity(InputContext& in, ElementBlock& block, const StringKind& kind, Conductivity& c) {
  const int n = in.lineNumber();
  // Every refusal has the same form and error code, so the cases below only name their message.
  const auto refuse = [&](const char* message) { return block.fail(kInconsistentInput, Record() << message << n); };
  const bool drain = kind.type == kDrain;
  switch (kind.header) {
    case Header::Conductivity:
      if (c.k < 0.0) return refuse("negative conductivity");
      if (!c.low) return true;
      // For an inhomogeneity a negative lower bound is raised to zero, so a range of -1 to 10
      // becomes 0 to 10. The wall, drain and river kinds refuse such a bound. The clamp must come
      // before the next test, which then refuses a range of -5 to -1 because 0 is not below -1.
      if (*c.low < 0.0) c.low = 0.0;
      if (*c.low >= *c.high) return refuse("negative or zero conductivity range, line");
      // The starting value may lie on either bound, since both comparisons are strict.
      if (c.k < *c.low || c.k > *c.high) return refuse("initial conductivity out of range, line");
      return true;
    case Header::ThicknessConductivity:
      if (c.k < 0.0) return refuse("negative conductivity");
      // A zero conductivity is allowed for LEAKYWALL and PHREATIC but not for DRAIN, and the same
      // distinction is made for the lower bound.
      if (drain && c.k == 0.0) return refuse("zero conductivity");
      if (!c.low) return true;
      if (*c.low < 0.0) return refuse("negative conductivity");
      if (drain && *c.low == 0.0) return refuse("zero conductivity");
      if (*c.low >= *c.high) return refuse("negative or zero conductivity range, line");
      if (c.k < *c.low || c.k > *c.high) return refuse("initial conductivity out of range, line");
      return true;
    case Header::BedConductivity:
      // A river bed needs a strictly positive conductivity, and so does the lower bound of its
      // range, so zero is refused for both.
      if (!(c.k > 0.0)) return refuse("negative or zero conductivity ");
      if (!c.low) return true;
      if (!(*c.low > 0.0)) return refuse("negative or zero conductivity ");
      if (*c.low >= *c.high) return refuse("negative or zero range, line");
      if (c.k < *c.low || c.k > *c.high) return refuse("initial parameter out of range, line");
      return true;
    case Header::None:
      break;
  }
  return true;
}

// The header lines: conductivity and thickness of the string, and the inverse parameter of
// a conductivity range. A disabled string contributes no parameter.
bool ReadHeader(Store& store, InputContext& in, ElementBlock& block, const StringKind& kind, int s) {
  StringRecord& string = store.STRINGDATA(s);
  if (kind.header == Header::None) return true;

  double thickness = 0.0;
  if (kind.header == Header::ThicknessConductivity) {
    if (!block.next() || !block.number(thickness)) return false;
    if (!(thickness > 0.0))
      return block.fail(kInconsistentInput, Record() << "negative or zero thickness" << in.lineNumber());
  } else if (kind.header == Header::BedConductivity) {
    double bed = 0.0, width = 0.0;
    if (!block.next() || !block.number(bed) || !block.number(width)) return false;
    if (bed < 0.0) return block.fail(kInconsistentInput, Record() << "negative bed thickness " << in.lineNumber());
    if (!(width > 0.0))
      return block.fail(kInconsistentInput, Record() << "negative or zero bed width " << in.lineNumber());
    // The width is folded into the stored thickness: a bed of 0.5 with a width of 10 is stored as
    // 0.05. The width is the divisor, which is why it must be positive, while a bed thickness of
    // zero is accepted.
    thickness = bed / width;
  }

  Conductivity c;
  if (!ReadConductivity(in, block, c) || !CheckConductivity(in, block, kind, c)) return false;
  // The string is written only after the whole conductivity line has passed its checks, so c.low
  // may already be the clamped bound.
  string.conductivity = c.k;
  string.thickness = thickness;
  // Without a range the conductivity stays fixed. With one, the parameter keeps the string number,
  // the bounds and K as its starting value.
  if (c.low && block.enabled()) {
    InverseParameter p;
    p.pstring = s;
    p.plow = *c.low;
    p.pinit = c.k;
    p.phigh = *c.high;
    if (!ADDPARAMETER(store, in, block, p)) return false;
  }
  return true;
}

// Specified values (or depths) of a line element from the values at its two ends.
void SetPair(double& mean, double& half, double start, double end) {
  // The end values can be recovered as mean - half and mean + half: ends of 10 and 14 give a mean
  // of 12 and a half difference of 2. The order of the ends matters, since swapping them reverses
  // the sign of half.
  mean = (start + end) / 2.0;
  half = (end - start) / 2.0;
}

bool ReadString(Store& store, InputContext& in, const StringKind& kind, int phreatic = 0) {
  ElementBlock block(store, in);
  // Capacity is tested before NEWSTRING is called, so the limit is checked while the string count
  // is still unchanged.
  if (store.nstrings + 1 > maxstings)
    return block.fail(kCapacityExceeded, Record() << "to many strings, line" << in.lineNumber());
  if (kind.type == kInhomogeneity) {
    if (in.ninhom + 1 > maxinh)
      return block.fail(kCapacityExceeded, Record() << "to many polygonal inh., line" << in.lineNumber());
    // Inhomogeneities have a limit of their own besides the one for strings, and their count is
    // kept in the input context.
    ++in.ninhom;
  }
  const int s = NEWSTRING(store, block, kind.type);
  store.STRINGDATA(s).phreatic = phreatic;
  if (!ReadHeader(store, in, block, kind, s)) return false;

  StringLines lines(store, in, block, s, 1, kind.instring);
  // These carry the previous vertex's data from one turn of the loop to the next, because a line
  // element can be filled only when its second end is known.
  double value = 0.0, depth = 0.0;  // at the previous vertex
  for (;;) {
    double x = 0.0, y = 0.0, v = 0.0, d = 0.0;
    bool end = false;
    // Each turn reads one vertex line. The first field either gives x or reports the end of the
    // list, so y and the other fields are read only for a real vertex.
    if (!block.next() || !block.firstField(x, end)) return false;
    if (end) break;
    if (!block.number(y)) return false;
    bool edgeoff = false;
    switch (kind.vertex) {
      case Vertex::Value:
        if (!block.number(v)) return false;
        break;
      case Vertex::HeadAndDepth:
        if (!block.number(v) || !block.number(d)) return false;
        if (d < 0.0) return block.fail(kInconsistentInput, Record() << "negative river depth" << in.lineNumber());
        break;
      case Vertex::EdgeWord: {
        int word = 0;
        // The word is optional, so a failed read just leaves the edge on, and so does any word
        // other than DISABLED.
        edgeoff = in.word(word) && word == kw::DISABLED;
        break;
      }
      case Vertex::Plain:
        break;
    }
    if (!lines.add(x, y)) return false;
    const int k = lines.vertices();
    // Edge k starts at vertex k, so the flag goes to the element that begins here and not to the
    // one just completed. At the last vertex of a closed string this is the closing edge.
    if (edgeoff) store.LINEDATA(lines.line(0, k)).edgeon = 0;
    // From the second vertex on, edge k - 1 has both its ends. Heads of 10, 12 and 15 give edge 1
    // a mean of 11 and a half difference of 1, and edge 2 a mean of 13.5 and a half difference of
    // 1.5.
    if (k > 1 && kind.vertex != Vertex::Plain && kind.vertex != Vertex::EdgeWord) {
      const int l = lines.line(0, k - 1);
      LineRecord& line = store.LINEDATA(l);
      SetPair(line.vmean(), line.vhalf(), value, v);
      if (kind.vertex == Vertex::HeadAndDepth) SetPair(store.RIVERDATA(l).dmean(), store.RIVERDATA(l).dhalf(), depth, d);
    }
    value = v;
    depth = d;
  }

  // The count can be judged only after the end line has been met. Some kinds add the line number
  // to the message and some do not, so the record is built in steps.
  if (lines.vertices() < kind.fewest) {
    Record message;
    message << kind.fewmessage;
    if (kind.fewlinenumber) message << in.lineNumber();
    return block.fail(kInconsistentInput, message);
  }
  if (kind.closed)
    lines.close();
  else
    lines.open();
  int lineorder = 0, circleorder = 0, ellipseorder = 0;
  // The call returns orders for three element types, but a string consists of line elements and
  // uses only the first.
  if (!block.precisionClass(lineorder, circleorder, ellipseorder, kPrecision)) return false;
  lines.setOrder(lineorder);
  if (kind.closed && !lines.closingEdge()) return false;

  // The type is written after the whole block has been read and checked, and a disabled block
  // skips this step.
  if (block.enabled()) store.STRINGDATA(s).type = kind.type;
  return block.finish();
}

}  // namespace

bool HANDLE_INHOMOGENEITY(Store& store, InputContext& in) { return ReadString(store, in, kInhomogeneityKind); }
bool HANDLE_HEAD(Store& store, InputContext& in) { return ReadString(store, in, ValueKind(kHead)); }
bool HANDLE_QNORMAL(Store& store, InputContext& in) { return ReadString(store, in, ValueKind(kQNormal)); }
bool HANDLE_QTANGENTIAL(Store& store, InputContext& in) { return ReadString(store, in, ValueKind(kQTangential)); }
bool HANDLE_EXTRACTION(Store& store, InputContext& in) { return ReadString(store, in, ValueKind(kExtraction)); }
bool HANDLE_JUMPQT(Store& store, InputContext& in) { return ReadString(store, in, ValueKind(kJumpQt)); }
bool HANDLE_NORMALDISCHARGE(Store& store, InputContext& in) {
  return ReadString(store, in, ValueKind(kNormalDischarge));
}
// LEAKYWALL and PHREATIC read the same block and get the same string type; only the phreatic mark,
// 0 or 1, tells them apart later.
bool HANDLE_LEAKYWALL(Store& store, InputContext& in) { return ReadString(store, in, kWallKind, 0); }
bool HANDLE_PHREATIC(Store& store, InputContext& in) { return ReadString(store, in, kWallKind, 1); }
bool HANDLE_DRAIN(Store& store, InputContext& in) { return ReadString(store, in, kDrainKind, 0); }
bool HANDLE_RIVER(Store& store, InputContext& in) { return ReadString(store, in, kRiverKind); }

// The block has a fixed shape: a value line, two end-point lines and the closing line. It
// therefore needs no vertex loop and fills its one line element directly.
bool HANDLE_HWELL(Store& store, InputContext& in) {
  ElementBlock block(store, in);
  const int n = in.lineNumber();
  if (store.nstrings + 1 > maxstings) return block.fail(kCapacityExceeded, Record() << "to many strings, line" << n);
  if (store.nlines + 1 > maxlines) return block.fail(kCapacityExceeded, Record() << "to many lines, line " << n);
  const int s = NEWSTRING(store, block, kHWell);
  StringRecord& string = store.STRINGDATA(s);
  // This kind has no header lines, so both properties are fixed here and cannot be set from the
  // input.
  string.conductivity = 1.0e99;
  string.thickness = 1.0;

  double v = 0.0, x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (!block.next() || !block.number(v)) return false;
  if (!block.next() || !block.number(x1) || !block.number(y1)) return false;
  if (!block.next() || !block.number(x2) || !block.number(y2)) return false;

  // The line number is taken only after all three lines have parsed. Both records are reset first
  // so that no field keeps an old value.
  const int l = ++store.nlines;
  LineRecord& line = store.LINEDATA(l);
  line = LineRecord{};
  store.RIVERDATA(l) = RiverRow{};
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  line.vmean() = v;
  // A half difference of zero gives the element the same value along its whole length.
  line.vhalf() = 0.0;
  string.line(1) = l;
  string.nlines = 1;
  // Coinciding end points would leave the element without a direction, so a length below zero_dist
  // is refused.
  if (std::hypot(x2 - x1, y2 - y1) < zero_dist)
    return block.fail(kCapacityExceeded, Record() << "zero line length, line " << in.lineNumber());

  int lineorder = 0, circleorder = 0, ellipseorder = 0;
  // ReadString meets the end line in its vertex loop; here it has to be asked for before the
  // precision class can be read from it.
  if (!block.closingLine() || !block.precisionClass(lineorder, circleorder, ellipseorder, kPrecision)) return false;
  line.order = lineorder;
  if (block.enabled()) string.type = kHWell;
  return block.finish();
}

}  // namespace tovel
