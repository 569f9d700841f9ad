#pragma once
// Lookup and editing of key values in the text of a profile (INI) file, with no file access.
//
// The text rules:
// - Lines end with "\n" or "\r\n"; the last line may lack a line break. A UTF-8 byte-order
//   mark at the start is skipped.
// - A line whose first non-blank character is ";" is a comment; blank lines are ignored.
// - "[name]" starts a section (blanks inside the brackets and text after "]" ignored); lines
//   before the first section belong to none.
// - "name=value" is a key line; blanks around the name and the value are ignored.
// - Section and key names match without regard to ASCII letter case.
// - Only the first section of a name counts, and in it the first line of a key: later
//   duplicates are neither read nor written.

#include <optional>
#include <string>
#include <string_view>

namespace kopino {

// The value text of key in section, blanks around it removed; nullopt when either is missing.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// text with key in section set to value. An existing key line keeps everything up to the
// start of its value (its own spelling of the name included) and gets the new value; a missing
// key is added after the last non-blank, non-comment line of its section; a missing section is
// added with the key at the end. Every other byte stays as it was. Added lines end as the
// text's first line does, "\r\n" when it has no line break yet.
// section and key must not hold "=", "]", ";" or line breaks, nor start or end with a blank.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

}  // namespace kopino
