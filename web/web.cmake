# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# espelho in a browser, built with Qt for WebAssembly: the bridge to the page, the lab
# notebook on it, and the static site that a web server hands out, in site/ of the build
# folder.

# The page's layer, on top of the window's: it observes the window, which learns nothing
# of it.
add_library(espelho_web STATIC ${CMAKE_CURRENT_LIST_DIR}/webpage.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/webpage.h
                               ${CMAKE_CURRENT_LIST_DIR}/pagecontrols.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/pagecontrols.h
                               ${CMAKE_CURRENT_LIST_DIR}/eyepiecepage.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/eyepiecepage.h
                               ${CMAKE_CURRENT_LIST_DIR}/notebookpage.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/notebookpage.h
                               ${CMAKE_CURRENT_LIST_DIR}/browserstorage.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/browserstorage.h
                               ${CMAKE_CURRENT_LIST_DIR}/platform_wasm.cpp)
target_include_directories(espelho_web PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(espelho_web PUBLIC espelho_app)
list(APPEND ESPELHO_LAYERS espelho_web)
# The program's start-up finds the page's definitions of the platform's functions.
target_link_libraries(espelho PRIVATE espelho_web)

# Boost.Multiprecision is headers alone: Debian's, seen through a folder of their own,
# as the rest of /usr/include is for Linux and not for Emscripten.
find_path(ESPELHO_BOOST_DIR boost/multiprecision/cpp_bin_float.hpp
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/boost)
file(CREATE_LINK ${ESPELHO_BOOST_DIR}/boost ${PROJECT_BINARY_DIR}/boost/boost SYMBOLIC)
target_include_directories(espelho_compute SYSTEM PRIVATE ${PROJECT_BINARY_DIR}/boost)
# Their assertions name their files: by the name Boost gives them, not by the build folder,
# so that the site is the same bytes wherever it is built.
target_compile_options(espelho_compute PRIVATE -fmacro-prefix-map=${PROJECT_BINARY_DIR}/boost/=)

# Every byte is downloaded by each student: optimized for size, and Binaryen's wasm-opt
# shrinks the linked module again.
foreach(layer ${ESPELHO_LAYERS})
    target_compile_options(${layer} PRIVATE -Oz)
endforeach()
target_link_options(espelho PRIVATE -Oz)

# The teacher's page makes its challenges with the program's own code, built without Qt.
add_executable(desafio ${CMAKE_CURRENT_LIST_DIR}/challengemaker.cpp)
target_link_libraries(desafio PRIVATE espelho_compute)
set_target_properties(desafio PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_compile_options(desafio PRIVATE -Oz)
target_link_options(desafio PRIVATE -Oz --bind -sMODULARIZE=1 -sEXPORT_NAME=Desafio
                                    -sENVIRONMENT=web -sFILESYSTEM=0)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(BROTLI brotli REQUIRED)
find_program(PIGZ pigz REQUIRED)
find_file(QRCODE_JS qrcode.js PATHS /usr/share/javascript/qrcode-generator
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(icon ${PROJECT_SOURCE_DIR}/packaging/${ESPELHO_APP_ID}.svg)
set(pages index.html.in pagina.js manifest.webmanifest.in sw.js.in professor.html professor.js)
list(TRANSFORM pages PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site/index.html
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}
            -DBINARY_DIR=$<TARGET_FILE_DIR:espelho> -DSITE=${PROJECT_BINARY_DIR}/site
            -DQRCODE_JS=${QRCODE_JS}
            -DICON=${icon} -DRSVG_CONVERT=${RSVG_CONVERT} -DBROTLI=${BROTLI} -DPIGZ=${PIGZ}
            -P ${CMAKE_CURRENT_LIST_DIR}/site.cmake
    DEPENDS espelho desafio ${pages} ${QRCODE_JS} ${icon} ${CMAKE_CURRENT_LIST_DIR}/site.cmake
    COMMENT "Laying out the web site in site/"
    VERBATIM)
add_custom_target(site ALL DEPENDS ${PROJECT_BINARY_DIR}/site/index.html)
