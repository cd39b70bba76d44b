# The browser build (emscripten): the libraries come from scripts/setup-web's prefix under the
# names the desktop build finds them by, and the game links into a page with its data packed in.

set(WS_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH
    "Where scripts/setup-web installed the browser builds of the libraries")
if(NOT EXISTS ${WS_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "No browser libraries in ${WS_WEB_PREFIX}: run scripts/setup-web")
endif()

# Exceptions are off by default in emscripten; the game reports its errors through them.
add_compile_options(-fexceptions)
# The coroutine library is <experimental/coroutine> here (framework/Coroutine.h), which clang 14
# notes at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine awaiting another hands over by symmetric transfer, which clang lowers to a tail call:
# WebAssembly's tail calls (Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)

function(ws_web_library name)
    cmake_parse_arguments(W "" "" "LIBS;INCLUDES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM W_LIBS PREPEND ${WS_WEB_PREFIX}/lib/)
    target_link_libraries(${name} INTERFACE ${W_LIBS})
    target_include_directories(${name} SYSTEM INTERFACE ${WS_WEB_PREFIX}/include ${W_INCLUDES})
endfunction()

ws_web_library(Threads::Threads)
ws_web_library(OpenSSL::Crypto LIBS libcrypto.a)
ws_web_library(SQLite::SQLite3 LIBS libsqlite3.a)
ws_web_library(nlohmann_json::nlohmann_json)
ws_web_library(tweeny::tweeny)
# Mixer and ttf before SDL2 itself: static libraries resolve left to right.
ws_web_library(PkgConfig::SDL2 LIBS libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libSDL2.a
               INCLUDES ${WS_WEB_PREFIX}/include/SDL2)
set(SDL2_FOUND TRUE)
set(HTTPLIB_FOUND FALSE)

# The page: web/watersort.html loads the program's .js (our page rather than a shell file that
# emcc fills in: Debian's emcc fails minifying a generated page), with the designer data and the
# fonts in the packed file system, IDBFS for the save folder, fetch for remote tuning. SDL's audio
# needs the two functions listed in the file. Built for size: a phone downloads all of it.
function(ws_web_page target)
    set(web ${CMAKE_SOURCE_DIR}/web)
    set_target_properties(${target} PROPERTIES SUFFIX .js)
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
    # Each font keeps only the characters the game can show: every one in the designer files
    # (the texts), the few the code draws (web/font-chars.txt), Latin-1 and punctuation. The
    # display face is a modified copy then, which its licence (OFL, with a reserved name) asks to
    # carry a name of its own.
    find_program(PYFTSUBSET pyftsubset REQUIRED)
    set(font_dir ${CMAKE_BINARY_DIR}/web-font)
    # Debian's python, as pyftsubset's: it has fontTools.
    set(rename_font ${CMAKE_SOURCE_DIR}/cmake/WsRenameFont.py)
    set(text_files ${data_files} ${web}/font-chars.txt)
    list(FILTER text_files INCLUDE REGEX "\\.(json|txt)$")
    list(TRANSFORM text_files PREPEND --text-file=)
    # Where the game looks for each font, and the name its subset carries (-: its own).
    set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -
              /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf "WaterSortDisplay")
    set(subsets "")
    set(preloads "")
    while(fonts)
        list(POP_FRONT fonts font rename)
        get_filename_component(font_name ${font} NAME)
        set(subset ${font_dir}/${font_name})
        set(rename_step "")
        if(NOT rename STREQUAL "-")
            set(rename_step COMMAND ${rename_font} ${subset} ${rename})
        endif()
        add_custom_command(OUTPUT ${subset}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
            COMMAND ${PYFTSUBSET} ${font} ${text_files}
                    --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-205E,U+20AC
                    --output-file=${subset}
            ${rename_step}
            DEPENDS ${font} ${data_files} ${web}/font-chars.txt ${rename_font}
            COMMENT "The web font's characters: ${font_name}")
        list(APPEND subsets ${subset})
        list(APPEND preloads "SHELL:--preload-file ${subset}@${font}")
    endwhile()
    # Japanese and Chinese: one face each of Debian's Noto Sans CJK collection (0: JP, 2: SC),
    # with only the characters that language's texts use and ASCII, without hints or layout
    # tables (the web build's SDL_ttf shapes nothing): tens of kilobytes where the collection is
    # 19 MB. The game looks for each subset where SdlFont's web families name it.
    set(cjk_collection /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
    set(cjk_faces 0 ja jp 2 zh-Hans sc)
    while(cjk_faces)
        list(POP_FRONT cjk_faces index code short)
        set(subset ${font_dir}/NotoSansCJK${short}-Subset.otf)
        add_custom_command(OUTPUT ${subset}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
            COMMAND ${PYFTSUBSET} ${cjk_collection} --font-number=${index}
                    --text-file=${CMAKE_SOURCE_DIR}/data/texts.${code}.json
                    --unicodes=U+0020-007E --no-hinting --layout-features=
                    --output-file=${subset}
            DEPENDS ${cjk_collection} ${CMAKE_SOURCE_DIR}/data/texts.${code}.json
            COMMENT "The web font's characters: Noto Sans CJK ${short}")
        list(APPEND subsets ${subset})
        list(APPEND preloads
             "SHELL:--preload-file ${subset}@/usr/share/fonts/opentype/noto/NotoSansCJK${short}-Subset.otf")
    endwhile()
    add_custom_target(${target}-font DEPENDS ${subsets})
    add_dependencies(${target} ${target}-font)
    target_link_options(${target} PRIVATE
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
        ${preloads}
        -lidbfs.js
        -sFETCH=1
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        -sEXIT_RUNTIME=0
        -sENVIRONMENT=web
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.txt
        -sEXPORTED_RUNTIME_METHODS=ccall,callMain,FS
        -sEXPORTED_FUNCTIONS=_main)
    # The packed file system is made at the link: every designer file and font is an input,
    # so editing one builds the package again (a new file configures again, then builds).
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/library-funcs.txt
                 ${data_files} ${subsets})
    # The page's other files, the service worker and the precompressed copies, after every build
    # (quick when nothing changed).
    file(GLOB web_files CONFIGURE_DEPENDS ${web}/* ${web}/art/*)
    add_custom_target(${target}-page ALL
        COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:${target}> -DWEB=${web}
                -DDATA=${CMAKE_SOURCE_DIR}/data -DVERSION=${PROJECT_VERSION}
                -P ${CMAKE_SOURCE_DIR}/cmake/WsWebPackage.cmake
        DEPENDS ${target} ${web_files} ${CMAKE_SOURCE_DIR}/cmake/WsWebPackage.cmake
        COMMENT "The web page's files")
    # The licence and the notices of what the page carries sit beside it.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE
                ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.md $<TARGET_FILE_DIR:${target}>)
endfunction()
