// Capacities of the element keywords in the preset under test: a model that fills a family
// loads, and the element after the last one fails its line with status -2 and the family's
// message; the family keeps its full count.
#include <algorithm>
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/capacity.h"
#include "formats/fortio.h"
#include "input_support.h"
#include "scratch.h"

namespace tovel {
namespace {

using testing_input::ReadRun;

// The input built line by line, with the number of the line written last.
struct Input {
  std::string text;
  // Counts the newlines appended through operator<<, which makes it the 1-based number of the last
  // line. Code that edits text directly must correct it by hand, because expectRefusal builds the
  // expected messages from it.
  int lines = 0;
  Input& operator<<(const std::string& line) {
    text += line;
    text += '\n';
    ++lines;
    return *this;
  }
  // Calls the block with 1..n rather than 0..n-1, so a coordinate or id derived from the index
  // equals the record's own 1-based position. The tests use that to recognise the last record.
  // Returning the input lets the failing line be chained on.
  Input& repeat(int n, const std::function<void(Input&, int)>& block) {
    for (int i = 1; i <= n; ++i) block(*this, i);
    return *this;
  }
};

std::string num(double v) { return fio::FreeItem(v); }

void well(Input& in, int i) { in << "WELL w" << (" " + num(i) + " 0 1 0.1") << "&"; }
void hwell(Input& in, int i) { in << "HWELL" << " 1" << (" " + num(i) + " 0") << (" " + num(i) + " 1") << "&"; }
void particle(Input& in, int i) { in << "PARTICLE " + num(i) + " 0"; }

// An inhomogeneity of n vertices on a circle (n line elements).
void polygon(Input& in, int n, double xc = 0.0, const char* conductivity = " 2") {
  in << "INHOMOGENEITY" << conductivity;
  for (int k = 0; k < n; ++k) {
    // The angles run from 0 to (n-1)/n of a full turn and the first vertex is not repeated: n = 4
    // gives 0, 90, 180 and 270 degrees. The closing "&" supplies the last side, and a repeated
    // first vertex would make that side zero length.
    const double a = 6.283185307179586 * k / n;
    in << " " + num(xc + 100.0 * std::cos(a)) + " " + num(100.0 * std::sin(a));
  }
  in << "&";
}

// Runs the input; the last line written is the one that must fail with the message.
void expectRefusal(const Input& input, const std::string& message, int line, const std::function<void(const Store&)>& check) {
  // The log must open with the family's message and then the generic one. Both carry the number of
  // the failing line, which the callers take from the input's own count.
  ReadRun r(input.text);
  EXPECT_EQ(r.status, kCapacityExceeded);
  fio::Record own, generic;
  own << message << line;
  generic << "too many elements at line " << input.lines;
  // The two entries are indexed below, so a shorter log has to end the helper here.
  ASSERT_GE(r.log.size(), 2u) << message;
  EXPECT_EQ(r.log[0], testing_support::rtrim(own.str()));
  EXPECT_EQ(r.log[1], testing_support::rtrim(generic.str()));
  check(r.store);
}

TEST(ElementCapacity, Wells) {
  // The capacity is checked on the keyword line, before the data line is read.
  Input in;
  in.repeat(maxwells, well) << "WELL one more";
  expectRefusal(in, "to many wells, line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.nwells, maxwells);
    EXPECT_EQ(s.OUTPUTCONTROL.nelem, maxwells);
    // Well i was placed at x = i, so this shows that the last slot still holds the last accepted
    // well and not the refused one.
    EXPECT_EQ(s.WELLDATA(maxwells).xw, maxwells);
  });
}

TEST(ElementCapacity, Strings) {
  Input in;
  in.repeat(maxstings, hwell) << "HWELL one more";
  expectRefusal(in, "to many strings, line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.nstrings, maxstings);
    EXPECT_EQ(s.STRINGDATA(maxstings).type, kHWell);
  });
}

