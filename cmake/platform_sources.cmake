# One naming rule decides which system a source builds for: a name ending in
# _win32 or _posix (before _test and the extension) builds only there; every
# other name builds everywhere. A name that mentions a system some other way
# would slip into the wrong build, and so would a file of the platform
# folder that is neither one system's nor on its list of portable files:
# both stop the configure step.
set(TOLVEK_PLATFORM_SUFFIX "_(win32|posix)(_test)?\\.(cc|h)$")

# `files`: full paths; `folder`: relative to the source tree, the folder
# whose .cc files must be one system's or among `portable` (names).
function(tolvek_check_platform_names files folder portable)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    get_filename_component(name ${file} NAME)
    if(name MATCHES "${TOLVEK_PLATFORM_SUFFIX}")
      continue()
    endif()
    # "Win32" too: the filter that leaves a system's files out sees only
    # the lower-case suffix.
    string(TOLOWER "${name}" lower)
    if(lower MATCHES "win32|posix")
      message(FATAL_ERROR "${relative}: a file for one system ends in _win32 or _posix "
                          "(before _test and the extension), in lower case")
    endif()
    if(folder AND relative MATCHES "^${folder}/" AND name MATCHES "\\.cc$"
       AND NOT name IN_LIST portable)
      message(FATAL_ERROR "${relative}: a file of ${folder} ends in _win32.cc or _posix.cc, "
                          "or is listed as portable in CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Leaves out of the list in `var` the files of the other system.
function(tolvek_platform_filter var)
  if(WIN32)
    list(FILTER ${var} EXCLUDE REGEX "_posix(_test)?\\.cc$")
  else()
    list(FILTER ${var} EXCLUDE REGEX "_win32(_test)?\\.cc$")
  endif()
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()
