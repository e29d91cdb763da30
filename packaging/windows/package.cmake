# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# The Windows packages: an installer, which school IT departments can also run silently
# (/S), and a zip of the same folder for machines where nothing may be installed.

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY espelho)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY espelho)
# The Start menu entry: espelho.exe, named "espelho", at the top of the install folder
# (CPack's shortcut would otherwise point into bin\).
set(CPACK_PACKAGE_EXECUTABLES espelho espelho)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# And beside it the lab notebook's, as the desktop entry's action on Linux.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Caderno de medidas.lnk' '$INSTDIR\\\\espelho.exe' '--caderno'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Caderno de medidas.lnk'")

# A 64-bit installer: it installs into "Program Files" and registers in the 64-bit view.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME espelho)
set(CPACK_NSIS_DISPLAY_NAME espelho)
set(CPACK_NSIS_MUI_ICON ${ESPELHO_ICO})
set(CPACK_NSIS_MUI_UNIICON ${ESPELHO_ICO})
# The icon of the entry in Windows' list of installed apps.
set(CPACK_NSIS_INSTALLED_ICON_NAME espelho.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_CONTACT ${CPACK_PACKAGE_CONTACT})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
