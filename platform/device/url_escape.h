#pragma once
// Escaping text for links: as one URL component, in the form style (space as
// "+"), and the checks a mail recipient passes before it goes into a link.
#include <string>
#include <string_view>

namespace platform::device {

// Every byte but the unreserved characters (letters, digits, "-", ".", "_",
// "~") percent-escaped, so the text stays one component whatever it holds.
std::string escapeComponent(std::string_view text);
// As escapeComponent, but a space becomes "+" (the query form of a web page).
std::string escapeForm(std::string_view text);
// The text without control characters (bytes below 0x20 and 0x7f).
std::string withoutControlCharacters(std::string_view text);
// Decodes percent escapes (and "+" as a space when plusIsSpace); nothing
// changes where an escape is broken.
std::string unescape(std::string_view text, bool plusIsSpace);
// A recipient that may go into a mailto link: one "@" with text on both
// sides, no "?", "&", "#", "%", ",", space or control character.
bool isMailRecipient(std::string_view address);

}  // namespace platform::device
