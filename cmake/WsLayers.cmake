# Helpers that turn the folders of src/ into targets, so adding a file never means editing CMake.

set(WS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
if(WS_WERROR)
    list(APPEND WS_WARNINGS -Werror)
endif()
# GCC 12 at -O3 reports false -Wrestrict hits inside std::string (GCC bug 105329): keep them
# visible but not fatal.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND WS_WARNINGS -Wno-error=restrict)
endif()
# The browser build's clang warns where GCC, which holds the desktop build to -Werror, does not:
# there the warnings are shown, not fatal.
if(EMSCRIPTEN)
    list(REMOVE_ITEM WS_WARNINGS -Werror)
endif()
set(WS_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/ws_empty.cpp)
file(WRITE ${WS_EMPTY_SOURCE} "// keeps a layer with no sources yet a static library\n")

# Where an installed game finds its designer data: share/watersort beside bin/, found from the
# program's own folder so the installed tree can move.
include(GNUInstallDirs)
set(WS_INSTALLED_DATA_DIR ${CMAKE_INSTALL_DATADIR}/watersort)
file(RELATIVE_PATH WS_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/watersort)

# Where the game finds its designer data when run from the build tree.
# In the browser the data is packed into the page's file system at /data.
if(EMSCRIPTEN)
    set(WS_ASSETS_DIR /data)
else()
    set(WS_ASSETS_DIR ${CMAKE_SOURCE_DIR}/data)
endif()

# The sanitizer build links its layers as shared libraries: its thirty test and benchmark programs
# then share one copy of the instrumented game instead of carrying one each (gigabytes of disk).
if(WS_SHARED_LIBS)
    set(WS_LIBRARY_KIND SHARED)
else()
    set(WS_LIBRARY_KIND STATIC)
endif()

function(ws_apply_conventions target)
    target_compile_options(${target} PRIVATE ${WS_WARNINGS})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${target} PUBLIC WS_ASSETS_DIR="${WS_ASSETS_DIR}"
                               WS_VERSION="${PROJECT_VERSION}")
endfunction()

# ws_layer(<folder under src> [DEPS targets...]) -> library ws_<folder with _ for />
function(ws_layer folder)
    cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
    string(REPLACE "/" "_" name ${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    if(NOT sources)
        set(sources ${WS_EMPTY_SOURCE})
    endif()
    add_library(ws_${name} ${WS_LIBRARY_KIND} ${sources})
    ws_apply_conventions(ws_${name})
    target_link_libraries(ws_${name} PUBLIC ${L_DEPS})
endfunction()

# ws_executable(<name> <folder> [DEPS targets...]): one program from every .cpp of a folder.
function(ws_executable name folder)
    cmake_parse_arguments(E "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(sources)
        add_executable(${name} ${sources})
        ws_apply_conventions(${name})
        target_link_libraries(${name} PRIVATE ${E_DEPS})
    endif()
endfunction()
