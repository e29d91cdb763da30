# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# Cross-builds for a Debian architecture with Debian's cross compiler and that
# architecture's own Debian packages (Qt among them), installed beside the build machine's
# through multiarch. The including file sets CMAKE_SYSTEM_PROCESSOR and triplet.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})

# Programs (moc, uic, dpkg-shlibdeps) from the build machine; libraries from the target's
# multiarch folders, which live in the same tree as the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# ARM programs run on this machine through qemu, with the ARM libraries installed here.
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu};-L;/)
