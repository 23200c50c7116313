/*
 * Evaluates the solved model at each observation point of a text file and sets the computed head
 * against the measured one. After the table and the input are opened and the evaluation tables are
 * set up, a single pass parses a line, evaluates its point, prints a row, extends the lists and
 * adds to the sums. INIT_OMEGAW and AREACENTRES come before the loop because each OMEGAW call
 * takes the nesting and fg prepared there. The means are formed only after the last line, so an
 * early return leaves them at zero.
 */
#include "analysis/headcompare.h"

#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/files.h"
#include "base/index.h"
#include "base/parse.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/areacentres.h"
#include "elements/headq.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

constexpr int kNameLength = 100;

const std::string kRule(74, '-');

// The observation's name: the 100 characters after the one separator that follows the head
// (position is the column just after the head); columns past the line are blanks.
std::string NameAfter(const std::string& line, int position) {
  const std::size_t first = At(position);  // column position + 1, 0-based
  // The size test keeps substr from throwing when the line ends at the head. A head ending in
  // column 20 gives position 21, so the name starts at index 21, which is column 22.
  std::string name = first < line.size() ? line.substr(first, kNameLength) : std::string();
  name.resize(kNameLength, ' ');
  return name;
}

// The constructor writes the heading at once, so the file has to be opened first, and the writer
// must outlive the table, which keeps only a reference.
class ErrorTable {
 public:
  explicit ErrorTable(fio::TextWriter& file) : file_(file) {
    file_.write(fio::Record() << kRule);
    file_.write(fio::Record() << "       x              y        computed head" << "  measured head       name");
    file_.write(fio::Record() << kRule);
  }
  void row(double x, double y, double computed, double measured, const std::string& name) {
    file_.write(fio::E(x, 15, 7) + fio::E(y, 15, 7) + fio::E(computed, 18, 10) + fio::E(measured, 18, 10) + "  " +
                name);
  }
  void summary(int count, double absolute, double squared) {
    file_.write(fio::Record() << kRule);
    file_.write(fio::Record() << "number   absolute errors summed" << "   squared errors summed");
    file_.write(fio::I(count, 5) + std::string(7, ' ') + fio::E(absolute, 15, 7) + std::string(9, ' ') +
                fio::E(squared, 15, 7));
    file_.write(fio::Record() << kRule);
  }
  void unusable() { file_.write(fio::Record() << "file head.dat can not be used"); }

 private:
  fio::TextWriter& file_;
};

}  // namespace

void HEADCOMPARE(Store& store, int& status, double power, HeadComparison& result) {
  status = kSuccess;
  result = HeadComparison{};

  fio::TextWriter out;
  if (!out.open(kHeadErrorsFile, fio::Status::Replace)) LogRecord(fio::Record() << "can not open " << kHeadErrorsFile);
  ErrorTable table(out);

  // A missing file is reported; nothing is created in its place.
  fio::TextReader in;
  if (!in.open(ResolveInput(kObservedHeadsFile))) {
    LogRecord(fio::Record() << "file head.dat not found");
    table.unusable();
    status = kHeadFileUnusable;
    return;
  }

  // Evaluation outside a solve: the result may come from a solution file.
  NestingData nesting;
  FGTables fg;
  INIT_OMEGAW(store, nesting, fg);
  AREACENTRES(store);

  const AquiferData& aquifer = store.AQUIFERDATA;
  double errorsum = 0.0, squaredsum = 0.0, absolutesum = 0.0;
  EVALMASK mask;
  PointEval point;
  std::string line;
  int lineNumber = 0;
  while (in.nextChars(line, kLineLength)) {
    ++lineNumber;
    int position = 1;
    double x = 0.0, y = 0.0, measured = 0.0;
    bool endmark = false;
    bool ok = true;
    // The three numbers share one position, which moves along the line; an end mark counts as a
    // failure even when the parse itself succeeds.
    for (double* value : {&x, &y, &measured}) {
      if (!PARSEDOUBLE(line, position, *value, endmark) || endmark) {
        ok = false;
        break;
      }
    }
    if (!ok) {
      LogRecord(fio::Record() << " syntax error in head.dat, line " << lineNumber);
      status = kHeadFileUnusable;
      return;
    }
    const std::string name = NameAfter(line, position);

    ALLACTIVE(mask);
    point = PointEval{};
    OMEGAW(store, nesting, fg, complex(x, y), mask, point);
    const bool hasHead = point.inwell != 1 && point.K > kNoConductivity;
    const double computed = hasHead ? HeadOf(point.K, aquifer, point.omega.real()) + aquifer.base : blank;
    table.row(x, y, computed, measured, name);

    result.measured.push_back(measured);
    result.computed.push_back(computed);
    result.compared.push_back(hasHead ? 1 : 0);
    // The test follows the append, so exactly maxobserved observations pass and the next one ends
    // the run.
    if (result.observations() > maxobserved) {
      LogRecord(fio::Record() << "to many observed heads");
      status = kHeadFileUnusable;
      return;
    }
    // The lists were extended above, before this skip, which keeps their indices in step with the
    // file.
    if (!hasHead) continue;
    const double error = computed - measured;
    ++result.count;
    errorsum += error;
    absolutesum += std::abs(error);
    squaredsum += error * error;
    result.powersum += std::pow(std::abs(error), power);
  }

  if (result.count == 0) {
    table.unusable();
    status = kHeadFileUnusable;
    return;
  }
  // The count is at least 1 here, so the divisions are defined. Errors of +0.5 and -0.5 give a
  // mean error of 0 but a mean square of 0.25.
  result.meanerror = errorsum / result.count;
  result.meansquared = squaredsum / result.count;
  table.summary(result.count, absolutesum, squaredsum);
}

}  // namespace tovel
