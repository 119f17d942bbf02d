# qvt_add_test(NAME SOURCES ... LIBS ... [QT])
# A GoogleTest executable registered with CTest. With QT it runs under a QApplication on
# Qt's offscreen platform (tests/support/qt_test_main.cpp); without it, gtest's own main.
include(GoogleTest)
find_package(GTest REQUIRED)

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
