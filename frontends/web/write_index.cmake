# Writes SITE/index.html from TEMPLATE with the page's texts of every language (TEXTS,
# the JSON page_texts_json writes); the first language's description and title stand
# in the page as it is, for readers of the page that run no script.
#   cmake -DSITE=<folder> -DTEMPLATE=<index.html> -DTEXTS=<page_texts.json> -P write_index.cmake
file(READ "${TEXTS}" texts)
string(STRIP "${texts}" texts)
# The first language as written (CMake's JSON reader sorts the members).
string(REGEX MATCH "^{\"([a-z]+)\"" first "${texts}")
set(first "${CMAKE_MATCH_1}")
string(JSON description GET "${texts}" "${first}" description)
string(JSON title GET "${texts}" "${first}" title)
foreach(name description title)
    # As HTML text: the JSON already keeps <, > and & out of the script.
    string(REPLACE "&" "&amp;" ${name} "${${name}}")
    string(REPLACE "<" "&lt;" ${name} "${${name}}")
    string(REPLACE "\"" "&quot;" ${name} "${${name}}")
endforeach()
file(READ "${TEMPLATE}" page)
string(REPLACE "@KUKKA_PAGE_TEXTS@" "${texts}" page "${page}")
string(REPLACE "@KUKKA_LANGUAGE@" "${first}" page "${page}")
string(REPLACE "@KUKKA_DESCRIPTION@" "${description}" page "${page}")
string(REPLACE "@KUKKA_TITLE@" "${title}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")