TEST(ElementCapacity, LinesOfOneString) {
  // A closed string holds maxinstring line elements; one more vertex is refused.
  Input full;
  polygon(full, maxinstring);
  ReadRun r(full.text);
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.STRINGDATA(1).nlines, maxinstring);

  Input over;
  polygon(over, maxinstring + 1);
  // Cuts the final "&" and its newline, two characters, so the text ends with vertex maxinstring +
  // 1. The line count drops by one to match.
  over.text = over.text.substr(0, over.text.size() - 2);  // up to the vertex that fails
  --over.lines;
  expectRefusal(over, "to many lines in string, line ", over.lines, [](const Store& s) {
    // The vertices before the failing one were acceptable, yet neither the string nor its line
    // elements may stay counted.
    EXPECT_EQ(s.nstrings, 0);
    EXPECT_EQ(s.nlines, 0);
  });

  // An open string counts its vertices against the same limit; the HEAD family writes its
  // message without the final blank.
  Input head;
  head << "HEAD";
  // An open string of v vertices has v - 1 line elements, so the refused string would have had
  // exactly maxinstring of them. The limit is on vertices here.
  for (int k = 1; k <= maxinstring + 1; ++k) head << " " + num(k) + " 0 1";
  expectRefusal(head, "to many lines in string, line", head.lines, [](const Store& s) { EXPECT_EQ(s.nlines, 0); });
}

TEST(ElementCapacity, Lines) {
  // Closed strings fill every line element; an HWELL after them is refused on its keyword
  // line, a vertex of a further string on the vertex line.
  Input full;
  int left = maxlines;
  // Shares maxlines out in polygons of at most maxinstring sides. With 10 and 4 the sizes would be
  // 4, 4 and 2, and a closed string needs three vertices, so the presets must leave a remainder of
  // zero or at least three. Centres 1000 apart keep the circles of radius 100 separate.
  for (int x = 0; left > 0; x += 1000) {
    const int n = std::min(left, maxinstring);
    polygon(full, n, x);
    left -= n;
  }
  Input hw = full;
  hw << "HWELL";
  expectRefusal(hw, "to many lines, line ", hw.lines, [](const Store& s) {
    EXPECT_EQ(s.nlines, maxlines);
    // The last line element closes the last polygon.
    const StringRecord& last = s.STRINGDATA(s.nstrings);
    EXPECT_EQ(s.LINEDATA(maxlines).x2, s.LINEDATA(last.line(1)).x1);
  });
  Input vertex = full;
  // The keyword, thickness and conductivity lines are all accepted with the line table full. The
  // refusal comes at the first vertex.
  vertex << "LEAKYWALL" << " 1" << " 1" << " 0 5000";
  expectRefusal(vertex, "to many lines, line ", vertex.lines, [](const Store& s) { EXPECT_EQ(s.nlines, maxlines); });
}

TEST(ElementCapacity, Circles) {
  Input in;
  // Radius 1 and centres 3 apart leave a gap between neighbours. Circles are the sole elements of
  // this model, so the last one's list position equals maxcircles.
  in.repeat(maxcircles, [](Input& i, int k) { i << "CIRCULARINHOMOGENEITY" << (" " + num(3 * k) + " 0 1 1") << "&"; })
      << "CIRCULARINHOMOGENEITY";
  expectRefusal(in, "to many circular inhomogeneities, line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.ncircles, maxcircles);
    EXPECT_EQ(s.CIRCLEDATA(maxcircles).listpos, maxcircles);
  });
}

TEST(ElementCapacity, Ellipses) {
  Input in;
  // Reservoirs fill the table and an inhomogeneity is refused, which shows that the elliptical
  // kinds share one capacity.
  in.repeat(maxellipses, [](Input& i, int k) { i << "ELLIPTICALRESERVOIR" << (" " + num(20 * k) + " 0 1 5 4 0") << "&"; })
      << "ELLIPTICALINHOMOGENEITY";
  expectRefusal(in, "to many ellipticial inhomogeneities,line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.nellipses, maxellipses);
    // The focal distance follows from the axes 5 and 4: sqrt(25 - 16) = 3.
    EXPECT_EQ(s.ELLIPSEDATA(maxellipses).fe, 3.0);
  });
}

