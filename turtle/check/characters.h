#pragma once
// A word's bytes as the characters a learner typed, where they are valid
// UTF-8: words that hold letters outside ASCII ("ž"), and characters that
// only look like ASCII ones (the fullwidth digits of "１００", a no-break
// space, a Cyrillic "р"), which the run takes as any other bytes of a word.

#include <optional>
#include <string>
#include <string_view>

namespace zelva::turtle {

// The finding about the characters outside ASCII among the first bytes of
// a word (`cut`: more bytes follow), or none where they hold no valid UTF-8
// character outside ASCII, or where the word is a command (`command`) and
// its characters only make up the rest of its name.
std::optional<std::string> characters_finding(std::string_view shown, bool cut, bool command);

}  // namespace zelva::turtle
