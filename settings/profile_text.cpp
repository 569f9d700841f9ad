#include "settings/profile_text.h"

#include <cstddef>

#include "settings/profile_blanks.h"

namespace kopino {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

enum class LineKind { kIgnored, kSection, kKey, kOther };

// One line of the text, as offsets into it.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;  // before the line break
  std::size_t end = 0;         // after the line break
  LineKind kind = LineKind::kIgnored;
  std::string_view name;       // section or key name
  std::size_t valueBegin = 0;  // key lines: first non-blank byte after "="
};

Line ReadLine(std::string_view text, std::size_t begin) {
  Line line;
  line.begin = begin;
  const std::size_t newline = text.find('\n', begin);
  if (newline == std::string_view::npos) {
    // A text cut off between "\r" and "\n" still ends its last line there.
    line.end = text.size();
    line.contentEnd = (line.end > begin && text.back() == '\r') ? line.end - 1 : line.end;
  } else {
    line.end = newline + 1;
    line.contentEnd = (newline > begin && text[newline - 1] == '\r') ? newline - 1 : newline;
  }

  const std::string_view content = text.substr(begin, line.contentEnd - begin);
  std::size_t first = 0;
  while (first < content.size() && IsProfileBlank(content[first])) ++first;
  if (first == content.size() || content[first] == ';') return line;  // blank or comment

  if (content[first] == '[') {
    const std::size_t close = content.find(']', first + 1);
    if (close != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = TrimProfileBlanks(content.substr(first + 1, close - first - 1));
      return line;
    }
  }
  const std::size_t equals = content.find('=', first);
  line.kind = LineKind::kOther;
  if (equals == std::string_view::npos) return line;
  line.name = TrimProfileBlanks(content.substr(first, equals - first));
  if (line.name.empty()) return line;
  line.kind = LineKind::kKey;
  std::size_t value = equals + 1;
  while (value < content.size() && IsProfileBlank(content[value])) ++value;
  line.valueBegin = begin + value;
  return line;
}

// Where a key is, or where it would go.
struct KeyPlace {
  bool sectionFound = false;
  bool keyFound = false;
  Line keyLine;              // when keyFound
  std::size_t insertAt = 0;  // when only the section was found: after its last content line
};

std::size_t BodyStart(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

KeyPlace FindKeyPlace(std::string_view text, std::string_view section, std::string_view key) {
  KeyPlace place;
  for (std::size_t pos = BodyStart(text); pos < text.size();) {
    const Line line = ReadLine(text, pos);
    pos = line.end;
    if (line.kind == LineKind::kSection) {
      if (place.sectionFound) break;  // the section ended without the key
      place.sectionFound = EqualsIgnoringCase(line.name, section);
    } else if (!place.sectionFound) {
      continue;
    } else if (line.kind == LineKind::kKey && EqualsIgnoringCase(line.name, key)) {
      place.keyFound = true;
      place.keyLine = line;
      return place;
    }
    if (place.sectionFound && line.kind != LineKind::kIgnored) place.insertAt = line.end;
  }
  return place;
}

// What completes the line that ends at end of text: nothing after "\n", "\n" after a lone
// "\r", a whole line break otherwise.
std::string_view BreakToComplete(std::string_view head, std::string_view lineBreak) {
  if (head.ends_with('\n')) return "";
  if (head.ends_with('\r')) return "\n";
  return lineBreak;
}

std::string_view LineBreakOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos && (newline == 0 || text[newline - 1] != '\r')) {
    return "\n";
  }
  return "\r\n";
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  const KeyPlace place = FindKeyPlace(text, section, key);
  if (!place.keyFound) return std::nullopt;
  const Line& line = place.keyLine;
  return TrimProfileBlanks(text.substr(line.valueBegin, line.contentEnd - line.valueBegin));
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  const KeyPlace place = FindKeyPlace(text, section, key);
  const std::string_view lineBreak = LineBreakOf(text);
  std::string result;
  result.reserve(text.size() + section.size() + key.size() + value.size() + 8);

  if (place.keyFound) {
    const Line& line = place.keyLine;
    result.append(text.substr(0, line.valueBegin));
    result.append(value);
    result.append(text.substr(line.contentEnd));
    return result;
  }

  if (place.sectionFound) {
    result.append(text.substr(0, place.insertAt));
    result.append(BreakToComplete(result, lineBreak));
  } else {
    result.append(text);
    // A text that is only a byte-order mark needs no line break before the new section.
    if (text.size() > BodyStart(text)) result.append(BreakToComplete(result, lineBreak));
    result.append("[").append(section).append("]").append(lineBreak);
  }
  result.append(key).append("=").append(value).append(lineBreak);
  if (place.sectionFound) result.append(text.substr(place.insertAt));
  return result;
}

}  // namespace kopino
