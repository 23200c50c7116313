// ATLASCONT: contour lines of the five grid quantities into BNA and GENERATE files.
#include "output/atlascont.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "base/files.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/bna.h"
#include "formats/fortio.h"
#include "output/contour.h"
#include "output/gridquantities.h"

namespace tovel {

namespace {

void ReportUnwritten(const std::string& name) {
  LogRecord(fio::Record() << "Warning: the contour file " << name << " could not be written.");
}

std::string Lowercase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The open contour files of one quantity; a file that is switched off or could not be
// created takes no records. Each replaces the file of an earlier run when it is closed whole;
// abandoned (a contour line too long), the earlier file stays.
class ContourFiles {
 public:
  ContourFiles(const std::string& stem, bool atlas, bool generate) {
    if (atlas) open(bna_, stem + ".bna");
    if (generate) open(gen_, stem + ".gen");
  }

  // A BNA polyline named " Level " and the level, and a GENERATE line numbered and
  // labelled with the level.
  void line(int number, double level, const std::vector<complex>& points) {
    const int n = static_cast<int>(points.size());
    if (bna_.isOpen()) {
      bna_.write(bna::Header("\" Level " + fio::E(level, 20, 8) + " \"", -n, 20));
      for (const complex& p : points) bna_.write(bna::Point(p.real(), p.imag()));
    }
    if (gen_.isOpen()) {
      gen_.write(fio::I(number, 10) + fio::E(level, 20, 8));
      for (const complex& p : points) gen_.write(bna::Point(p.real(), p.imag()));
      gen_.write("END");
    }
  }

  // The GENERATE file ends with one more "END".
  void close() {
    if (gen_.isOpen()) gen_.write("END");
    bna_.close();
    gen_.close();
  }
  void abandon() {
    bna_.abandon();
    gen_.abandon();
  }

 private:
  static void open(fio::TextWriter& file, const std::string& name) {
    if (!file.open(name, fio::Status::Replace)) ReportUnwritten(name);
  }
  fio::TextWriter bna_, gen_;
};

// A quantity that gets no contours in this run (no node has a value, as after a stop before the
// grid's first row, or all have the same): the contour files of an earlier run must not pass
// for this run's beside its grids. The level files stay; they are the user's levels.
void RemoveEarlierContours(const GridQuantity& q, bool atlas, bool generate) {
  for (const auto& [on, extension] : {std::pair{atlas, ".bna"}, std::pair{generate, ".gen"}}) {
    if (!on || Streams().process != 0) continue;
    const std::string name = std::string(q.stem) + extension;
    std::error_code ec;
    if (std::filesystem::remove(name, ec))
      LogRecord(fio::Record() << "Warning: no contour of " << q.stem << " was drawn; " << name
                              << " of an earlier run was removed.");
  }
}

}  // namespace

std::vector<double> ReadLevels(const std::filesystem::path& file) {
  std::vector<double> levels;
  fio::TextReader in;
  if (!in.open(file)) return levels;
  fio::ListReader list(in);
  for (;;) {
    // A null value or a slash would leave the item unread: that line is no number either.
    double level = std::numeric_limits<double>::quiet_NaN();
    if (!list.read(level) || std::isnan(level)) break;
    levels.push_back(level);
  }
  return levels;
}

std::vector<double> DefaultLevels(double minimum, double maximum) {
  std::vector<double> levels;
  for (int k = 0; k < kDefaultLevels - 1; ++k) levels.push_back(minimum + (maximum - minimum) * k / (kDefaultLevels - 1));
  levels.push_back(maximum);
  return levels;
}

std::vector<double> ContourLevels(const std::filesystem::path& file, double minimum, double maximum) {
  if (FileExists(file)) return ReadLevels(ResolveInput(file));
  const std::vector<double> levels = DefaultLevels(minimum, maximum);
  std::vector<std::string> records;
  for (const double level : levels) records.push_back((fio::Record() << fio::Exact(level)).str());
  if (!fio::WriteRecords(file, records)) ReportUnwritten(file.string());
  return levels;
}

void ATLASCONT(Store& store, int& status) {
  status = kSuccess;
  const GridData& grid = store.GRIDDATA;
  const bool atlas = store.out(kOutAtlasContours), generate = store.out(kOutGenerateContours);
  int lineNumber = 0;
  ContourMarks marks;
  for (const GridQuantity& q : kGridQuantities) {
    const double minimum = q.minimum(grid), maximum = q.maximum(grid);
    if (!(minimum < maximum) || q.of(grid).size() < grid.nodes()) {
      RemoveEarlierContours(q, atlas, generate);
      continue;
    }
    ContourFiles files(q.stem, atlas, generate);
    const ContourGrid work = MakeContourGrid(grid, q.of(grid));
    const auto write = [&files](int number, double level, const std::vector<complex>& points) {
      files.line(number, level, points);
    };
    const std::vector<double> levels = ContourLevels(Lowercase(q.stem) + ".lvl", minimum, maximum);
    const std::size_t done = CONTOURS(work, levels, marks, status, lineNumber, write);
    if (status != kSuccess) {
      LogRecord(fio::Record() << "a contour line of " << q.stem << " at the level" << levels[done] << " has more than"
                              << static_cast<int>(kMaxContourPoints) << " points");
      files.abandon();
      return;
    }
    files.close();
  }
}

}  // namespace tovel
