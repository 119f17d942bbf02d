# qvt_add_test(NAME SOURCES ... LIBS ... [QT])
# A GoogleTest executable registered with CTest. With QT it runs under a QApplication on
# Qt's offscreen platform (tests/support/qt_test_main.cpp); without it, gtest's own main.
# GoogleTest is looked for only when the tests are built (QVT_BUILD_TESTS).
if(QVT_BUILD_TESTS)
  include(GoogleTest)
  find_package(GTest REQUIRED)
endif()

# The tests' private runtime folder (cmake/test_environment.cmake.in), set before discovery.
configure_file(${CMAKE_CURRENT_LIST_DIR}/test_environment.cmake.in ${PROJECT_BINARY_DIR}/test_environment.cmake @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_BINARY_DIR}/test_environment.cmake)

function(qvt_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE qvt_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# qvt_add_layer(NAME DEPS ...): a static library of every .cpp in the current folder (an interface
# library while the folder has none yet), with the project root on the include path.
function(qvt_add_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qvt_add_test_folder(NAME [QT] LIBS ...): one test executable of every *_test.cpp in the folder.
function(qvt_add_test_folder name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_QT)
    qvt_add_test(${name} QT SOURCES ${sources} LIBS ${ARG_LIBS})
  else()
    qvt_add_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
  endif()
endfunction()
