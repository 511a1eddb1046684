// A simulated logger as the line sees it: it takes commands and answers them, as well or as badly as it is told to.
#pragma once

#include "sim/device.h"
#include "sim/faults.h"
#include "sim/recorder.h"
#include "sim/wire.h"

namespace varo::sim {

struct Command {
    /// The five letters, as in "GINF1".
    QByteArray name;
    /// Without its CRC.
    QByteArray payload;

    friend bool operator==(const Command&, const Command&) = default;
};

/// Its pages, samples and memory are reached through the Recorder. It refuses with E1 an unknown command, with E2 a
/// bad CRC, with E3 an impossible argument and with E4 a NEXTP or PREVP before any GDATA.
class Logger final : public Device, public Recorder {
public:
    explicit Logger(Clock& clock, const Identity& identity = {});

    int baud_rate() const override { return baud_; }
    void set_baud_rate(int rate) { baud_ = rate; }
    void hear(const QByteArray& bytes, int baud) override;

    /// Without pacing, bytes take no time in either direction.
    void set_paced(bool paced);
    Microseconds time_sending() const { return to_computer_.busy_time(); }
    int packet_size() const { return packet_size_; }
    /// The sample count of the last status reply. The logger may have logged more since.
    int reported_count() const { return reported_count_; }
    /// The names in `commands`.
    std::vector<QByteArray> command_names() const;

    /// Every command sent at the right rate, also those that a fault then struck.
    std::vector<Command> commands;
    Faults faults;

private:
    struct Syntax;
    struct CalibrationPoint {
        double raw;
        double actual;
    };

    static Syntax syntax_of(const QByteArray& name);
    void receive(const QByteArray& bytes, int baud, Microseconds arrival);
    bool take_command();
    void answer(const Command& command, const Syntax& syntax, bool intact);

    QByteArray hello(const Command&);
    QByteArray get_status(const Command&);
    QByteArray get_page(const Command& command);
    QByteArray put_page(const Command& command);
    QByteArray get_channel(const Command& command);
    QByteArray put_channel(const Command& command);
    QByteArray start(const Command& command);
    QByteArray real_time(const Command& command);
    QByteArray first_packet(const Command& command);
    QByteArray later_packet(const Command& command);
    QByteArray set_packet_size(const Command& command);
    QByteArray change_baud(const Command& command);
    QByteArray synchronise(const Command& command);
    QByteArray calibration_point(const Command& command);
    QByteArray write_calibration(const Command& command);
    QByteArray execute_event(const Command&);

    Clock& line_clock_;
    Wire from_computer_;
    Wire to_computer_;
    int baud_ = 19200;
    QByteArray heard_;
    Microseconds last_heard_{0};
    int packet_size_ = 256;
    std::optional<std::int64_t> packet_address_;
    int reported_count_ = 0;
    std::map<int, std::array<std::optional<CalibrationPoint>, 2>> calibration_points_;
};

} // namespace varo::sim
