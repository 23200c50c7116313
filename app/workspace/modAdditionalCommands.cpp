/*
 * Adds lines to the end of the model's AdditionalCommands list and removes them from there,
 * counting the added ones whose first word is not "*".
 */
#include "workspace/modAdditionalCommands.h"

#include <vector>

#include "modelfile/modFileManagement.h"

namespace korvane::modAdditionalCommands {

bool AddCommand(State& st, const std::string& line, int placement) {
  std::vector<std::string> words;
  if (modFileManagement::TokenizeLine(line, ' ', words) == 0) return false;
  st.model.AdditionalCommands.push_back({line, true, placement});
  if (words[0] != "*") ++st.workspace.UnrecognizedCount;
  return true;
}

bool AddCommandRow(State& st) {
  // AddCommand has no limit of its own, so the list may already be longer than kDialogRows.
  if (static_cast<int>(st.model.AdditionalCommands.size()) >= kDialogRows) return false;
  return AddCommand(st, "*", 0);
}

bool RemoveLastCommand(State& st) {
  if (st.model.AdditionalCommands.empty()) return false;
  st.model.AdditionalCommands.pop_back();
  return true;
}

}  // namespace korvane::modAdditionalCommands
