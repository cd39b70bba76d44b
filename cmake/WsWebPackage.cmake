# Finishes the browser build in DIR after the link: the page's own files beside the program, the
# service worker that precaches exactly this build (its cache named by the version and a hash of
# the files, each file listed with its size and SHA-256), and a brotli and a gzip copy of every
# file a server sends, for servers that send them precompressed (scripts/serve-web does).
# Usage: cmake -DDIR=build/web -DWEB=web -DDATA=data -DVERSION=0.1.0 -P cmake/WsWebPackage.cmake
# The browser test runs it again on a changed build to make a second version.
foreach(var DIR WEB VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "WsWebPackage: ${var} is not set")
    endif()
endforeach()

if(DEFINED DATA)
    file(COPY ${WEB}/manifest.webmanifest DESTINATION ${DIR})
    # The splash's icon goes inside the page as a data URL, so the first paint needs no request.
    file(READ ${WEB}/art/icon.svg icon)
    string(STRIP "${icon}" icon)
    foreach(pair "%;%25" "#;%23" "<;%3C" ">;%3E" "\";%22" "\n;%0A" "\r;")
        list(GET pair 0 from)
        list(LENGTH pair parts)
        set(to "")
        if(parts GREATER 1)
            list(GET pair 1 to)
        endif()
        string(REPLACE "${from}" "${to}" icon "${icon}")
    endforeach()
    file(READ ${WEB}/watersort.html page)
    string(REPLACE "@WS_SPLASH_ICON@" "data:image/svg+xml,${icon}" page "${page}")
    file(WRITE ${DIR}/watersort.html.new "${page}")
    file(COPY_FILE ${DIR}/watersort.html.new ${DIR}/watersort.html ONLY_IF_DIFFERENT)
    file(REMOVE ${DIR}/watersort.html.new)
    file(GLOB art ${WEB}/art/*)
    file(COPY ${art} DESTINATION ${DIR}/art)
    # The page reads the texts it shows before the game has loaded (a build that changed while
    # it loaded), in the browser's language.
    file(GLOB texts ${DATA}/texts*.json)
    file(COPY ${texts} DESTINATION ${DIR})
endif()

# The set a visit needs; the service worker installs all of it or none.
set(files watersort.html watersort.js watersort.wasm watersort.data manifest.webmanifest)
file(GLOB text_files RELATIVE ${DIR} ${DIR}/texts*.json)
list(SORT text_files)
list(APPEND files ${text_files})
# The icons themselves, never their compressed copies.
file(GLOB icon_files RELATIVE ${DIR} ${DIR}/art/*icon*.png ${DIR}/art/*icon*.svg
     ${DIR}/art/maskable*.png)
list(SORT icon_files)
list(APPEND files ${icon_files})

set(listing "")
set(all "")
foreach(name IN LISTS files)
    if(NOT EXISTS ${DIR}/${name})
        message(FATAL_ERROR "WsWebPackage: ${DIR}/${name} is missing")
    endif()
    file(SHA256 ${DIR}/${name} sum)
    file(SIZE ${DIR}/${name} size)
    string(APPEND all "${name}:${sum}\n")
    string(APPEND listing "  { url: './${name}', size: ${size}, sha256: '${sum}' },\n")
endforeach()
string(SHA256 build_hash "${all}")
string(SUBSTRING ${build_hash} 0 12 build_hash)
set(WS_CACHE_NAME "watersort-${VERSION}-${build_hash}")
set(WS_PRECACHE "${listing}")
configure_file(${WEB}/service-worker.js ${DIR}/service-worker.js @ONLY)
file(WRITE ${DIR}/build.json "{ \"version\": \"${VERSION}\", \"cache\": \"${WS_CACHE_NAME}\" }\n")

# Precompressed copies, made again only when their file changed.
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
foreach(name IN LISTS files ITEMS service-worker.js build.json)
    if(name MATCHES "\\.png$")
        continue()  # compressed already
    endif()
    set(file ${DIR}/${name})
    if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
        execute_process(COMMAND ${BROTLI} -q 11 -f -k -o ${file}.br ${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
        execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
message(STATUS "web build ${WS_CACHE_NAME}")
