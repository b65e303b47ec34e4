// Asks the C library for the locale's codeset without keeping its locale switched on.
#include "frontends/terminal/locale_charset.hpp"

#include <langinfo.h>

#include <clocale>
#include <string>

namespace kukka::term {

// The program's own locale is put back, so nothing else in it starts to classify bytes the Latin-1 way.
Charset localeCharset() {
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    if (std::setlocale(LC_CTYPE, "") == nullptr) return Charset::Ascii;
    const Charset charset = charsetFromCodeset(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return charset;
}

}  // namespace kukka::term
