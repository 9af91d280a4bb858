# Writes the desktop entry at install time, with the launcher's full path under the prefix given to
# `cmake --install` (DESTDIR not included: the entry names where the launcher will run from).
if(IS_ABSOLUTE "${KANARU_BINDIR}")
  set(launcher "${KANARU_BINDIR}/kanaru")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${KANARU_BINDIR}/kanaru")
endif()
if(IS_ABSOLUTE "${KANARU_APPLICATIONS_DIR}")
  set(entry "$ENV{DESTDIR}${KANARU_APPLICATIONS_DIR}/kanaru.desktop")
else()
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KANARU_APPLICATIONS_DIR}/kanaru.desktop")
endif()

# Exec quoting of the desktop entry format: a path with a reserved character is put in double
# quotes with ", `, $ and \ escaped by a backslash; then every backslash of the value is doubled.
set(KANARU_EXEC "${launcher}")
if(launcher MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" KANARU_EXEC "${KANARU_EXEC}")
  string(REPLACE "\"" "\\\"" KANARU_EXEC "${KANARU_EXEC}")
  string(REPLACE "`" "\\`" KANARU_EXEC "${KANARU_EXEC}")
  string(REPLACE "$" "\\$" KANARU_EXEC "${KANARU_EXEC}")
  set(KANARU_EXEC "\"${KANARU_EXEC}\"")
  string(REPLACE "\\" "\\\\" KANARU_EXEC "${KANARU_EXEC}")
endif()
string(REPLACE "%" "%%" KANARU_EXEC "${KANARU_EXEC}")

message(STATUS "Installing: ${entry}")
configure_file("${KANARU_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# The desktop learns the new case-file type and the entry that opens it from its caches, which the
# system's package triggers would refresh; an install by hand refreshes them itself where the tools
# are there. A staged install (DESTDIR) leaves that to the package.
if("$ENV{DESTDIR}" STREQUAL "")
  if(IS_ABSOLUTE "${KANARU_MIME_DIR}")
    set(mime "${KANARU_MIME_DIR}")
  else()
    set(mime "${CMAKE_INSTALL_PREFIX}/${KANARU_MIME_DIR}")
  endif()
  get_filename_component(applications "${entry}" DIRECTORY)
  find_program(KANARU_UPDATE_MIME update-mime-database)
  find_program(KANARU_UPDATE_DESKTOP update-desktop-database)
  if(KANARU_UPDATE_MIME)
    execute_process(COMMAND "${KANARU_UPDATE_MIME}" "${mime}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(KANARU_UPDATE_DESKTOP)
    execute_process(COMMAND "${KANARU_UPDATE_DESKTOP}" "${applications}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
