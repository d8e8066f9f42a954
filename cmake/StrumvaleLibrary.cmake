# The include root of a library: a directory in the build tree that holds
# one folder named after the source folder, with a link to each header of
# the library and to no other file. A library puts its own root on its
# include path and passes it on to what links it, so "editor/beams.h" is
# found exactly by the libraries that link the library holding beams.h.
function(strumvale_include_root library files out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${library})
  set(wanted)
  foreach(file IN LISTS files)
    if(file MATCHES "\\.h$")
      get_filename_component(name ${file} NAME)
      list(APPEND wanted ${root}/${folder}/${name})
      if(NOT IS_SYMLINK ${root}/${folder}/${name})
        file(MAKE_DIRECTORY ${root}/${folder})
        file(CREATE_LINK ${file} ${root}/${folder}/${name} SYMBOLIC)
      endif()
    endif()
  endforeach()
  # A header moved to another library or removed leaves its link behind.
  file(GLOB present ${root}/${folder}/*)
  foreach(link IN LISTS present)
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The files of the folder being configured, as full paths: every .cpp, .h
# and .qrc in it, but for those named in the list exclude (names in the
# folder).
function(strumvale_folder_files exclude out)
  file(GLOB files CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(excluded IN LISTS exclude)
    list(REMOVE_ITEM files ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One static library from the folder being configured: by default every .cpp,
# .h and .qrc in it; SOURCES names the files instead, EXCLUDE leaves files out
# of the default set. PUBLIC lists what the library's own headers include,
# PRIVATE what only its sources include. Qt reaches a library only through
# these lists, so a library that links Qt6::Core alone of Qt cannot include
# a header of Qt's GUI or widget modules. LOGIC marks a library of logic,
# whose files the layer test holds to QtCore (tests/layers).
function(strumvale_library name)
  cmake_parse_arguments(ARG "LOGIC" "" "SOURCES;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
  else()
    strumvale_folder_files("${ARG_EXCLUDE}" files)
  endif()
  strumvale_include_root(${name} "${files}" root)
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  if(ARG_LOGIC)
    set_property(GLOBAL APPEND PROPERTY STRUMVALE_LOGIC_LIBRARIES ${name})
  endif()
endfunction()

# The two libraries of a folder that holds both logic and windows: LOGIC
# names the logic library (QtCore only), WINDOWS the library of windows and
# painting. Exactly one of LOGIC_FILES and WINDOW_FILES lists the files of
# its library; the other library takes the rest of the folder, but for the
# files in EXCLUDE, which belong to neither. LOGIC_PUBLIC, LOGIC_PRIVATE,
# WINDOWS_PUBLIC and WINDOWS_PRIVATE are the link lists of strumvale_library.
function(strumvale_library_pair)
  cmake_parse_arguments(ARG "" "LOGIC;WINDOWS"
    "LOGIC_FILES;WINDOW_FILES;EXCLUDE;LOGIC_PUBLIC;LOGIC_PRIVATE;WINDOWS_PUBLIC;WINDOWS_PRIVATE"
    ${ARGN})
  if(ARG_LOGIC_FILES AND NOT ARG_WINDOW_FILES)
    set(logic_files SOURCES ${ARG_LOGIC_FILES})
    set(window_files EXCLUDE ${ARG_LOGIC_FILES} ${ARG_EXCLUDE})
  elseif(ARG_WINDOW_FILES AND NOT ARG_LOGIC_FILES)
    set(logic_files EXCLUDE ${ARG_WINDOW_FILES} ${ARG_EXCLUDE})
    set(window_files SOURCES ${ARG_WINDOW_FILES})
  else()
    message(FATAL_ERROR "${ARG_LOGIC}: name the files of one library, LOGIC_FILES or WINDOW_FILES")
  endif()
  strumvale_library(${ARG_LOGIC} LOGIC ${logic_files}
    PUBLIC ${ARG_LOGIC_PUBLIC} PRIVATE ${ARG_LOGIC_PRIVATE})
  strumvale_library(${ARG_WINDOWS} ${window_files}
    PUBLIC ${ARG_WINDOWS_PUBLIC} PRIVATE ${ARG_WINDOWS_PRIVATE})
endfunction()

# One GoogleTest executable per test folder: every *_test.cpp in it.
function(strumvale_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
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
