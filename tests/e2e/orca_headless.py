# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Runs the Orca screen reader with no sound device and no speech server: everything it
would say goes to its debug log, as "SPEECH OUTPUT" lines.
usage: orca_headless.py LOGFILE PREFSDIR

Orca's own launcher is left out: it refuses to start while another orca process of the same
user runs, and renames the process to "orca", which would stop the next one."""

import sys

sys.prefix = "/usr"
import pyatspi  # noqa: E402,F401  (loaded before Orca's modules, as Orca's launcher does)
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402

settings = orca.getSettingsManager()
settings.activate(sys.argv[2], {})
sys.exit(orca.main())
