// What the probes on a water main would sense through the day. The same moment always gives the same figure.
#pragma once

#include "codec/logger_time.h"

namespace varo::sim {

/// Before calibration and scale. A probe that counts gives its count over `period` seconds.
double raw_input(int probe, int channel, LoggerTime time, int period);

} // namespace varo::sim
