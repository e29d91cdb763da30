# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

# 64-bit ARM (Debian's arm64): Raspberry Pi 3, 4, 5 and 400 with the 64-bit system, ARM laptops.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triplet aarch64-linux-gnu)
set(qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
