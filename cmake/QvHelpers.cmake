# qv_library(NAME DIR [LINKS ...]): a static library of every source in DIR (not recursing), so
# that adding a file needs no edit here. Headers are found by their folder.
# Pass SHARED for the stand-ins of the closed libraries: the main program and the loadable
# provincial modules must share one copy of them (one meta-object per class, one form table).
function(qv_library name dir)
  cmake_parse_arguments(QL "SHARED" "" "LINKS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  file(GLOB _cpps CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _cpps)
    # Nothing built here yet: the folder only carries its include path and links.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${dir})
    if(QL_LINKS)
      target_link_libraries(${name} INTERFACE ${QL_LINKS})
    endif()
    return()
  endif()
  if(QL_SHARED)
    add_library(${name} SHARED ${_srcs})
  else()
    add_library(${name} STATIC ${_srcs})
  endif()
  target_include_directories(${name} PUBLIC ${dir})
  if(QL_LINKS)
    target_link_libraries(${name} PUBLIC ${QL_LINKS})
  endif()
endfunction()

# qv_test(NAME SOURCES... LINKS ...): one QTest program, run headless by CTest in its own HOME.
function(qv_test name)
  cmake_parse_arguments(QT "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${QT_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${QT_LINKS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_TEST_BIN=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 600)
endfunction()

# Adds every sub-folder of the current one that holds a CMakeLists.txt, so that each area's tests,
# benchmarks or fuzz targets are added without editing a shared file.
function(qv_add_subfolders)
  file(GLOB _subs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _subs)
  foreach(_d ${_subs})
    if(IS_DIRECTORY ${_d} AND EXISTS ${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endfunction()