TEST(ElementCapacity, AreaSinksAndControlPoints) {
  Input in;
  // Area sinks and reservoirs alternate because both count in nareas.
  in.repeat(maxareas, [](Input& i, int k) {
    if (k % 2 == 1) {
      i << "AREASINK" << " 0 0" << " 1 0" << " 0 1" << "&" << " 0.1 0.1 1" << "&";
    } else {
      i << "RESERVOIR" << " 1" << " 0 0" << " 1 0" << " 0 1" << "&";
    }
  }) << "RESERVOIR";
  expectRefusal(in, "to many area-sinks, line", in.lines, [](const Store& s) { EXPECT_EQ(s.nareas, maxareas); });

  Input points;
  points << "AREASINK" << " 0 0" << " 1 0" << " 0 1" << "&";
  points.repeat(maxareactrlpts, [](Input& i, int k) { i << " 0.1 " + num(0.001 * k) + " 1"; });
  // Copied before the extra point is added: the copy is closed and must load with a full set of
  // control points, while the original goes one point further.
  Input full = points;
  full << "&";
  ReadRun r(full.text);
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.AREASINKDATA(1).nbasis, maxareactrlpts);
  points << " 0.2 0.2 1";
  expectRefusal(points, "to many leakage control points, line", points.lines,
                [](const Store& s) { EXPECT_EQ(s.nareas, 0); });
}

TEST(ElementCapacity, PolygonalInhomogeneities) {
  // Each inhomogeneity below is a triangle, taking one string and three line elements. If either
  // table were smaller than maxinh + 1 such blocks need, its own message could come first.
  if (maxlines < 3 * (maxinh + 1) || maxstings < maxinh + 1) GTEST_SKIP() << "strings or lines run out first";
  Input in;
  in.repeat(maxinh, [](Input& i, int k) { i << "INHOMOGENEITY" << " 1" << (" " + num(k) + " 0") << (" " + num(k) + " 1") << (" " + num(k + 0.5) + " 0") << "&"; })
      << "INHOMOGENEITY";
  expectRefusal(in, "to many polygonal inh., line", in.lines, [](const Store& s) { EXPECT_EQ(s.nstrings, maxinh); });
}

TEST(ElementCapacity, InverseParameters) {
  Input in;
  // The conductivity line gives an initial value of 2 with the range 1 to 3, and that range is
  // what adds one inverse parameter per polygon.
  in.repeat(maxinverse, [](Input& i, int k) { polygon(i, 3, 1000.0 * k, " 2 1 3"); });
  in << "LEAKYWALL" << " 1" << " 2 1 3";
  expectRefusal(in, "too many inverse parameters, line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.INVERSEDATA.npar, maxinverse);
    EXPECT_EQ(s.INVERSEDATA.par(maxinverse).pstring, maxinverse);
    EXPECT_EQ(s.nstrings, maxinverse);
  });
  // A disabled element adds no parameter, so a full table takes it.
  Input disabled = in;
  // Drops the refused block and keeps the polygons that filled the table. The line count is stale
  // from here on, which does no harm because ReadRun takes just the text.
  disabled.text = in.text.substr(0, in.text.rfind("LEAKYWALL"));
  disabled << "LEAKYWALL Disabled" << " 1" << " 2 1 3" << " 0 0" << " 1 0" << "&";
  EXPECT_EQ(ReadRun(disabled.text).status, kSuccess);
}

