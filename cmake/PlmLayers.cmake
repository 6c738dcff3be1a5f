# The layers of app/ as libraries: scripts/layers.txt names the layer of each folder (a longer path, a sub-folder
# or a file, overrides its folder's line), and each layer's library links only the layers below it.

# plm_read_layer_map(MAP LAYERS...): reads MAP's "<path> <layer>" lines (comments after "#") into
# plm_layer_of_<path> variables of the caller; a layer not among LAYERS is an error.
function(plm_read_layer_map map)
  set(layers ${ARGN})
  file(STRINGS ${map} lines)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${map})
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([^ \t]+)[ \t]+([a-z]+)$" OR NOT CMAKE_MATCH_2 IN_LIST layers)
      message(FATAL_ERROR "${map}: cannot read \"${line}\" (expected \"<folder> <layer>\", a layer of ${layers})")
    endif()
    set(layer ${CMAKE_MATCH_2})
    string(REGEX REPLACE "/+$" "" path "${CMAKE_MATCH_1}")
    set("plm_layer_of_${path}" ${layer} PARENT_SCOPE)
  endforeach()
endfunction()

# plm_sources_by_layer(ROOT LAYERS layers... SOURCES files...): sets layer_sources_<layer> in the caller to the
# SOURCES (absolute, below ROOT) of each layer, by the map read with plm_read_layer_map.
function(plm_sources_by_layer root)
  cmake_parse_arguments(ARG "" "" "LAYERS;SOURCES" ${ARGN})
  foreach(layer IN LISTS ARG_LAYERS)
    set(found_${layer} "")
  endforeach()
  foreach(source IN LISTS ARG_SOURCES)
    file(RELATIVE_PATH path ${root} ${source})
    set(layer "")
    set(prefix "${path}")
    while(NOT prefix STREQUAL "" AND NOT prefix STREQUAL ".")
      if(DEFINED "plm_layer_of_${prefix}")
        set(layer "${plm_layer_of_${prefix}}")
        break()
      endif()
      get_filename_component(prefix "${prefix}" DIRECTORY)
    endwhile()
    if(layer STREQUAL "")
      message(FATAL_ERROR "${path}: its folder has no layer; name it in the layer map")
    endif()
    list(APPEND found_${layer} ${source})
  endforeach()
  foreach(layer IN LISTS ARG_LAYERS)
    set(layer_sources_${layer} ${found_${layer}} PARENT_SCOPE)
  endforeach()
endfunction()

# plm_layer_link_check(LIBRARY): a shared layer library (the platform, the framework, each layer of app/) leaves
# no symbol undefined, so that a call from it into a higher layer (not among the libraries it links) fails its
# link. The sanitizers' runtime comes with the programs, so sanitized libraries leave its symbols to them.
option(PLM_LAYER_LINK_CHECK "Link the platform, the framework and each layer library of app/ with --no-undefined" ON)
function(plm_layer_link_check library)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" AND PLM_LAYER_LINK_CHECK AND NOT PLM_SANITIZE)
    target_link_options(${library} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
