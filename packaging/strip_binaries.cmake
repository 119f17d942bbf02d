# Run by CPack between staging the files and packing them: strips the binaries as Debian's own
# tools do, which also drops the compilers' notes (.comment, .note) that a plain strip keeps.
file(GLOB binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT binaries)
  message(FATAL_ERROR "no binaries to strip in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(binary ${binaries})
  execute_process(COMMAND ${CPACK_QVT_STRIP} --remove-section=.comment --remove-section=.note ${binary}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${binary}")
  endif()
endforeach()
