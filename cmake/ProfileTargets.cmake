# Every library is made of the sources of its folder. Sources under a "ui/"
# folder belong to the <name>_ui library of the subsystem, the rest to
# <name>_core, so that adding a file never touches the build scripts and the
# dependency graph stays visible in each folder's CMakeLists.txt.

# Unity builds: most of a translation unit's compile time goes to parsing the
# Qt, GoogleTest and standard headers, so the sources of a library or a test
# program are compiled a few at a time through one generated file. The
# batches are fixed by each file's place among the folder's sources, so a
# file kept apart (SKIP_UNITY_BUILD_INCLUDE set in its folder's CMakeLists.txt,
# for one whose file-local names another file of the batch shares) does not
# reshuffle the other batches.
option(PROFILE_UNITY_BUILD "Compile the sources of each library and test program in batches" ON)
set(PROFILE_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

function(_profile_unity target)
  if(NOT PROFILE_UNITY_BUILD)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  set(index 0)
  foreach(f IN LISTS srcs)
    get_source_file_property(apart "${f}" SKIP_UNITY_BUILD_INCLUDE)
    if(NOT apart)
      math(EXPR batch "${index} / ${PROFILE_UNITY_BATCH}")
      set_source_files_properties("${f}" PROPERTIES UNITY_GROUP "batch${batch}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC warns of a type with internal linkage used by one with external
  # linkage unless the latter comes from the main file, which a batched
  # source no longer is; the warning says nothing about the code then.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

function(_profile_collect out dir want_ui)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.h")
  set(result "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${dir}" "${f}")
    if(rel MATCHES "(^|/)ui/")
      set(is_ui TRUE)
    else()
      set(is_ui FALSE)
    endif()
    if(want_ui STREQUAL is_ui)
      list(APPEND result "${f}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# profile_library(<target> [UI] [DEPS <targets...>])
#   Without UI: the non-ui sources of the current folder, no Qt Widgets.
#   With UI: the sources under ui/ folders, AUTOMOC on, Qt Widgets linked.
function(profile_library target)
  cmake_parse_arguments(A "UI" "" "DEPS" ${ARGN})
  _profile_collect(srcs "${CMAKE_CURRENT_SOURCE_DIR}" ${A_UI})
  set(cpp "${srcs}")
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${A_DEPS})
    if(A_UI)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      target_link_libraries(${target} PUBLIC Qt6::Widgets)
    endif()
    _profile_unity(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

# profile_test(<name> [SHARDS <n>] DEPS <targets...>)
#   One test program per tests/ folder made of its *.cpp files. Qt tests run
#   on the offscreen platform; QTest (key clicks, mouse clicks) is linked in.
#
#   The program is registered with CTest as <n> shards (1 when not given),
#   <name>/0 .. <name>/<n-1>, each running its share of the tests through
#   GoogleTest's own sharding. A process per test would pay the sanitizers'
#   and Qt's start-up for every test, more than most tests cost; a few
#   shards per program still let ctest -j keep the cores busy. A failing
#   test is named in its shard's output ("[  FAILED  ] Suite.Name", and
#   "[ RUN      ] Suite.Name" before a crash), which ctest
#   --output-on-failure prints.
function(profile_test name)
  cmake_parse_arguments(A "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main test_support Qt6::Test)
  _profile_unity(${name})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # COST: the larger programs' shards start first on a fresh build, when
    # ctest has no times of its own yet.
    set_tests_properties(${name}/${shard} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}"
      COST ${A_SHARDS})
  endforeach()
endfunction()
