# cmake -DSOURCE_DIR=<src> -DGUI_INCLUDE_DIRS=<dir|dir|...> -P CheckLayers.cmake
# Every folder of src/ is one layer. A file includes headers of its own folder
# and of lower layers only, never of its layer's peers or of a higher one; the
# window-free layers include no Qt Gui or Widgets header; and no two modules
# (a header with its .cpp) include each other. HACKING.md explains the order.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" GUI_INCLUDE_DIRS "${GUI_INCLUDE_DIRS}")

# Folder and rank, bottom up; folders of one rank are peers.
set(layers
  core:0
  objectstream:1 docx:1
  storage:2 drill:2 exchange:2
  print:3 shell:3
  tabs:4
  commands:5
  app:6 cli:6)
set(windowFreeBelow 3)

foreach(entry IN LISTS layers)
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
set(edges "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder ${file})
  if(NOT DEFINED rank_${folder})
    list(APPEND faults "${file}: folder ${folder}/ has no place among the layers")
    continue()
  endif()
  set(rank ${rank_${folder}})
  get_filename_component(module ${file} NAME_WE)
  set(module "${folder}/${module}")
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      string(REGEX MATCH "^[^/]+" target ${header})
      if(NOT DEFINED rank_${target})
        list(APPEND faults "${file}: ${header} is in no layer")
      elseif(NOT target STREQUAL folder AND NOT rank_${target} LESS rank)
        list(APPEND faults "${file}: ${header} is not below ${folder}/")
      endif()
      get_filename_component(other ${header} NAME_WE)
      get_filename_component(otherDir ${header} DIRECTORY)
      set(other "${otherDir}/${other}")
      if(NOT other STREQUAL module)
        list(APPEND edges "${module}>${other}")
      endif()
    elseif(rank LESS windowFreeBelow AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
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

list(REMOVE_DUPLICATES edges)
foreach(edge IN LISTS edges)
  string(REPLACE ">" ";" pair ${edge})
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(from STRLESS to AND "${to}>${from}" IN_LIST edges)
    list(APPEND faults "${from} and ${to} include each other")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include only their own layer and the layers below")
