/*
 * Formats the results of the inverse model as text and spreads them over the report, the console,
 * the log and the progress stream. The shared path is message, which writes to report and console;
 * logged and iteration go through it and add one more stream each. The parameter and matrix tables
 * bypass it and reach the report alone. The report must be opened before the first of these calls.
 */
#include "analysis/inversereport.h"

#include <ctime>

#include "base/index.h"
#include "base/runio.h"

namespace tovel {

namespace {

// A record of literal text: free-format.
fio::Record Text(std::string_view text) { return fio::Record() << text; }

}  // namespace

bool InverseReport::open(const char* file) { return file_.open(file); }

void InverseReport::message(std::string_view record) {
  file_.write(record);
  ConsoleRecord(record);
}

void InverseReport::logged(std::string_view record) {
  LogRecord(record);
  message(record);
}

void InverseReport::iteration(int count, double change, double objective) {
  const std::string line =
      " Iteration:" + fio::I(count, 3) + " Change:" + fio::E(change, 8, 3) + " Error:" + fio::E(objective, 8, 3);
  message(line);
  // The progress stream gets the bare numbers without labels, in wider fields than the message.
  ProgressRecord(fio::I(count, 5) + fio::E(change, 15, 3) + fio::E(objective, 15, 3));
}

void InverseReport::times(const std::string& started, const std::string& finished) {
  message(fio::Record() << "Inverse model started  at: " << started);
  message(fio::Record() << "Inverse model finished at: " << finished);
}

void InverseReport::rule() { file_.write(fio::Record() << std::string(50, '-') << std::string(24, '-')); }

void InverseReport::parameters(const Store& store, const std::vector<double>& values) {
  file_.write("");
  rule();
  file_.write(Text("Parameters fitted by the inverse model"));
  rule();
  file_.write("");
  rule();
  const InverseData& inverse = store.INVERSEDATA;
  // Parameters count from 1, so values needs npar + 1 entries with index 0 unused.
  for (int i = 1; i <= inverse.npar; ++i) {
    const InverseParameter& p = inverse.par(i);
    const StringRecord& string = store.STRINGDATA(p.pstring);
    const double value = values[At(i)];
    const std::string head = "Parameter ID " + fio::I(i, 3) + "; Value" + fio::E(value, 13, 5);
    const std::string from = "; from " + fio::Chars(string.label, 100);
    if (string.type == kAreaInner) {
      file_.write(head + "; Leakage number " + fio::I(p.pcontrol, 3) + from);
      // For an area string the conductivity field is read as its area, and the fitted value is a
      // rate per unit area: an area of 200 and a value of 0.01 give a total of 2. Without a
      // positive area the line is left out.
      const double area = string.conductivity;
      if (area > 0.0)
        file_.write("Reservoar area " + fio::E(area, 13, 5) + " total extraction " + fio::E(area * value, 13, 5));
    } else {
      file_.write(head + from);
    }
  }
  rule();
}

void InverseReport::zeroGradient(int parameter) { message(fio::Record() << "zero gradient of parameter " << parameter); }

void InverseReport::matrix(std::string_view title, const ParameterMatrix& m) {
  for (int k = 0; k < 3; ++k) file_.write("");
  rule();
  file_.write(Text(title));
  rule();
  file_.write("");
  rule();
  std::string header = "   ID ";
  for (int j = 1; j <= m.size(); ++j) header += fio::I(j, 10);
  file_.write(header);
  rule();
  for (int i = 1; i <= m.size(); ++i) {
    std::string row = fio::I(i, 5) + "   " + "| ";
    for (int j = 1; j <= m.size(); ++j) row += fio::E(m(i, j), 10, 2);
    file_.write(row);
  }
  rule();
}

void InverseReport::matrices(const ParameterMatrix& covariance, const ParameterMatrix& correlation) {
  matrix("Estimate of the variance-covariance matrix", covariance);
  matrix("Estimate of the correlation matrix", correlation);
}

std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The result of localtime lives in a buffer that later calls overwrite, so it is copied at once.
  // On a null result the zeroed local prints as 00:00:00.
  if (const std::tm* t = std::localtime(&now)) local = *t;
  char text[16] = {};
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

}  // namespace tovel
