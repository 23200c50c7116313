// The local solve of HEAD strings (type 2), with the signature of the string solves.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "solver/stringsolve.h"

namespace tovel {

class BackgroundWork;
struct HeadCheck;

// The head checks of a pass's HEAD strings, taken on the workers of the pass's work while the
// next elements are solved: a check reads only its own element, which no later solve of the
// pass changes, and writes only the element's errors, which no solve reads. The strings' errors
// are taken from them once they are done, each as its string would take it.
class HeadChecks {
 public:
  explicit HeadChecks(BackgroundWork& work);
  ~HeadChecks();
  HeadChecks(const HeadChecks&) = delete;
  HeadChecks& operator=(const HeadChecks&) = delete;
  // The checks added so far.
  std::size_t size() const { return checks_.size(); }
  // A check to fill in for Add: one the checks of an earlier pass on this thread left, or a
  // new one. Each holds the arrays of an element's control points, too large to take from
  // the heap for every element of every pass.
  std::unique_ptr<HeadCheck> Make();
  // Adds the check of an element whose solve is done (TYPE2SOLVE).
  void Add(Store& store, std::unique_ptr<HeadCheck> check);
  // Waits for every check added (what a check threw goes on from here).
  void Wait();
  // The largest error of the checks [from, to), taken in their order from 0, once waited for.
  double Largest(std::size_t from, std::size_t to) const;

 private:
  BackgroundWork& work_;
  std::vector<std::unique_ptr<HeadCheck>> checks_;
  std::deque<double> largest_;  // each check's largest error, written by its task
  std::vector<std::size_t> tasks_;
  std::size_t waited_ = 0;
};

void TYPE2SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // HEAD

// The evaluations of TYPE2SOLVE on string s, in its order (see STRINGREQUESTS).
void TYPE2REQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests);

}  // namespace tovel
