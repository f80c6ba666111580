# `cmake --install build/windows --prefix build/release` lays out what a user
# downloads: the executable, a sample INI file and a short Korean README,
# both in the ANSI code page of Korean Windows (949) with CR LF line ends.
if(NOT WIN32)
  return()
endif()

target_include_directories(TolvekNoAD PRIVATE ${CMAKE_SOURCE_DIR}/resources)

install(TARGETS TolvekNoAD RUNTIME DESTINATION .)
foreach(name TolvekNoAD.INI README.txt)
  install(CODE "
    execute_process(
      COMMAND ${CMAKE_SOURCE_DIR}/cmake/windows-text.sh
              ${CMAKE_SOURCE_DIR}/release/${name} \${CMAKE_INSTALL_PREFIX}/${name}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"cannot write ${name} in code page 949\")
    endif()
  ")
endforeach()
