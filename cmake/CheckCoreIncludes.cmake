# cmake -DSOURCE_DIR=<src> -DGUI_INCLUDE_DIRS=<dir|dir|...> -P CheckCoreIncludes.cmake
# Fails when a file of the core library includes a header of the window side:
# a project header outside the core places, or a Qt Gui or Widgets header.
# The core places are core/, objectstream/, docx/ and any <feature>/core/.
string(REPLACE "|" ";" GUI_INCLUDE_DIRS "${GUI_INCLUDE_DIRS}")
set(core_place "^(core|objectstream|docx|exchange|[A-Za-z_]+/core)/")

file(GLOB_RECURSE core_files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER core_files INCLUDE REGEX "${core_place}")

set(faults "")
foreach(file IN LISTS core_files)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "${core_place}")
        list(APPEND faults "${file}: ${header} is not a core header")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "^Qt(Gui|Widgets)/")
        list(APPEND faults "${file}: <${header}> is a window-side Qt header")
      endif()
      foreach(dir IN LISTS GUI_INCLUDE_DIRS)
        if(dir MATCHES "/Qt(Gui|Widgets)$" AND EXISTS ${dir}/${header})
          list(APPEND faults "${file}: <${header}> is a window-side Qt header")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH core_files count)
message(STATUS "${count} core files include no window-side header")