TEST(ElementCapacity, ParticlesAndCaptureZones) {
  Input in;
  in.repeat(maxpart, particle) << "PARTICLE 1 2";
  expectRefusal(in, "to many particles, line", in.lines, [](const Store& s) { EXPECT_EQ(s.PARTICLEDATA.npart, maxpart); });

  Input zone;
  // Ten places are free and the zone asks for twelve. It is refused whole, so the count stays at
  // maxpart - 10 instead of being filled up.
  zone.repeat(maxpart - 10, particle) << "CAPTUREZONE 0 0 12";
  expectRefusal(zone, "to many particles, line", zone.lines,
                [](const Store& s) { EXPECT_EQ(s.PARTICLEDATA.npart, maxpart - 10); });
  Input fits;
  fits.repeat(maxpart - 10, particle) << "CAPTUREZONE 0 0 10";
  ReadRun r(fits.text);
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.PARTICLEDATA.npart, maxpart);
  EXPECT_EQ(r.store.PARTICLEDATA.direction, -1.0);

  // A zone here reserves one particle, so with fewer particles than zones the particle limit would
  // be met first.
  if (maxpart >= maxcapturezones) {
    Input zones;
    zones.repeat(maxcapturezones, [](Input& i, int) { i << "CAPTUREZONE 0 0 1"; }) << "CAPTUREZONE 0 0 1";
    expectRefusal(zones, "to many capture zones", zones.lines,
                  [](const Store& s) { EXPECT_EQ(s.PARTICLEDATA.npart, maxcapturezones); });
  }
}

TEST(ElementCapacity, Times) {
  Input in;
  in << "TIME 1 " + std::to_string(maxtimes) << "TIME 2 1";
  expectRefusal(in, "to many r-v times line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.PARTICLEDATA.ntimes, maxtimes);
    // The times are stored from index 1, and the last entry made by a TIME line is the time given
    // on that line.
    EXPECT_EQ(s.PARTICLEDATA.times[static_cast<std::size_t>(maxtimes)], 1.0);
  });
  Input huge;
  // The largest 32-bit signed integer: added to the three times already stored it would overflow,
  // so the refusal must not depend on that sum.
  huge << "TIME 1 3" << "TIME 2 2147483647";
  expectRefusal(huge, "to many r-v times line", huge.lines, [](const Store& s) { EXPECT_EQ(s.PARTICLEDATA.ntimes, 3); });
}

TEST(ElementCapacity, ZoneBudgetsAndSides) {
  const auto square = [](Input& i, int) { i << "ZONEBUDGET" << " 0 0" << " 1 0" << " 1 1" << " 0 1" << "&"; };
  Input in;
  in.repeat(maxzonebudgets, square) << "ZONEBUDGET";
  expectRefusal(in, "to many zone budget, line", in.lines, [](const Store& s) { EXPECT_EQ(s.nzones, maxzonebudgets); });

  Input sides;
  sides << "ZONEBUDGET";
  // The sides of one zone are limited by maxtransects, the same constant that limits the analysis
  // faces below.
  for (int k = 0; k < maxtransects; ++k) {
    const double a = 6.283185307179586 * k / maxtransects;
    sides << " " + num(std::cos(a)) + " " + num(std::sin(a));
  }
  Input full = sides;
  full << "&";
  ReadRun r(full.text);
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.ZONEBUDGETDATA(1).nsides, maxtransects);
  sides << " 5 5";
  expectRefusal(sides, "to many sides in zone, line ", sides.lines, [](const Store& s) { EXPECT_EQ(s.nzones, 0); });
}

TEST(ElementCapacity, AnalysisFaces) {
  Input in;
  // The face id is the loop index, while the refused face has id 0, so the last id shows that the
  // table was not overwritten.
  in.repeat(maxtransects, [](Input& i, int k) { i << "ANALYSISFACE " + std::to_string(k) + " 0 0 1 1 10"; })
      << "ANALYSISFACE 0 0 0 1 1 10";
  expectRefusal(in, "too many analysis faces, line", in.lines, [](const Store& s) {
    EXPECT_EQ(s.ntransects, maxtransects);
    EXPECT_EQ(s.TRANSECTDATA(maxtransects).faceid, maxtransects);
  });
}

}  // namespace
}  // namespace tovel
