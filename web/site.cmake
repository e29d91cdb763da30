# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# Lays out the static site in SITE from the linked program in BINARY_DIR and the page's
# templates in SOURCE_DIR, with the teacher's page and its QR code library QRCODE_JS:
# cmake -DSOURCE_DIR=… -DBINARY_DIR=… -DSITE=… -DQRCODE_JS=… -DICON=… -DRSVG_CONVERT=…
# [-DBROTLI=… -DPIGZ=…] -P site.cmake

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${BINARY_DIR}/espelho.js ${BINARY_DIR}/espelho.wasm DESTINATION ${SITE})
file(COPY ${SOURCE_DIR}/pagina.js ${BINARY_DIR}/desafio.js ${BINARY_DIR}/desafio.wasm
          ${SOURCE_DIR}/professor.html ${SOURCE_DIR}/professor.js DESTINATION ${SITE})
# Debian's library is a link into its Node.js folder: the site gets the file itself.
file(REAL_PATH ${QRCODE_JS} qrcode)
file(COPY_FILE ${qrcode} ${SITE}/qrcode.js)
file(COPY_FILE ${ICON} ${SITE}/icon.svg)
foreach(size 192 512)
    execute_process(
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${SITE}/icon-${size}.png
                ${ICON}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The diagram's pale yellow for the browser's bar, and the window's grey around it.
set(ESPELHO_THEME_COLOR "#fafac8")
set(ESPELHO_BACKGROUND_COLOR "#efefef")
file(SIZE ${SITE}/espelho.wasm ESPELHO_WASM_BYTES)
configure_file(${SOURCE_DIR}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${SOURCE_DIR}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)

# A new build is a new cache for the service worker, which then drops the old one.
set(contents)
foreach(file index.html pagina.js espelho.js espelho.wasm manifest.webmanifest professor.html
             professor.js desafio.js desafio.wasm qrcode.js)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents ${hash})
endforeach()
string(SHA256 ESPELHO_SITE_VERSION "${contents}")
string(SUBSTRING ${ESPELHO_SITE_VERSION} 0 12 ESPELHO_SITE_VERSION)
configure_file(${SOURCE_DIR}/sw.js.in ${SITE}/sw.js @ONLY)

# Beside each file but the PNG icons (compressed already), its copies as a server that
# sends precompressed files hands them out (FILE.br, FILE.gz): Brotli and gzip at their
# best, which a server compressing as it sends has no time for.
if(BROTLI AND PIGZ)
    # pigz takes every core unless told: as many as the build's jobs, when it says.
    set(threads)
    if(NOT "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" STREQUAL "")
        set(threads --processes $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    endif()
    file(GLOB files ${SITE}/*)
    list(FILTER files EXCLUDE REGEX "\\.png$")
    foreach(file ${files})
        execute_process(COMMAND ${BROTLI} --best --force --output=${file}.br ${file}
                        COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${PIGZ} -11 ${threads} --no-name --keep --force ${file}
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
