// Transport keywords: the concentration grid, the duration and time step, the species, the
// plot points, the transects and the point sources of the transport run. A missing field or
// line fails with the transport status -16, which has no generic message.
#include "driver/keywords_transport.h"

#include "base/index.h"
#include "driver/commands.h"

namespace tovel {

namespace {

using fio::Record;

// Reads the next line of a block into the context; false at the end of the file.
bool NextTransportLine(InputContext& in) {
  if (in.nextLine()) return true;
  return in.fail(kTransportInput);
}

// True when the first non-blank character of the line is the end-of-list mark "&".
bool EndOfList(const InputContext& in) {
  // Only the first non-blank character decides, so text after the mark is ignored and an "&"
  // further along does not end the list. An empty or blank line returns false and reaches the row
  // handler as an ordinary row.
  for (char c : in.line) {
    if (ISWHITESPACE(c)) continue;
    return c == '&';
  }
  return false;
}

bool BannerLine(InputContext& in, int code, const char* text) {
  return in.failBanner(code, {Record() << text << " line " << in.lineNumber()});
}

// Reads the lines of a list up to its "&" line, handing each to the row handler, which takes
// its fields and fails the block by returning false. Every line is counted when the next
// one is read; the "&" line is counted last.
template <class Row>
bool ReadList(InputContext& in, Row row) {
  // The mark is tested before the row handler runs, so a list that is exactly full can still be
  // closed without tripping the handler's capacity check. A file that ends before the mark fails
  // the block.
  for (;;) {
    if (!NextTransportLine(in)) return false;
    if (EndOfList(in)) return in.done();
    if (!row()) return false;
  }
}

}  // namespace

bool HANDLE_TRANSPORTGRID(Store& store, InputContext& in) {
  TransportSettings& t = store.TRANSPORTDATA.settings;
  if (!NextTransportLine(in)) return false;
  double x0 = 0.0, y0 = 0.0, lx = 0.0, ly = 0.0;
  int nx = 0, ny = 0;
  if (!in.real(x0) || !in.real(y0) || !in.integer(nx) || !in.integer(ny) || !in.real(lx) || !in.real(ly))
    return in.fail(kTransportInput);
  t.tx0 = x0;
  t.ty0 = y0;
  // The product is formed in 64 bits because two int counts can overflow: 100000 by 100000 is
  // 10^10. This test runs before the sign tests, so two large negative counts, whose product is
  // positive, are refused here as too many cells.
  if (static_cast<long long>(nx) * ny > maxcells) return BannerLine(in, kTransportInput, "too many grid cells ");
  if (nx <= 0) return BannerLine(in, kTransportInput, "# cells in x-direction negative ");
  t.tnx = nx;
  if (ny <= 0) return BannerLine(in, kTransportInput, "# cells in y-direction negative ");
  t.tny = ny;
  // Written as a negated comparison so that zero and NaN are refused along with negative lengths.
  if (!(lx > 0.0)) return BannerLine(in, kTransportInput, "length in x-direction negative ");
  t.tlx = lx;
  if (!(ly > 0.0)) return BannerLine(in, kTransportInput, "length in y-direction negative ");
  t.tly = ly;
  // The run flag is raised only after all the checks have passed, so a refused grid line does not
  // switch the transport run on.
  store.RUNFLAGS[kRunTransport] = true;
  return in.done();
}

bool HANDLE_TRANSPORTTIME(Store& store, InputContext& in) {
  if (!NextTransportLine(in)) return false;
  double duration = 0.0, step = 0.0;
  if (!in.real(duration) || !in.real(step)) return in.fail(kTransportInput);
  if (!(duration > 0.0)) return BannerLine(in, kTransportInput, "transport duration negative ");
  if (!(step > 0.0)) return BannerLine(in, kTransportInput, "time step negative ");
  // A step equal to the duration is accepted. Both values are stored only after this last check,
  // so a refused line leaves the earlier pair in place.
  if (duration < step) return BannerLine(in, kTransportInput, "time step larger than duration ");
  store.TRANSPORTDATA.settings.tduration = duration;
  store.TRANSPORTDATA.settings.tstep = step;
  return in.done();
}

bool HANDLE_SPECIES(Store& store, InputContext& in) {
  TransportData& t = store.TRANSPORTDATA;
  // Starting from zero makes a repeated block replace the earlier list instead of extending it.
  t.nspecies = 0;
  return ReadList(in, [&] {
    if (t.nspecies + 1 > maxspecies)
      return in.fail(kCapacityExceeded, Record() << "too many species, line" << in.lineNumber());
    // The name runs from its first character to the first two blanks in a row.
    const std::string& line = in.line;
    std::size_t first = 0;
    while (first < line.size() && ISWHITESPACE(line[first])) ++first;
    // A single blank stays inside the name. For "Road salt  1e-9 0 0" the scan passes the blank at
    // index 4 and stops at index 9, where two blanks follow each other, so the name is "Road salt"
    // and position becomes 10.
    std::size_t end = first;
    while (end + 1 < line.size() && !(ISWHITESPACE(line[end]) && ISWHITESPACE(line[end + 1]))) ++end;
    // Without a double blank the scan stops one short of the end, so the last character is taken
    // in here. The name then fills the whole line and leaves no text for the three numbers.
    if (end + 1 >= line.size()) end = line.size();
    in.position = static_cast<int>(end) + 1;
    double diffusivity = 0.0, c2 = 0.0, c3 = 0.0;
    if (!in.real(diffusivity) || !in.real(c2) || !in.real(c3)) return in.fail(kTransportInput);
    if (diffusivity < 0.0) return BannerLine(in, kTransportInput, "diffusivity is negative ");
    // The slot after the last counted species is filled first and the count raised last, so a line
    // that fails is not counted. Zero diffusivity is allowed.
    Species& s = t.species(t.nspecies + 1);
    s.spname = fio::Chars(std::string_view(line).substr(first, end - first), 100);
    s.spdiff = diffusivity;
    s.spcoef2 = c2;
    s.spcoef3 = c3;
    ++t.nspecies;
    return true;
  });
}

bool HANDLE_TRANSPORTPLOT(Store& store, InputContext& in) {
  TransportSettings& t = store.TRANSPORTDATA.settings;
  // The flag is set before the first row is read, so a block holding only the "&" line leaves
  // plotting on with no points.
  t.plot = true;
  t.nplots = 0;
  return ReadList(in, [&] {
    if (t.nplots + 1 > maxplots)
      return in.fail(kCapacityExceeded, Record() << "too many transport plots, line" << in.lineNumber());
    double x = 0.0, y = 0.0;
    if (!in.real(x) || !in.real(y)) return in.fail(kTransportInput);
    const auto k = At(++t.nplots);
    // The arrays only grow, and the size of plotx stands for both, so the two must be resized
    // together. After a shorter second block they still hold old points past the end; nplots tells
    // how many are valid.
    if (t.plotx.size() <= k) {
      t.plotx.resize(k + 1, 0.0);
      t.ploty.resize(k + 1, 0.0);
    }
    t.plotx[k] = x;
    t.ploty[k] = y;
    return true;
  });
}

bool HANDLE_TRANSPORTTRANSECT(Store& store, InputContext& in) {
  TransportSettings& t = store.TRANSPORTDATA.settings;
  t.transect = true;
  t.ntt = 0;
  return ReadList(in, [&] {
    const int line = in.lineNumber();
    if (t.ntt + 1 > maxtransporttransects)
      return in.fail(kCapacityExceeded, Record() << "too many transport transects, line" << line);
    int n = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (!in.integer(n) || !in.real(x1) || !in.real(y1) || !in.real(x2) || !in.real(y2))
      return in.fail(kTransportInput);
    // Both limits are inclusive: 2 to 100 points pass. The count ntt is raised only after these
    // checks, so a refused transect takes no slot.
    if (n < 2) return BannerLine(in, kTransportInput, "at least two points needed ");
    if (n > 100) return in.fail(kCapacityExceeded, Record() << "too many points along transects line" << line);
    TransportTransect& tt = t.tt(++t.ntt);
    tt.ttx1 = x1;
    tt.tty1 = y1;
    tt.ttx2 = x2;
    tt.tty2 = y2;
    tt.ttn = n;
    return true;
  });
}

bool HANDLE_POINTSOURCE(Store& store, InputContext& in) {
  TransportData& t = store.TRANSPORTDATA;
  t.nsources = 0;
  return ReadList(in, [&] {
    if (t.nsources + 1 > maxpointsources)
      return in.fail(kCapacityExceeded, Record() << "too many point sources, line" << in.lineNumber());
    // This refers to the slot after the last counted source. Writes to it do not count as a source
    // until nsources is raised at the end of the row.
    PointSource& s = t.sources(t.nsources + 1);
    int species = 0;
    if (!in.integer(species)) return in.fail(kTransportInput);
    int word = 0;
    if (!in.word(word)) return BannerLine(in, kTransportInput, "source type not specified,");
    if (word == kw::CONTINUOUS) s.srccont = -1;
    if (word == kw::INSTANTANEOUS) s.srccont = 0;
    // A continuous source is marked by -1 and an instantaneous one by 0. Only the continuous kind
    // goes on to read a start and an end time after the multiplier.
    const bool continuous = s.srccont != 0;
    double x = 0.0, y = 0.0, c = 0.0, start = 0.0, end = 0.0;
    int m = 0;
    if (!in.real(x) || !in.real(y) || !in.real(c) || !in.integer(m)) return in.fail(kTransportInput);
    if (continuous && (!in.real(start) || !in.real(end))) return in.fail(kTransportInput);
    // The ID is checked against the capacity and not against the species read so far, so this
    // block does not depend on SPECIES having come first.
    if (species < 1 || species > maxspecies) return BannerLine(in, kTransportInput, "not a valid species ID ");
    if (c < 0.0) return BannerLine(in, kTransportInput, "negative concentration ");
    if (m > 4000) return BannerLine(in, kTransportInput, "multiplier too large ");
    if (m <= 0) return BannerLine(in, kTransportInput, "multiplier has to be at least 1 ");
    if (continuous) {
      if (start < 0.0) return BannerLine(in, kTransportInput, "negative start time ");
      if (end < 0.0) return BannerLine(in, kTransportInput, "negative end time ");
      // The start must lie strictly before the end; a start at time 0 is allowed.
      if (start >= end) return BannerLine(in, kTransportInput, "start time larger than end time");
    }
    s.srcspecies = species;
    s.srcx = x;
    s.srcy = y;
    s.srcconc = c;
    s.srcmult = m;
    if (continuous) {
      s.srcstart = start;
      s.srcend = end;
    }
    ++t.nsources;
    return true;
  });
}

}  // namespace tovel
