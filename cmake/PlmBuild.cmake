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

# The test build is about compile speed: no optimisation, no debug info (CI pays for every byte of it in
# compiles and links). Developers who want a debugger configure with PLM_DEBUG_INFO=ON, for instance
# `make test CMAKE_FLAGS=-DPLM_DEBUG_INFO=ON`.
option(PLM_DEBUG_INFO "Debug information in the Debug (test) build" OFF)
if(PLM_DEBUG_INFO)
  set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g")
else()
  set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g0")
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g -DNDEBUG")

# lld links several times faster than the default linker (scripts/install-deps installs it); without it the
# default linker serves. Switching the fuzz targets on must not change it: that would relink every program.
find_program(PLM_LLD ld.lld)
option(PLM_USE_LLD "Link with lld when it is installed" ON)
if(PLM_LLD AND PLM_USE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The program's own libraries are shared where the test programs are built, which link them once each, and
# static in a build of the program and its benchmarks alone (-DPLM_BUILD_TESTS=OFF): one executable that
# leaves out the code nothing calls maps about 5 MB less than three libraries with their tables of exported
# symbols, and a project window's memory starts that much lower. The web view library then takes the
# framework from the program (plm_export_symbols_for_library).
if(PLM_BUILD_TESTS OR PLM_FUZZ)
  set(plm_default_library_type SHARED)
else()
  set(plm_default_library_type STATIC)
endif()
set(PLM_LIBRARY_TYPE ${plm_default_library_type} CACHE STRING "SHARED or STATIC: how the program's own libraries are built")
set_property(CACHE PLM_LIBRARY_TYPE PROPERTY STRINGS SHARED STATIC)
if(PLM_LIBRARY_TYPE STREQUAL "STATIC")
  if(PLM_BUILD_TESTS OR PLM_FUZZ)
    message(FATAL_ERROR "The tests and fuzz targets link the program's libraries shared: PLM_LIBRARY_TYPE=SHARED")
  endif()
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  if(PLM_LLD AND PLM_USE_LLD)
    # Identical functions folded (where no address is taken), and static initialisers kept together so that
    # starting the program reads fewer pages of its code.
    add_link_options(-Wl,--icf=safe -Wl,-z,keep-text-section-prefix)
    # The functions that run while the program starts and opens a project come first in its code, side by
    # side (scripts/function-order writes the list): the kernel maps code in blocks around each page
    # touched, and spread over all of it they kept nearly the whole program resident.
    set(PLM_FUNCTION_ORDER ${CMAKE_SOURCE_DIR}/cmake/function-order.txt)
    if(EXISTS ${PLM_FUNCTION_ORDER})
      add_link_options(-Wl,--symbol-ordering-file=${PLM_FUNCTION_ORDER} -Wl,--no-warn-symbol-ordering)
    endif()
  endif()
elseif(NOT PLM_LIBRARY_TYPE STREQUAL "SHARED")
  message(FATAL_ERROR "PLM_LIBRARY_TYPE is SHARED or STATIC, not ${PLM_LIBRARY_TYPE}")
endif()

# plm_export_symbols_for_library(PROGRAM LIBRARY): the program (with the static libraries) exports the symbols
# that the library it loads at run time leaves undefined, so that the library uses the program's copy of the
# framework: a copy of its own would have its own notification centre, defaults and caches.
function(plm_export_symbols_for_library program library)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${program}-exports-for-${library}.list)
  add_custom_command(OUTPUT ${list_file}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${library}> -DOUTPUT=${list_file}
            -P ${CMAKE_SOURCE_DIR}/cmake/PlmDynamicList.cmake
    DEPENDS ${library} ${CMAKE_SOURCE_DIR}/cmake/PlmDynamicList.cmake
    COMMENT "Symbols ${program} exports for ${library}")
  add_custom_target(${program}_exports_for_${library} DEPENDS ${list_file})
  add_dependencies(${program} ${program}_exports_for_${library})
  target_link_options(${program} PRIVATE -Wl,--dynamic-list=${list_file})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${list_file})
endfunction()

