# Checks which folder's files may include which (run as a test: cmake -DSOURCE=<dir> -P).
#
#   platform/   the ground: includes only platform/
#   services/   shared by every subsystem: includes platform/ and services/
#   subsystems  patients/ charges/ results/ assessment/ ward/ receivables/: include
#               platform/, services/ and each other, never shell/
#   shell/      the top: includes anything
# No program folder includes hospitaldb/: the program calls procedures by name.
if(NOT SOURCE)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE=<source folder>")
endif()

set(_subsystems patients charges results assessment ward receivables)
set(_allowed_platform platform)
set(_allowed_services platform services)
foreach(s ${_subsystems})
  set(_allowed_${s} platform services ${_subsystems})
endforeach()
set(_allowed_shell platform services shell ${_subsystems})
set(_project_folders platform services shell hospitaldb tests bench ${_subsystems})

set(_faults "")
foreach(layer platform services shell ${_subsystems})
  file(GLOB_RECURSE _files ${SOURCE}/${layer}/*.cpp ${SOURCE}/${layer}/*.h)
  foreach(f ${_files})
    file(STRINGS ${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" _folder "${line}")
      if(_folder STREQUAL line)
        continue()  # a file beside it, without a folder
      endif()
      list(FIND _project_folders ${_folder} _is_project)
      list(FIND _allowed_${layer} ${_folder} _is_allowed)
      if(_is_project GREATER -1 AND _is_allowed EQUAL -1)
        file(RELATIVE_PATH _rel ${SOURCE} ${f})
        string(STRIP "${line}" line)
        list(APPEND _faults "${_rel}: ${line} (${layer}/ may not include ${_folder}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${_text}")
endif()
message(STATUS "Every include keeps to its layer.")
