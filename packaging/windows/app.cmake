# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# espelho.exe on Windows: its icon and version information, and everything it loads in the
# folder beside it, where Windows looks for DLLs and Qt for its plugins.

# The icon, made from the desktop icon at the sizes Windows shows: the 256-pixel one as
# PNG, which Windows Vista and later read, the others as bitmaps.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(svg ${PROJECT_SOURCE_DIR}/packaging/${ESPELHO_APP_ID}.svg)
set(ESPELHO_ICO ${CMAKE_CURRENT_BINARY_DIR}/espelho.ico)
set(pngs)
foreach(size 16 24 32 48 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
        DEPENDS ${svg})
    list(APPEND pngs ${png})
endforeach()
list(POP_BACK pngs png256)
add_custom_command(OUTPUT ${ESPELHO_ICO}
    COMMAND ${ICOTOOL} --create --output ${ESPELHO_ICO} ${pngs} --raw ${png256}
    DEPENDS ${pngs} ${png256}
    COMMENT "Making the Windows icon")

configure_file(${CMAKE_CURRENT_LIST_DIR}/espelho.rc.in espelho.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/espelho.rc
    PROPERTIES OBJECT_DEPENDS ${ESPELHO_ICO})
target_sources(espelho PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/espelho.rc)

# MinGW's C++ runtime, which the Qt libraries link too, without its debugging symbols:
# they are nine tenths of libstdc++'s size.
set(ESPELHO_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE ${path})
        message(FATAL_ERROR "MinGW's ${dll} was not found")
    endif()
    set(stripped ${CMAKE_CURRENT_BINARY_DIR}/mingw/${dll})
    add_custom_command(OUTPUT ${stripped}
        COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${stripped} ${path}
        DEPENDS ${path})
    list(APPEND ESPELHO_MINGW_RUNTIME ${stripped})
endforeach()
add_custom_target(mingw_runtime DEPENDS ${ESPELHO_MINGW_RUNTIME})
add_dependencies(espelho mingw_runtime)

# Copies files into a folder beside the targets' binaries when target is built.
function(espelho_deploy_beside target folder)
    set(to $<TARGET_FILE_DIR:${target}>/${folder})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${to}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARGN} ${to}
        VERBATIM)
endfunction()

set(qt_libraries $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(platform $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(style $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
espelho_deploy_beside(espelho . ${qt_libraries} ${ESPELHO_MINGW_RUNTIME})
espelho_deploy_beside(espelho platforms ${platform})
espelho_deploy_beside(espelho styles ${style})
# Qt's own texts in Portuguese, for its dialogs: Debian's translations, which are the same
# files on every system.
set(qt_translations)
foreach(file qt_pt_BR.qm qtbase_pt_BR.qm qt_pt_PT.qm)
    find_file(translation_${file} ${file} PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND qt_translations ${translation_${file}})
endforeach()
espelho_deploy_beside(espelho translations ${qt_translations})

install(TARGETS espelho RUNTIME DESTINATION .)
install(FILES ${qt_libraries} ${ESPELHO_MINGW_RUNTIME} DESTINATION .)
install(FILES ${platform} DESTINATION platforms)
install(FILES ${style} DESTINATION styles)
install(FILES ${qt_translations} DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
