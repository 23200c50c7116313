// The report of the inverse model (invModel.dat) and its console and progress lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/index.h"
#include "base/store.h"
#include "formats/fortio.h"

namespace tovel {

// A square matrix of the inverse parameters, 1-based.
class ParameterMatrix {
 public:
  explicit ParameterMatrix(int n = 0) : n_(n), a_(At(n + 1) * At(n + 1), 0.0) {}
  double& operator()(int i, int j) { return a_[index(i, j)]; }
  double operator()(int i, int j) const { return a_[index(i, j)]; }
  int size() const { return n_; }

 private:
  std::size_t index(int i, int j) const {
    return At(i) * At(n_ + 1) + At(j);
  }
  int n_;
  std::vector<double> a_;
};

class InverseReport {
 public:
  bool open(const char* file);
  void close() { file_.close(); }

  // A message to the report and the console.
  void message(std::string_view record);
  // A line of the report alone.
  void note(std::string_view record) { file_.write(record); }
  // A message to the log as well.
  void logged(std::string_view record);
  // The iteration line: console, report and progress stream.
  void iteration(int count, double change, double objective);
  // The times of the start and the end, "hh:mm:ss" of the local time.
  void times(const std::string& started, const std::string& finished);

  // The fitted parameters: values, the leakage numbers of area-sink parameters, the area and
  // total extraction of a reservoir, and the label of each parameter's string.
  void parameters(const Store& store, const std::vector<double>& values);
  void zeroGradient(int parameter);
  // The variance-covariance and correlation matrices.
  void matrices(const ParameterMatrix& covariance, const ParameterMatrix& correlation);

 private:
  void rule();
  void matrix(std::string_view title, const ParameterMatrix& m);
  fio::TextWriter file_;
};

// The local time of day as "hh:mm:ss".
std::string TimeOfDay();

}  // namespace tovel
