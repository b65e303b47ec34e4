// A text as a JSON string, for the tools that write the catalogues' texts as JSON.
#pragma once

#include <string>
#include <string_view>

namespace kukka {

// Where the JSON stands, which decides what is escaped beyond what JSON itself needs.
enum class JsonPlace {
    File,           // a file or a stream of its own
    ScriptElement,  // inside an HTML <script>: < > & escaped too, so no "</script" or "<!--" ends it
};

// The UTF-8 text in quotes: quote, backslash and control characters escaped, the rest as it is.
std::string jsonString(std::string_view utf8, JsonPlace place = JsonPlace::File);

}  // namespace kukka
