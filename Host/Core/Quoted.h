#pragma once
// Outside text (a command-line value, a word of a file) shown in a message: quoted, with its
// control bytes escaped and its length cut, so a bad value cannot garble or flood the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

/// `text` in double quotes; quotes, backslashes and bytes outside printable ASCII as escapes
/// (\", \\, \xNN), and cut after `limit` bytes with "...".
std::string Quoted(std::string_view text, size_t limit = 80);

/// `text` with each control byte (below 0x20, and 0x7f) as \xNN and the rest as it stands: what a
/// message or a log line shows of whatever it carries that no one quoted.
std::string Printable(std::string_view text);

/// A path for a message: as it stands when all of it is printable ASCII, otherwise Quoted in
/// full, so a path of control bytes neither garbles the terminal nor reads as another path.
std::string ShownPath(std::string_view path);

/// A number for a message, in the fewest digits that read back to it ("0.02", "1e-30", "nan").
std::string ShownNumber(double value);
/// The same for a float, whose fewest digits are its own ("0.02", not 0.0199999996).
std::string ShownNumber(float value);

}  // namespace host
