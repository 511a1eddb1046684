/*
 * Turns logger readings and the actual values given for them into calibration offsets and gains.
 * One-point types return their figure directly. Two-point types need two calls, button 1 and then
 * button 2, with the first point kept in the host's state between them; the gain and offset are
 * left there too. An empty return therefore covers both a failure and a handled two-point call,
 * and the caller must look in the state to tell them apart.
 */
#include "older/calibration/varo_calibrate.h"

#include "platform/prompter.h"

#include <muParser.h>

#include <cmath>
#include <cstring>

namespace varo::older {
namespace {

// The list has gaps: 128 to 132 and 134 are not in it and take the ordinary path.
bool calibrates_itself(int probe) {
    static const std::array self{118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 133, 135, 136, 137, 138, 139};
    return std::ranges::find(self, probe) != self.end();
}

// Null means the probe has no table here, which sends the caller on to the other probe formulas.
// "ktherm" is not among these, as the caller picks it by log type and channel.
const char* therm_table_of(int probe) {
    switch (probe) {
    case 7:
        return "j3therm";
    case 8:
        return "n3therm";
    case 9:
        return "t3therm";
    case 53:
        return "k3therm";
    case 54:
        return "r3therm";
    default:
        return nullptr;
    }
}

// Only shows the message; each caller must still leave or skip its own store.
void refuse(CalibrationHost& host, const QString& why) {
    host.prompter.tell({.text = why, .title = "Calibration Failed", .icon = Icon::stop});
}

/// The first formula of probe 75 at a raw count; the count itself where the formula fails.
double first_equation(CalibrationHost& host, int channel, double count) {
    const OlderProbe* probe = host.lookups.find_probe(75);
    double x = count;
    double result = count;
    try {
        mu::Parser parser;
        // The parser keeps the address of x, so x must outlive the evaluation.
        parser.DefineVar("x", &x);
        parser.SetExpr(probe ? probe->firsteq.trimmed().toStdString() : std::string("x"));
        result = parser.Eval();
    } catch (const mu::Parser::exception_type& fault) {
        host.prompter.tell({.text = "Fault in First Equation. Output Channel " + QString::number(channel) + " " +
                                    QString::fromStdString(fault.GetMsg())});
        result = count;
    }
    // Reached after success and after a caught fault alike, so the host's handler is installed
    // again either way.
    if (host.error_slot && host.varo_error)
        host.error_slot->install(host.varo_error);
    return result;
}

} // namespace

// Interpolates linearly and needs rows in ascending temperature. With 20 degrees at 1.0 and 30 at
// 2.0, 25 gives 1 + 1 * (1 - 5 / 10) = 1.5. A temperature equal to the first row works, but one
// equal to the last has no row above it and gives nothing, as does an empty table.
std::optional<double> millivolts_at(const std::vector<ThermoRow>& table, double temperature) {
    const auto above = std::ranges::find_if(table, [&](const ThermoRow& row) { return row.temperature > temperature; });
    if (above == table.end() || above == table.begin())
        return std::nullopt;
    const ThermoRow& below = *(above - 1);
    const double span = above->temperature - below.temperature;
    return below.millivolts + (above->millivolts - below.millivolts) * (1 - (above->temperature - temperature) / span);
}

// The correction grows with the distance from 7 and from 25 degrees: 4 at 35 degrees becomes 4.09,
// while 7 stays 7 at any temperature.
double ph_compensated(double value, double temperature) {
    return value - 0.003 * (25 - temperature) * std::abs(7 - value);
}

std::optional<double> varo_calibrate(CalibrationHost& host, int lnchannel, int lncaltype, double lnactual, int lnbutton,
                                     double lnscaleoffset, double lnscalegain) {
    if (lnchannel < 1 || lnchannel > older_channels)
        return std::nullopt;
    const int probe = host.record.channel(lnchannel).probe;
    // These probes get 1.0 before the gain is checked or a reading is taken.
    if (calibrates_itself(probe))
        return 1.0;
    if (lnscalegain == 0) {
        refuse(host, "The scale gain is 0");
        return std::nullopt;
    }
    CalibrationReading reading;
    const auto read = [&] { return host.command && host.command(reading); };
    // Undoes the channel's scale, so points are compared in unscaled values: 70 with offset 20 and
    // gain 2 becomes 25. The zero check above protects this division.
    const auto base = [&](double value) { return (value - lnscaleoffset) / lnscalegain; };
    CalibrationState& state = host.state;

    if (lncaltype == 1 || lncaltype == 3) {
        if (!read())
            return std::nullopt;
        const double R = base(reading.rt_cal[lnchannel]);
        const double A = base(lnactual);
        // Type 1 gives the amount by which the reading is too high; type 3 below gives the factor
        // that brings it to the actual value, 2 for a reading of 50 against 100.
        if (lncaltype == 1)
            return R - A;
        if (R == 0) {
            refuse(host, "The reading is 0");
            return std::nullopt;
        }
        return A / R;
    }
    if (lncaltype != 2 && lncaltype != 5)
        return std::nullopt;
    if (lnbutton == 1) {
        // The first point is stored only after a successful read; a failed one leaves the earlier
        // point in place.
        if (read()) {
            state.cal_firstread_value = base(reading.rt_cal[lnchannel]);
            state.cal_firstread_actual = base(lnactual);
            state.cal_firstread_a2d = reading.rt_a2d[lnchannel];
        }
        return std::nullopt;
    }
    if (lnbutton != 2 || !read())
        return std::nullopt;

    const double R = base(reading.rt_cal[lnchannel]);
    const double A = base(lnactual);
    const double C1 = state.cal_firstread_a2d;
    const double C2 = reading.rt_a2d[lnchannel];
    const double R1 = state.cal_firstread_value;
    double A1 = state.cal_firstread_actual;
    const auto result = [&](double gain, double offset) {
        // Equal readings divide by zero and yield infinity or NaN. Refusing them here keeps the
        // previous gain and offset.
        if (!std::isfinite(gain) || !std::isfinite(offset)) {
            refuse(host, "The two calibration points give the same reading");
            return;
        }
        state.cal_2point_gain = gain;
        state.cal_2point_offset = offset;
    };
    state.cal_secondread_a2d = C2;

    // Log type 25 on channel 1 takes "ktherm" whatever its probe number.
    const char* therm = host.record.master.logtype == 25 && lnchannel == 1 ? "ktherm" : therm_table_of(probe);
    if (therm) {
        state.cal_secondread_actual = A;
        state.cal_secondread_value = R;
        const std::vector<ThermoRow>& table = host.therm_tables[therm];
        const std::optional<double> mv1 = millivolts_at(table, A1);
        const std::optional<double> mv2 = millivolts_at(table, A);
        if (!mv1 || !mv2) {
            refuse(host, "The temperature lies outside the thermocouple table");
            return std::nullopt;
        }
        const double G = (*mv1 - *mv2) / (C1 - C2);
        const bool second = std::abs(C2) >= std::abs(C1);
        const double Ck = second ? C2 : C1;
        const double mvk = second ? *mv2 : *mv1;
        // The offset is in millivolts, except for "ktherm", where dividing by the gain puts it in
        // counts. Counts 100 and 300 at 1 and 5 mV give a gain of 0.02 and an offset of 1, or 50
        // counts for "ktherm".
        result(G, std::strcmp(therm, "ktherm") == 0 ? (Ck * G - mvk) / G : Ck * G - mvk);
    } else if (probe == 23) {
        const double T = reading.rt_si[2];
        A1 = ph_compensated(A1, T);
        const double A2 = ph_compensated(lnactual, T);
        state.cal_firstread_actual = A1;
        state.cal_secondread_actual = A2;
        // The offset is the count at which the line crosses 7: counts 400 at 4 and 100 at 10 give
        // 250.
        result(-((A1 - 7) * 59.153 - (A2 - 7) * 59.153) / (C1 - C2), C1 - (C1 - C2) * (A1 - 7) / (A1 - A2));
    } else if (probe == 75) {
        state.cal_secondread_actual = A;
        const double S1 = reading.rt_si[1];
        const double S2 = reading.rt_si[2];
        const auto comp = [&](double x) { return (S1 - 15) * 0.00064 * x - (S2 - 15) * 0.3; };
        // The correction depends on the value being corrected, so it is worked out once from the
        // actual value and again from that first result.
        const auto compensated = [&](double actual) { return actual - comp(actual - comp(actual)); };
        const double K1 = compensated(A1);
        const double K2 = compensated(A);
        const double E1 = first_equation(host, lnchannel, C1);
        const double E2 = first_equation(host, lnchannel, C2);
        const double G = (K1 - K2) / (E1 - E2);
        result(G, E1 * G - K1);
    } else if (probe == 76) {
        // The two points are taken as 90 apart, with the first as zero: counts 100 and 1000 give
        // gain 0.1 and offset 10.
        const double G = -90 / (C1 - C2);
        result(G, C1 * G);
        if (host.set_scale_gain_box && std::isfinite(G))
            host.set_scale_gain_box(lnactual);
    } else if (probe == 82) {
        state.cal_secondread_actual = A;
        // Only the first point's count enters this formula; 32768, half of 65536, gives 15000.
        const double ohms = 15000 * C1 / (65536 - C1);
        const double M = 3775212 * A / 100000;
        result((std::log10(M / A1) / std::log10(ohms)) / 1.288, 3775212 - M);
    } else {
        double A2 = A;
        if (probe == 59) {
            const int compensating = static_cast<int>(host.record.channel(lnchannel).comp1);
            // A compensating channel outside the valid range falls back to 25 degrees, at which
            // the pH correction is zero.
            const double T = compensating >= 1 && compensating <= older_channels ? reading.rt_si[compensating] : 25;
            A1 = ph_compensated(A1, T);
            A2 = ph_compensated(A2, T);
            state.cal_firstread_actual = A1;
        }
        state.cal_secondread_actual = A2;
        state.cal_secondread_value = R;
        const double G = (A1 - A2) / (R1 - R);
        const bool second = std::abs(R) >= std::abs(R1);
        // The offset is subtracted after the gain and is taken from the point with the larger
        // reading. Readings 10 and 60 for actual 0 and 100 give gain 2 and offset 60 * 2 - 100 =
        // 20.
        result(G, (second ? R : R1) * G - (second ? A2 : A1));
    }
    return std::nullopt;
}

} // namespace varo::older
