# The layers of the program, each a library that sees only its own folders and the folders of
# the layers it links. A layer's headers are reached through a folder of links made at
# configure time (build/layers/<layer>/), never through src/ itself, so an include that
# points up or sideways to a layer not linked is "No such file" at compile time.

set(SKYFRAY_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# skyfray_layer(<name> DIRS <folders under the source tree> [PUBLIC <targets>] [PRIVATE <targets>])
function(skyfray_layer name)
  cmake_parse_arguments(L "" "" "DIRS;PUBLIC;PRIVATE" ${ARGN})
  set(root ${SKYFRAY_LAYER_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  set(sources "")
  foreach(dir ${L_DIRS})
    set(abs ${CMAKE_SOURCE_DIR}/${dir})
    if(NOT IS_DIRECTORY ${abs})
      continue()
    endif()
    # Headers are included by their path under src/ ("core/Game.h"), or from the top for server/.
    string(REGEX REPLACE "^src/" "" rel ${dir})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${abs} ${root}/${rel} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${abs}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/src/main\\.cpp$|/server/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
endfunction()
