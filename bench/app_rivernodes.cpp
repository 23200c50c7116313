// Time of the river operations that touch every node: discretising a river of 1,000 nodes into
// about 100,000 (each new node's values interpolated, so the river must not be shifted once per
// new node), and rebuilding the river dialog's node table for a river of 30,000 nodes, then
// reading every cell as the table's window does once.
#include <cstdio>
#include <deque>
#include <string>

#include "editors/lines/frmElemRiver.h"
#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "platform/dialogs.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

// Answers the discretisation's question with No (partitions) and its input box with a count.
class Answers : public platform::Dialogs {
 public:
  explicit Answers(std::string partitions) : partitions_(std::move(partitions)) {}
  platform::Answer MessageBox(const std::string&, int, const std::string&) override { return platform::Answer::No; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return partitions_; }
  std::string OpenFile(const platform::OpenFileRequest&) override { return {}; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }

 private:
  std::string partitions_;
};

int RiverOf(State& st, int nodes) {
  const int river = modElementRecords::CreateElem(st, ElementType::River);
  for (int k = 0; k < nodes; ++k) modRiverNodes::NewNode(st, river, 10.0 * k, 0.5 * k);
  RiverRecord& r = st.model.Rivers[river];
  for (int k = 0; k < nodes; ++k) r.Heads[static_cast<std::size_t>(k)] = 100.0 - 0.001 * k;
  return river;
}

double DiscretiseMilliseconds(int nodes, int partitions) {
  State st;
  Answers answers(std::to_string(partitions));
  st.platform.dialogs = &answers;
  const int river = RiverOf(st, nodes);
  const double ns = tovel::bench::nanosecondsPerItem(1, [&](std::size_t) { modRiverNodes::RiverDiscretize(st, river); });
  std::printf("  (%d nodes after)\n", st.model.Rivers[river].Line.nNodes);
  return ns * 1e-6;
}

double TableMilliseconds(int nodes) {
  State st;
  const int river = RiverOf(st, nodes);
  frmElemRiver form(st);
  form.SetIndex(river);
  std::size_t characters = 0;
  const double ns = tovel::bench::nanosecondsPerItem(1, [&](std::size_t) {
    form.SetTable();
    for (int row = 0; row < form.Rows(); ++row)
      for (int col = 0; col < form.Cols(); ++col) characters += form.CellText(row, col).size();
  });
  std::printf("  (%zu characters in the cells)\n", characters);
  return ns * 1e-6;
}

}  // namespace

int main() {
  std::printf("discretise 1,000 nodes into 100 parts a segment: %9.2f ms\n", DiscretiseMilliseconds(1000, 100));
  std::printf("discretise 100 nodes into 100 parts a segment:   %9.2f ms\n", DiscretiseMilliseconds(100, 100));
  std::printf("node table of 30,000 nodes, every cell read:     %9.2f ms\n", TableMilliseconds(30000));
  std::printf("node table of 3,000 nodes, every cell read:      %9.2f ms\n", TableMilliseconds(3000));
  return 0;
}
