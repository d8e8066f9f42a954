# The include root of a source folder: a directory in the build tree that
# holds only a link named after the folder. A library puts its folder's root
# on its include path, so "editor/beams.h" is found exactly by the libraries
# that link an editor library, and by no other.
function(strumvale_include_root folder out)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# One static library from the folder being configured: by default every .cpp
# and .h in it; SOURCES names the files instead, EXCLUDE leaves files out of
# the default set. PUBLIC lists what the library's own headers include,
# PRIVATE what only its sources include. Qt reaches a library only through
# these lists, so a library that links Qt6::Core alone of Qt cannot include
# a header of Qt's GUI or widget modules.
function(strumvale_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
  else()
    file(GLOB files CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      list(REMOVE_ITEM files ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  strumvale_include_root(${folder} root)
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# One GoogleTest executable per test folder: every *_test.cpp in it.
function(strumvale_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock strumvale_testmain)
  target_compile_definitions(${name} PRIVATE
    STRUMVALE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
