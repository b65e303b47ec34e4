// The character set of the user's locale, which decides the bytes a terminal is sent.
#pragma once

#include "frontends/terminal/terminal_charset.hpp"

namespace kukka::term {

// From LC_ALL, LC_CTYPE or LANG; the program's own locale is left as it was.
Charset localeCharset();

}  // namespace kukka::term
