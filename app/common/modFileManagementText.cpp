// Fixed-width text and the line tokenizers.
#include <algorithm>
#include <string>

#include "common/modFileManagement.h"

namespace korvane::modFileManagement {

std::string FileExtension(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name.size() > 3 ? name.substr(name.size() - 3) : name);
}

std::string PadString(std::string_view text, int width, bool leftAlign) {
  std::string result(text);
  if (static_cast<int>(result.size()) >= width) return result;
  const std::string blanks(static_cast<std::size_t>(width) - result.size(), ' ');
  return leftAlign ? result + blanks : blanks + result;
}

std::string FitText(std::string_view text, int width) {
  if (width <= 0) return "";
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<std::size_t>(width)));
  return PadString(text, width, true);
}

namespace {

// Hands take() each word of the line cut at the delimiter, after blanks (and a CR or LF) at both
// ends are removed; empty words only with keepEmpty. Gives the number of words.
template <class Take>
std::size_t CutLine(std::string_view line, char delimiter, bool keepEmpty, Take take) {
  const auto isEnd = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  const char* from = line.data();
  const char* end = from + line.size();
  while (from < end && isEnd(*from)) ++from;
  while (end > from && isEnd(end[-1])) --end;
  std::size_t count = 0;
  if (from == end) return 0;
  // A plain scan: the lines are short, and a search call for each word would cost more.
  for (;;) {
    const char* stop = from;
    while (stop < end && *stop != delimiter) ++stop;
    if (stop > from || keepEmpty) {
      take(std::string_view(from, static_cast<std::size_t>(stop - from)));
      ++count;
    }
    if (stop == end) return count;
    from = stop + 1;
  }
}

}  // namespace

int TokenizeLine(std::string_view line, char delimiter, std::vector<std::string>& words,
                 bool keepEmpty) {
  // The words go into the strings that the array already holds, which keep their buffers from
  // one line to the next.
  std::size_t count = 0;
  CutLine(line, delimiter, keepEmpty, [&](std::string_view word) {
    if (count < words.size()) {
      words[count].assign(word);
    } else {
      words.emplace_back(word);
    }
    ++count;
  });
  words.resize(count + 2);
  words[count].clear();
  words[count + 1].clear();
  return static_cast<int>(count);
}

int TokenizeLine(std::string_view line, char delimiter, std::vector<std::string_view>& words,
                 bool keepEmpty) {
  words.clear();
  CutLine(line, delimiter, keepEmpty, [&](std::string_view word) { words.push_back(word); });
  const int count = static_cast<int>(words.size());
  words.emplace_back();
  words.emplace_back();
  return count;
}

std::string StripQuotes(std::string_view word, char quote, std::string_view joiner, int& quoteCount) {
  std::vector<std::string> parts;
  const int count = TokenizeLine(word, quote, parts, false);
  if (count >= 2) {
    std::string joined = parts[0];
    for (int i = 1; i < count; ++i) joined += std::string(joiner) + parts[static_cast<std::size_t>(i)];
    quoteCount = count - 1;
    return joined;
  }
  const bool begins = !word.empty() && word.front() == quote;
  if (word.size() >= 2 && begins && word.back() == quote) {
    quoteCount = 2;
    return std::string(word.substr(1, word.size() - 2));
  }
  if (begins) {
    quoteCount = 1;
    return std::string(word.substr(1));
  }
  if (!word.empty() && word.find(quote) == word.size() - 1) {
    quoteCount = 1;
    return std::string(word.substr(0, word.size() - 1));
  }
  quoteCount = 0;
  return std::string(word);
}

int TokenizeQuotedLine(std::string_view line, char delimiter, std::vector<std::string>& fields,
                       char quote, bool keepEmpty) {
  const auto isEnd = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  while (!line.empty() && isEnd(line.front())) line.remove_prefix(1);
  while (!line.empty() && isEnd(line.back())) line.remove_suffix(1);
  if (line.empty()) return 0;
  std::vector<std::string> result;
  std::size_t at = 0;
  while (true) {
    std::string field;
    bool quoted = false;
    if (at < line.size() && line[at] == quote) {
      // A quoted field runs to its closing quote, delimiters included; a doubled quote inside
      // stands for one. A quote never closed keeps the rest of the line as its field.
      quoted = true;
      ++at;
      while (at < line.size()) {
        if (line[at] == quote) {
          if (at + 1 < line.size() && line[at + 1] == quote) {
            field += quote;
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += line[at++];
      }
    }
    // The rest up to the delimiter belongs to the field as it stands.
    const std::size_t stop = std::min(line.find(delimiter, at), line.size());
    field.append(line.substr(at, stop - at));
    if (quoted || !field.empty() || keepEmpty) result.push_back(std::move(field));
    if (stop >= line.size()) break;
    at = stop + 1;
  }
  if (result.empty()) return 0;
  const int count = static_cast<int>(result.size());
  result.emplace_back();
  fields = std::move(result);
  return count;
}

}  // namespace korvane::modFileManagement