# plm_add_loadable_module(NAME SOURCES files... LINK libraries... [USES own-libraries...] [LOADED_BY target]): a
# library of the program's own that it loads on first use (platform::LoadableLibrary) and never links, so that a
# session that does not need it maps neither it nor the libraries it links. What it uses of the program's own
# libraries is the program's copy where those are static (see plm_export_symbols_for_library); LOADED_BY is
# built after it.
function(plm_add_loadable_module name)
  cmake_parse_arguments(ARG "" "LOADED_BY" "SOURCES;LINK;USES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  # The install road packs every such module beside the program's libraries (cmake/PlmInstall.cmake).
  set_property(GLOBAL APPEND PROPERTY PLM_LOADABLE_MODULES ${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  foreach(used IN LISTS ARG_USES)
    if(PLM_LIBRARY_TYPE STREQUAL "STATIC")
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${used},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${used},INTERFACE_COMPILE_DEFINITIONS>)
      set_property(GLOBAL APPEND PROPERTY PLM_MODULES_USING_THE_PROGRAM ${name})
    else()
      target_link_libraries(${name} PRIVATE ${used})
    endif()
  endforeach()
  # The sanitizers' runtime is linked into the programs only, so a sanitized library leaves it to them.
  if(NOT ARG_USES AND NOT PLM_SANITIZE)
    # Everything it uses comes from the libraries it links, whichever program loads it: a symbol left to be
    # found in one program would fail the load in every other (a test, a benchmark).
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(ARG_LOADED_BY)
    add_dependencies(${ARG_LOADED_BY} ${name})
  endif()
endfunction()

# The whole build under AddressSanitizer and UndefinedBehaviorSanitizer (`make sanitize`, a build folder of its
# own). Reports do not stop the program: one run of the suite lists every fault it meets, and the run fails
# afterwards if any was printed (scripts/sanitizer-reports).
option(PLM_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(PLM_SANITIZE)
  if(PLM_FUZZ)
    message(FATAL_ERROR "The fuzz targets have a sanitizer build of their own: PLM_SANITIZE and PLM_FUZZ exclude each other")
  endif()
  add_compile_options(-fsanitize=address,undefined -fsanitize-recover=all -fno-omit-frame-pointer -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# clang also counts aggregates that leave members to their default initialisers ("Event {KeyUp}").
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-missing-field-initializers)
endif()
add_compile_definitions(QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)

# Headers that nearly every translation unit includes; compiled once per library. The test programs reuse
# PlmTestSupport's (with GoogleTest), the benchmark programs PlmBenchMain's (plm_program_precompiled_headers).
set(PLM_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <vector> <map> <unordered_map> <utility> <string>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVariantMap> <QtCore/QByteArray>
    <QtCore/QDateTime> <QtCore/QUrl> <QtCore/QHash> <QtCore/QMap> <QtCore/QList> <QtCore/QObject>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QPointer> <QtCore/QSet> <QtCore/QTimer>
    <QtCore/QRegularExpression> <QtCore/QMimeData>
    # Every library stands on the widgets, and these are read by most of their translation units: outside the
    # precompiled header they cost a unity batch one to two seconds of parsing each.
    <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QPixmap> <QtGui/QPainter> <QtGui/QTextCursor>
    <QtGui/QTextDocument> <QtGui/QMouseEvent> <QtWidgets/QApplication> <QtWidgets/QWidget>
    <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QToolButton>
    <QtWidgets/QComboBox> <QtWidgets/QCheckBox> <QtWidgets/QMenu> <QtWidgets/QBoxLayout>
    <QtWidgets/QDialog> <QtWidgets/QTreeView> <QtWidgets/QScrollArea>)

# The platform headers that most sources of the framework and the program read, for their precompiled headers
# (plm_add_library's PCH_HEADERS): parsed in every unity batch they cost it about a second. The platform library
# itself goes without them, so that a change to one recompiles only what includes it there.
set(PLM_PLATFORM_PCH_HEADERS
    "${CMAKE_SOURCE_DIR}/platform/text/MutableAttributedString.h"
    "${CMAKE_SOURCE_DIR}/platform/text/AttributeNames.h"
    "${CMAKE_SOURCE_DIR}/platform/text/ParagraphStyle.h"
    "${CMAKE_SOURCE_DIR}/platform/text/TextView.h"
    "${CMAKE_SOURCE_DIR}/platform/foundation/Error.h"
    "${CMAKE_SOURCE_DIR}/platform/foundation/NotificationCenter.h"
    "${CMAKE_SOURCE_DIR}/platform/foundation/Localized.h"
    "${CMAKE_SOURCE_DIR}/platform/appkit/Responder.h")

# The build's levers, switchable so that scripts/build-budget can weigh each (CMAKE_FLAGS=-D...).
option(PLM_MOC_SKIPS_PCH "Test and benchmark programs compile moc's output without the precompiled header" ON)
set(PLM_UNITY_BATCH 16 CACHE STRING "Sources per unity batch in the libraries")
set(PLM_TEST_UNITY_BATCH 16 CACHE STRING "Sources per unity batch in the test programs")

# plm_add_library(NAME DIR [DEPS ...] [EXCLUDE regex...] [PCH_HEADERS header...] [SOURCES file...]
#                 [PCH_FROM library])
# Collects every source below DIR, so new files need no CMake edit (or takes SOURCES, collected by the caller).
# PCH_HEADERS join the precompiled header of this library alone: headers of the libraries below it that most of
# its sources read. PCH_FROM reuses another library's precompiled header instead of compiling one: the layers
# of app/ share one.
function(plm_add_library name dir)
  cmake_parse_arguments(ARG "" "PCH_FROM" "DEPS;EXCLUDE;PCH_HEADERS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  endif()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} ${PLM_LIBRARY_TYPE} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(PLM_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PLM_UNITY_BATCH})
  endif()
  set_property(TARGET ${name} PROPERTY PLM_PCH_HEADERS ${PLM_PCH_HEADERS} ${ARG_PCH_HEADERS})
  if(ARG_PCH_FROM)
    set_property(TARGET ${name} PROPERTY PLM_PCH_FROM ${ARG_PCH_FROM})
  endif()
  # At the end of the calling folder's CMakeLists, once every property of the library is set.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL plm_split_fuzzed_sources [[${name}]])")
endfunction()

# The fuzz targets (fuzz/, -DPLM_FUZZ=ON) live in the test build and reuse its compiled libraries: only the
# sources they read with (PLM_FUZZED_SOURCES) are compiled a second time, with the sanitizers and the fuzzer's
# coverage. To make that possible those sources always form an object library of their own inside each
# library (NAME_fuzzed); the fuzz variant of the library (NAME_fuzz) links the library's other objects as the
# test build compiled them with the instrumented objects (NAME_instrumented).
include(${CMAKE_SOURCE_DIR}/fuzz/FuzzedSources.cmake)
set(PLM_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# Line tables are all the sanitizers' reports need. With the sanitizers -O1 (libFuzzer's advice) compiles three
# times as long as -O0. It pays only where the readers spend their time in our own code: the RTF tokenizer and
# reader run three to six times as fast with it. The other readers mostly wait on libxml2, Qt or libzip (not
# instrumented, always optimised) and run 10-40 % slower without it, so they compile at -O0.
set(PLM_FUZZ_OPTIMIZATION -O1 CACHE STRING "Optimisation of the fuzz build's hot instrumented sources")
set(PLM_FUZZ_PLAIN_OPTIMIZATION -O0 CACHE STRING "Optimisation of the fuzz build's other instrumented sources")
set(PLM_FUZZ_INSTRUMENTED_OPTIONS -gline-tables-only ${PLM_FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link)
set(PLM_FUZZ_UNITY_BATCH 16 CACHE STRING "Sources per unity batch of the fuzz build's instrumented sources")

# plm_fuzzed_sources_of(OUT SOURCES...): the sources matching PLM_FUZZED_SOURCES (a folder stands for all of its
# files), with the headers of the same name, so that moc sees each header in one target only.
function(plm_fuzzed_sources_of out)
  set(patterns "")
  foreach(entry IN LISTS PLM_FUZZED_SOURCES)
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${entry}")
      set(entry "${entry}/*")
    endif()
    string(REPLACE "." "\\." regex "${CMAKE_SOURCE_DIR}/${entry}")
    string(REPLACE "*" ".*" regex "${regex}")
    list(APPEND patterns "^${regex}$")
  endforeach()
  set(fuzzed "")
  foreach(source IN LISTS ARGN)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    foreach(pattern IN LISTS patterns)
      if(source MATCHES "${pattern}")
        list(APPEND fuzzed "${source}")
        string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
        if(header IN_LIST ARGN)
          list(APPEND fuzzed "${header}")
        endif()
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${fuzzed}" PARENT_SCOPE)
endfunction()

# plm_copy_compile_settings(FROM TO): TO compiles its sources as FROM does.
function(plm_copy_compile_settings from to)
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES UNITY_BUILD
                   UNITY_BUILD_BATCH_SIZE)
    get_target_property(value ${from} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${to} PROPERTY ${property} "${value}")
    endif()
  endforeach()
endfunction()

# plm_fuzz_hot_sources_of(OUT SOURCES...): those of SOURCES that match PLM_FUZZ_HOT_SOURCES.
function(plm_fuzz_hot_sources_of out)
  set(hot "")
  foreach(source IN LISTS ARGN)
    foreach(entry IN LISTS PLM_FUZZ_HOT_SOURCES)
      string(REPLACE "." "\\." regex "${CMAKE_SOURCE_DIR}/${entry}")
      string(REPLACE "*" ".*" regex "${regex}")
      if(source MATCHES "^${regex}$")
        list(APPEND hot "${source}")
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${hot}" PARENT_SCOPE)
endfunction()

# plm_add_instrumented_objects(LIBRARY TARGET OPTIMIZATION SOURCES...): the object library TARGET compiling
# SOURCES as LIBRARY does, with the sanitizers and the fuzzer's coverage at OPTIMIZATION; appends its objects to
# the caller's `instrumented`. Unity batches of their own, larger than the library's: the sanitizers make every
# header's inline code costly to compile, so fewer translation units matter more here. Written as files that
# include the sources, since some of them stay out of the library's batches.
function(plm_add_instrumented_objects library target optimization)
  set(sources ${ARGN})
  if(NOT sources)
    return()
  endif()
  set(batches "")
  set(content "")
  set(count 0)
  list(LENGTH sources total)
  foreach(source IN LISTS sources)
    string(APPEND content "#include \"${source}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR rest "${count} % ${PLM_FUZZ_UNITY_BATCH}")
    if(rest EQUAL 0 OR count EQUAL total)
      list(LENGTH batches index)
      set(batch "${CMAKE_CURRENT_BINARY_DIR}/${target}/batch_${index}.cpp")
      file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}")
      list(APPEND batches "${batch}")
      set(content "")
    endif()
  endforeach()
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${batches})
  plm_copy_compile_settings(${library} ${target})
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  # The precompiled header is the target's own: it has to be compiled at the same optimisation.
  target_precompile_headers(${target} PRIVATE ${PLM_PCH_HEADERS})
  target_compile_options(${target} PRIVATE ${optimization} ${PLM_FUZZ_INSTRUMENTED_OPTIONS})
  set(instrumented ${instrumented} $<TARGET_OBJECTS:${target}> PARENT_SCOPE)
endfunction()

# plm_split_fuzzed_sources(NAME): moves the library's fuzzed sources into NAME_fuzzed, whose objects it links,
# and with PLM_FUZZ adds NAME_instrumented and NAME_fuzz.
function(plm_split_fuzzed_sources name)
  get_target_property(sources ${name} SOURCES)
  get_target_property(pch_headers ${name} PLM_PCH_HEADERS)
  get_target_property(pch_from ${name} PLM_PCH_FROM)
  if(pch_from)
    # The precompiled header of the library named, or of its part that compiled it.
    get_property(pch_owner GLOBAL PROPERTY PLM_PCH_OWNER_${pch_from})
  endif()
  plm_fuzzed_sources_of(fuzzed ${sources})
  if(NOT fuzzed)
    if(pch_from)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE ${pch_headers})
      set_property(GLOBAL PROPERTY PLM_PCH_OWNER_${name} ${name})
    endif()
    get_target_property(always_fuzz_variant ${name} PLM_FUZZ_VARIANT)
    if(always_fuzz_variant AND PLM_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # A layer without fuzzed sources still has a fuzz variant: it links the fuzz variants of those below.
      add_library(${name}_fuzz SHARED EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${name}>)
      plm_link_like_fuzz_variant(${name})
    endif()
    return()
  endif()
  list(REMOVE_ITEM sources ${fuzzed})
  set_property(TARGET ${name} PROPERTY SOURCES ${sources})
  add_library(${name}_fuzzed OBJECT ${fuzzed})
  plm_copy_compile_settings(${name} ${name}_fuzzed)
  # One precompiled header serves both; it belongs to the part the library depends on. The instrumented copies
  # below take the common headers alone, so that what the fuzzed sources include is checked there.
  if(pch_from)
    target_precompile_headers(${name}_fuzzed REUSE_FROM ${pch_owner})
    target_precompile_headers(${name} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${name}_fuzzed PRIVATE ${pch_headers})
    target_precompile_headers(${name} REUSE_FROM ${name}_fuzzed)
    set_property(GLOBAL PROPERTY PLM_PCH_OWNER_${name} ${name}_fuzzed)
  endif()
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:${name}_fuzzed>)
  if(NOT PLM_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  list(FILTER fuzzed INCLUDE REGEX "\\.cpp$")
  plm_fuzz_hot_sources_of(hot ${fuzzed})
  set(plain ${fuzzed})
  if(hot)
    list(REMOVE_ITEM plain ${hot})
  endif()
  set(instrumented "")
  plm_add_instrumented_objects(${name} ${name}_instrumented ${PLM_FUZZ_PLAIN_OPTIMIZATION} ${plain})
  plm_add_instrumented_objects(${name} ${name}_instrumented_hot ${PLM_FUZZ_OPTIMIZATION} ${hot})
  # The library's own objects (not those of NAME_fuzzed it links) beside the instrumented ones.
  add_library(${name}_fuzz SHARED EXCLUDE_FROM_ALL
              $<FILTER:$<TARGET_OBJECTS:${name}>,EXCLUDE,/${name}_fuzzed\\.dir/>
              ${instrumented}
              # moc's output for the fuzzed sources, as the test build compiled it
              $<FILTER:$<TARGET_OBJECTS:${name}_fuzzed>,INCLUDE,mocs_compilation>)
  plm_link_like_fuzz_variant(${name})
endfunction()

# plm_link_like_fuzz_variant(NAME): NAME_fuzz links what NAME links, taking the fuzz variants of the program's
# own libraries.
function(plm_link_like_fuzz_variant name)
  add_dependencies(${name}_fuzz ${name})
  set_target_properties(${name}_fuzz PROPERTIES LINKER_LANGUAGE CXX)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(value ${name} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      list(TRANSFORM value REPLACE "^(PlmPlatform|PlmAppKit|PlmApp(Model|Engines|Widgets|Panes|Window|Shell))$" "\\1_fuzz")
      set_property(TARGET ${name}_fuzz PROPERTY ${property} "${value}")
    endif()
  endforeach()
  target_link_options(${name}_fuzz PRIVATE -fsanitize=address,undefined)
endfunction()

# plm_program_precompiled_headers(TARGET FROM): a test or benchmark program TARGET reuses FROM's precompiled
# header. Loading one costs a few CPU seconds per translation unit, and moc's collected output of such a
# program is nearly always empty (few tests declare Q_OBJECT classes), so that file goes without it.
function(plm_program_precompiled_headers name from)
  target_precompile_headers(${name} REUSE_FROM ${from})
  if(PLM_MOC_SKIPS_PCH)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# plm_moc_where_declared(TARGET): moc runs for TARGET only where one of its sources declares a meta-object
# (Q_OBJECT, Q_GADGET, Q_NAMESPACE). Most test and benchmark programs declare none, and each such program
# otherwise pays a moc scan and the compile of an empty file. Read at configure time: a new source file
# re-runs it (the sources are globbed), a meta-object added to an existing file of such a program needs
# `make configure`.
function(plm_moc_where_declared name)
  get_target_property(sources ${name} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      get_target_property(source_dir ${name} SOURCE_DIR)
      set(source "${source_dir}/${source}")
    endif()
    if(source MATCHES "\\.(cpp|h)$" AND EXISTS "${source}")
      file(STRINGS "${source}" declared REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(declared)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
