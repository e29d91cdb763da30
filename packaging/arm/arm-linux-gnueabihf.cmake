# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# 32-bit ARM with hardware floating point (Debian's armhf): every Raspberry Pi from the
# Pi 2 on, with the 32-bit system.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(triplet arm-linux-gnueabihf)
set(qemu qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
