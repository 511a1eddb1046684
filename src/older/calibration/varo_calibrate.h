// The older calibration arithmetic: from the logger's reading and the actual value that the user gives, a calibration
// offset, a gain, or from two points taken in two calls both, with variants for thermocouples, pH, compensated and
// light probes.
#pragma once

#include "older/maintenance/error_handler.h"
#include "older/tables/older_tables.h"

#include <map>
#include <optional>

namespace varo {
class Prompter;
}

namespace varo::older {

/// The real-time values of all channels, by channel number 1 to 30 (index 0 is unused).
struct CalibrationReading {
    /// In display units.
    std::array<double, older_channels + 1> rt_cal{};
    /// The raw converter count.
    std::array<double, older_channels + 1> rt_a2d{};
    /// In SI units.
    std::array<double, older_channels + 1> rt_si{};
};

/// What is kept between the first and the second point, and the two-point result.
struct CalibrationState {
    double cal_firstread_value = 0;
    double cal_firstread_actual = 0;
    double cal_firstread_a2d = 0;
    double cal_secondread_value = 0;
    double cal_secondread_actual = 0;
    double cal_secondread_a2d = 0;
    double cal_2point_gain = 0;
    double cal_2point_offset = 0;
};

struct CalibrationHost {
    const OlderRecord& record;
    const OlderLookups& lookups;
    Prompter& prompter;
    CalibrationState& state;
    /// Reads the real-time values of all channels ("Downloading Calibration Data"); false when that failed.
    std::function<bool(CalibrationReading&)> command;
    /// The thermocouple tables by name: "ktherm", "j3therm", "n3therm", "t3therm", "k3therm", "r3therm".
    std::map<QString, std::vector<ThermoRow>> therm_tables;
    /// The scale-gain box of the calibration control in front; empty where there is none.
    std::function<void(double)> set_scale_gain_box;
    ErrorHandlerSlot* error_slot = nullptr;
    VaroError* varo_error = nullptr;
};

/// 1 for a probe that calibrates itself, the offset for type 1, the gain for type 3. Nothing stands for the logical
/// true of every other case; the two-point result is then in the state.
std::optional<double> varo_calibrate(CalibrationHost& host, int lnchannel, int lncaltype, double lnactual, int lnbutton,
                                     double lnscaleoffset, double lnscalegain);

/// Straight-line interpolation between the first row whose temperature exceeds `temperature` and the row before it.
/// Nothing when there are not two such rows.
std::optional<double> millivolts_at(const std::vector<ThermoRow>& table, double temperature);

/// A pH value compensated for the temperature.
double ph_compensated(double value, double temperature);

} // namespace varo::older
