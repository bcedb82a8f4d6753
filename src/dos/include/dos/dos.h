#pragma once

// The DOS machine: the small PC the program believes it runs on, mapped onto Linux. Drive
// letters are links in the machine folder, paths are DOS paths, files and directory search
// behave as DOS services do, the environment lives in a file of the machine folder, and the
// clock and printer are replaceable so that tests run against a temporary machine.
// This module knows nothing of the terminal or the framework: the screen is reached only
// through the hooks the layer above sets.

#include "dos/allocation.h"
#include "dos/bios.h"
#include "dos/clock.h"
#include "dos/date_time.h"
#include "dos/dos_error.h"
#include "dos/environment.h"
#include "dos/file_faults.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "dos/printer.h"
#include "dos/restart_result.h"
#include "dos/search_rec.h"
#include "dos/wildcard.h"
