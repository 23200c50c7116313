/*
 * Keeps a command line whole with its placement; a line without words is refused, and a first word
 * other than "*" raises the unrecognized count.
 */
#include "modelfile/modAdditionalCommands.h"

#include <vector>

#include "common/modFileManagement.h"

namespace korvane::modAdditionalCommands {

bool AddCommand(ModelState& st, const std::string& line, int placement) {
  std::vector<std::string> words;
  if (modFileManagement::TokenizeLine(line, ' ', words) == 0) return false;
  st.model.AdditionalCommands.push_back({line, true, placement});
  if (words[0] != "*") ++st.workspace.UnrecognizedCount;
  return true;
}

}  // namespace korvane::modAdditionalCommands
