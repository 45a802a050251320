#pragma once
// Text from command files and file names, made fit to show: on a terminal
// line, in a web page, in JSON and in CSV.

#include <string>
#include <string_view>

namespace zelva::grade {

// The bytes as UTF-8 text on one line: every byte that is not part of a
// well-formed UTF-8 character becomes U+FFFD, and every run of control
// bytes (below 0x20, and 0x7F: line ends, tabs, NUL, Ctrl-Z) one blank;
// blanks at either end are dropped.
std::string one_line(std::string_view bytes);

// For text that one_line() made: &, <, >, " and ' as HTML's references.
std::string html_escaped(std::string_view text);
// A JSON string, its quotes included; control characters as \u escapes.
std::string json_string(std::string_view text);
// A CSV field (RFC 4180): quoted, with its quotes doubled, when it holds a
// comma, a quote or a line end.
std::string csv_field(std::string_view text);

}  // namespace zelva::grade
