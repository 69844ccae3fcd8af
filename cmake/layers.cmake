# Each library sees only its own folder and the folders of the libraries it links: karvun_expose gives a
# target an include directory of its own in the build tree that holds one link, named like the folder, to
# the folder. An #include of a folder that the target does not link then fails to compile.
function(karvun_expose target folder)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  set(link "${root}/${folder}")
  cmake_path(GET link PARENT_PATH parent)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${link}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
