# Writes the desktop entry while installing, when the prefix is known: it starts the
# installed program with the sample picture's folder as its working folder.
set(kukka_prefix "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${kukka_prefix}" OR kukka_prefix MATCHES "[\n\r\t]")
    message(FATAL_ERROR "the desktop entry needs an absolute prefix on one line, not '${kukka_prefix}'")
endif()

# Exec is a command line of its own format: a path with reserved characters goes in
# double quotes with ", `, $ and \ escaped. Exec and Path are both strings, where \ is
# written \\; in Exec a % is written %%.
set(kukka_exec "${kukka_prefix}/${KUKKA_BIN_DIR}/kukkaviisari")
if(kukka_exec MATCHES "[^A-Za-z0-9/._+,:@-]")
    string(REPLACE "\\" "\\\\" kukka_exec "${kukka_exec}")
    string(REPLACE "\"" "\\\"" kukka_exec "${kukka_exec}")
    string(REPLACE "`" "\\`" kukka_exec "${kukka_exec}")
    string(REPLACE "$" "\\$" kukka_exec "${kukka_exec}")
    set(kukka_exec "\"${kukka_exec}\"")
endif()
string(REPLACE "\\" "\\\\" KUKKA_DESKTOP_EXEC "${kukka_exec}")
string(REPLACE "%" "%%" KUKKA_DESKTOP_EXEC "${KUKKA_DESKTOP_EXEC}")
string(REPLACE "\\" "\\\\" KUKKA_DESKTOP_PATH "${kukka_prefix}/${KUKKA_SAMPLE_DIR}")

# Staged per destination, so installs to several prefixes at once do not meet.
string(MD5 kukka_stage "$ENV{DESTDIR}|${kukka_prefix}")
configure_file("${KUKKA_DESKTOP_TEMPLATE}" "${KUKKA_STAGING}/${kukka_stage}/${KUKKA_DESKTOP_FILE}" @ONLY)
file(INSTALL "${KUKKA_STAGING}/${kukka_stage}/${KUKKA_DESKTOP_FILE}"
    DESTINATION "${kukka_prefix}/share/applications")
