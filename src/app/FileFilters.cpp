/*
 * Converts a '|'-separated chooser text into Qt name filters: the text is split into description
 * and pattern pairs, each pattern list is respelled for Qt, and each pair becomes one "Description
 * (patterns)" entry.
 */
#include "app/FileFilters.h"

namespace vantorix {

namespace {

// Empty pieces are kept, so "a||" splits into "a", "" and ""; chooserNameFilters relies on them to
// find the closing empty description.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string trimmed(const std::string& text) {
  // Only spaces are trimmed; a text of nothing but spaces gives an empty string.
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string qtPatterns(const std::string& patterns) {
  std::string result;
  for (const std::string& part : split(patterns, ';')) {
    std::string pattern = trimmed(part);
    // Empty pieces are dropped, and a list with no patterns left falls back to "*".
    if (pattern.empty()) continue;
    if (pattern == "*.*") pattern = "*";
    if (!result.empty()) result += ' ';
    result += pattern;
  }
  return result.empty() ? "*" : result;
}

// "Description (patterns)" for the chooser; a description that already names the same
// patterns in a closing parenthesis gets them in Qt's spelling instead of a second time.
std::string nameFilter(const std::string& description, const std::string& patterns) {
  std::string body = description;
  size_t open = description.rfind('(');
  if (!description.empty() && description.back() == ')' && open != std::string::npos) {
    // The text between the last '(' and the closing ')': for "All Files (*.*)" with patterns "*"
    // it is "*.*", which respells to "*", so the result is "All Files (*)".
    std::string named = description.substr(open + 1, description.size() - open - 2);
    if (qtPatterns(named) == patterns) body = trimmed(description.substr(0, open));
  }
  return body + " (" + patterns + ")";
}

}  // namespace

std::vector<std::string> chooserNameFilters(const std::string& filter) {
  std::vector<std::string> parts = split(filter, '|');
  std::vector<std::string> filters;
  // Steps over pairs; an unpaired last piece is ignored.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // the closing "||"
    filters.push_back(nameFilter(parts[i], qtPatterns(parts[i + 1])));
  }
  if (filters.empty()) filters.push_back("All Files (*)");
  return filters;
}

}  // namespace vantorix
