# cmake -DSOURCE_DIR=... -DWORK_DIR=... [-DCXX_COMPILER=...] -P check_link_graph.cmake
# Compares the "a -> b c" lines of docs/ARCHITECTURE.md with the edges
# between solvek libraries that `cmake --graphviz` gives for the product.

function(edges_of_document document out)
  file(STRINGS ${document} lines REGEX "^solvek[a-z0-9_]* +-> ")
  set(edges)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +-> +" ";" parts "${line}")
    list(GET parts 0 from)
    list(GET parts 1 targets)
    string(REGEX REPLACE " +" ";" targets "${targets}")
    foreach(to IN LISTS targets)
      list(APPEND edges "${from} -> ${to}")
    endforeach()
  endforeach()
  list(SORT edges)
  set(${out} "${edges}" PARENT_SCOPE)
endfunction()

function(edges_of_graph graph out)
  # Each edge line ends in a comment naming both ends: // solvek_model -> solvek_core
  file(STRINGS ${graph} lines REGEX "// solvek[a-z0-9_]* -> solvek[a-z0-9_]*$")
  set(edges)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*// " "" edge "${line}")
    list(APPEND edges "${edge}")
  endforeach()
  list(REMOVE_DUPLICATES edges)
  list(SORT edges)
  set(${out} "${edges}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(compiler)
if(CXX_COMPILER)
  set(compiler -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} ${compiler} -DSOLVEK_TESTS=OFF
          -DSOLVEK_BENCHMARKS=OFF -DSOLVEK_FUZZERS=OFF --graphviz=${WORK_DIR}/links.dot
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the product does not configure:\n${errors}")
endif()

edges_of_document(${SOURCE_DIR}/docs/ARCHITECTURE.md documented)
edges_of_graph(${WORK_DIR}/links.dot built)
file(REMOVE_RECURSE ${WORK_DIR})

set(missing ${built})
list(REMOVE_ITEM missing ${documented})
set(stale ${documented})
list(REMOVE_ITEM stale ${built})
if(missing OR stale OR NOT built)
  list(JOIN missing "\n  " missing)
  list(JOIN stale "\n  " stale)
  message(FATAL_ERROR "docs/ARCHITECTURE.md and the build's links differ.\n"
                      "Built but not documented:\n  ${missing}\n"
                      "Documented but not built:\n  ${stale}")
endif()
list(LENGTH built count)
message(STATUS "${count} links, as documented")
