# Includes name their folder ("protocol/frames.h"). A target's include root is
# a folder of the build tree that holds one link, named like the target's
# source folder, to that folder; so a target sees its own folder and those of
# the targets it links, and an include of any other folder does not compile.
# A shared library keeps its folder to itself: morvane_include_root(<target> PRIVATE).
function(morvane_include_root target)
  set(scope PUBLIC)
  if(ARGC GREATER 1)
    set(scope ${ARGV1})
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
