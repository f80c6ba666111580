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
# download, in the form `sha256sum -c` reads (hash, two blanks, name).
install(CODE [[
  file(GLOB released RELATIVE "${CMAKE_INSTALL_PREFIX}" "${CMAKE_INSTALL_PREFIX}/*")
  list(REMOVE_ITEM released SHA256SUMS.txt)
  list(SORT released)
  set(sums "")
  foreach(name IN LISTS released)
    if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${name}")
      file(SHA256 "${CMAKE_INSTALL_PREFIX}/${name}" hash)
      string(APPEND sums "${hash}  ${name}\n")
    endif()
  endforeach()
  file(WRITE "${CMAKE_INSTALL_PREFIX}/SHA256SUMS.txt" "${sums}")
  message(STATUS "Written: ${CMAKE_INSTALL_PREFIX}/SHA256SUMS.txt")
]])
