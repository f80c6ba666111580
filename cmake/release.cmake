# `cmake --install build/windows --prefix build/release` lays out what a user
# downloads: the executable and its windowless twin, a sample INI file and a
# short Korean README, both in the ANSI code page of Korean Windows (949)
# with CR LF line ends, and SHA256SUMS.txt over all of them.
if(NOT WIN32)
  return()
endif()

target_include_directories(TolvekNoAD PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_include_directories(TolvekNoADw PRIVATE ${CMAKE_SOURCE_DIR}/resources)

install(TARGETS TolvekNoAD TolvekNoADw RUNTIME DESTINATION .)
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

# Last, over every file laid out above: what is published beside the
# download, in the form `sha256sum -c` reads (hash, two blanks, name). The
# files are found by their full paths and named by their last part, so that
# a relative prefix (scripts/build.sh gives one) lists them as well as an
# absolute one.
install(CODE [[
  file(GLOB released LIST_DIRECTORIES false "${CMAKE_INSTALL_PREFIX}/*")
  list(SORT released)
  set(sums "")
  foreach(path IN LISTS released)
    cmake_path(GET path FILENAME name)
    if(NOT name STREQUAL "SHA256SUMS.txt")
      file(SHA256 "${path}" hash)
      string(APPEND sums "${hash}  ${name}\n")
    endif()
  endforeach()
  if(sums STREQUAL "")
    message(FATAL_ERROR "no released files found in ${CMAKE_INSTALL_PREFIX}")
  endif()
  file(WRITE "${CMAKE_INSTALL_PREFIX}/SHA256SUMS.txt" "${sums}")
  message(STATUS "Written: ${CMAKE_INSTALL_PREFIX}/SHA256SUMS.txt")
]])
