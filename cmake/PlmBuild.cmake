# Shared build settings: compiler cache, warnings, precompiled headers, unity batches.

find_program(PLM_CCACHE ccache)
if(PLM_CCACHE)
  # Precompiled headers and ccache only get along when ccache may ignore the pch's defines and times;
  # the setting must reach every compile, so it travels with the launcher. Paths are taken relative to the
  # source folder so that several checkouts of the repository share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" ${PLM_CCACHE})
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Debug)
endif()

# The test build is about compile speed: no optimisation, no debug info.
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g0")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g -DNDEBUG")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
add_compile_definitions(QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)

# Headers that nearly every translation unit includes; compiled once per target.
set(PLM_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <vector> <map> <unordered_map> <utility> <string>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVariantMap> <QtCore/QByteArray>
    <QtCore/QDateTime> <QtCore/QUrl> <QtCore/QHash> <QtCore/QMap> <QtCore/QList> <QtCore/QObject>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>)

# plm_add_library(NAME DIR EXPORT_MACRO_BASE [DEPS ...])
# Collects every source below DIR, so new files need no CMake edit.
function(plm_add_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${PLM_PCH_HEADERS})
  if(PLM_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()
