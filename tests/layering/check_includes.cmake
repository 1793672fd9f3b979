# Reads every #include of the layer folders and fails on one that runs against
# the layers' order, naming the file and the line:
#
#   programs  ->  sheet, steps  ->  rules
#       \                \------->  winkit  ->  platform  <-  platform/terminal, platform/web
#        \------>  forms  ->  rules
#
# rules, winkit and platform know nothing above them; sheet and steps do not
# use each other; forms (the PDF page as data) knows only the rules; only the hosts name ncurses or the browser.
#
#   cmake -DROOT=<tree> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT must name the source tree")
endif()

# A layer and the folders of ours it may include (besides its own).
set(allowed_rules "")
set(allowed_platform "")
set(allowed_platform/terminal "platform")
set(allowed_platform/web "platform")
set(allowed_winkit "platform")
set(allowed_steps "rules;winkit;platform")
set(allowed_sheet "rules;winkit;platform")
set(allowed_forms "rules")
set(layers rules platform platform/terminal platform/web winkit steps sheet forms)
set(ours programs sheet steps forms rules winkit platform platform/terminal platform/web)

# The folder of ours an included path names: the longest one it starts with.
function(layer_of path out)
  set(found "")
  foreach(dir IN LISTS ours)
    string(LENGTH "${dir}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    string(LENGTH "${found}" found_n)
    if(head STREQUAL "${dir}/" AND n GREATER found_n)
      set(found ${dir})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown ${ROOT} ${file})
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        layer_of("${CMAKE_MATCH_1}" target)
        if(target STREQUAL "")
          list(APPEND faults "${shown}:${number}: includes \"${CMAKE_MATCH_1}\", which is in no layer")
        elseif(NOT target STREQUAL layer AND NOT target IN_LIST allowed_${layer})
          list(APPEND faults "${shown}:${number}: ${layer}/ may not include ${target}/ (\"${CMAKE_MATCH_1}\")")
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<((n?curses|emscripten)[^>]*)>")
        set(host platform/web)
        if(CMAKE_MATCH_2 MATCHES "curses")
          set(host platform/terminal)
        endif()
        if(NOT layer STREQUAL host)
          list(APPEND faults "${shown}:${number}: only ${host}/ may include <${CMAKE_MATCH_1}>")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers' order:\n${text}")
endif()
message(STATUS "Every include follows the layers' order")
