// The names of the members of a control array: the stem followed by the index ("txtInfo0").
#pragma once

#include <string>

namespace korvane::controlnames {

inline std::string Indexed(const std::string& stem, int index) { return stem + std::to_string(index); }

// The index of a member of the stem's array; -1 for a name that is not one.
inline int IndexOf(const std::string& name, const std::string& stem) {
  if (name.size() <= stem.size() || name.size() > stem.size() + 4 || name.compare(0, stem.size(), stem) != 0)
    return -1;
  int value = 0;
  for (std::size_t i = stem.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    value = value * 10 + (name[i] - '0');
  }
  return value;
}

}  // namespace korvane::controlnames
