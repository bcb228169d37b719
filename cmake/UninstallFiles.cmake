# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes the files listed in MANIFEST, then the folders Lumora alone had filled.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (run make install first).")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
# Lumora's own documentation folder once empty; shared folders (bin, icons) stay.
foreach(file IN LISTS files)
  if(file MATCHES "^(.*/doc/lumora)/")
    file(GLOB left "${CMAKE_MATCH_1}/*")
    if(NOT left)
      file(REMOVE_RECURSE "${CMAKE_MATCH_1}")
    endif()
    break()
  endif()
endforeach()
