# QVT_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, for the
# second run of the whole suite (scripts/test.sh builds it in build-sanitize). Undefined
# behaviour is not recoverable here: the first report ends the test with a failure. Qt itself is
# not instrumented; leaks that belong to Qt and the libraries below it are suppressed by name
# (tests/sanitize/lsan.supp), never leaks of our own code.
option(QVT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(QVT_SANITIZE)
  # float-cast-overflow is undefined behaviour that GCC's "undefined" group leaves out (clang's
  # includes it): a double too large for the int it is converted to, such as a pixel position.
  set(QVT_SANITIZER_CHECKS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${QVT_SANITIZER_CHECKS}
                      -fno-sanitize-recover=undefined,float-cast-overflow
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QVT_SANITIZER_CHECKS})
endif()

# qvt_add_sanitizer_defaults(): compiles the sanitizers' default options into every executable
# made so far, so the tests, CTest's test discovery and a program started by hand all run with
# the same options and suppressions, whatever the environment says.
function(qvt_add_sanitizer_defaults)
  if(NOT QVT_SANITIZE)
    return()
  endif()
  set(QVT_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/sanitize/lsan.supp)
  set(defaults ${PROJECT_BINARY_DIR}/sanitizer_defaults.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/tests/sanitize/sanitizer_defaults.cpp.in ${defaults} @ONLY)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(kind ${target} TYPE)
      if(kind STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${defaults})
      endif()
    endforeach()
  endwhile()
endfunction()
