# Include rules between the folders of src/. Nothing in the build stops a
# file from reaching into a layer above it, so this runs as a test.
# Usage: cmake -DSRC=<src dir> -P layering.cmake
if(NOT SRC)
  message(FATAL_ERROR "SRC is not set")
endif()

set(failures "")

# Every file matching `pattern` (relative to SRC) may include only program
# headers whose path matches `allowed`.
function(allow_includes pattern allowed)
  file(GLOB files "${SRC}/${pattern}")
  if(NOT files)
    list(APPEND failures "no file matches ${pattern}")
  endif()
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "${allowed}")
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        list(APPEND failures "${rel} includes ${header}")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The plain types of core/ that every layer uses include nothing else.
allow_includes("core/text.*" "^core/text\\.h$")
allow_includes("core/line_list.*" "^core/(text|line_list)\\.h$")
# Settings and list files sit below the display, the connection and the
# protocol.
allow_includes("config/*" "^(config|platform)/|^core/(text|line_list)\\.h$")

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
