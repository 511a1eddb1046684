// The look-up tables: logger types, probes, units, periods, event types and the like, as delivered in data/lookups.
#pragma once

#include "platform/dbf/layout.h"
#include "records/record_set.h"

#include <QDir>

namespace varo {

struct LogType {
    int id = 0;
    QString shortname;
    QString longname;
    std::uint8_t channels = 0;
    std::uint8_t vrefch = 0;
    /// The fields `c1` to `c30`: the ChannelType name of each channel.
    std::array<QString, max_channels> channel_types;

    static void fields(dbf::Fields& row, LogType& type);
};

struct Probe {
    int pnumber = 0;
    QString pname;
    QString long_name;
    QString short_name;
    QString quantity;
    std::uint8_t equation = 0;
    int caltype = 0;
    bool allow_sum = false;
    /// The gauge: its kind, its colour scheme and its range.
    int rt_type = 0;
    int rt_col = 0;
    double min = 0;
    double max = 0;

    static void fields(dbf::Fields& row, Probe& probe);
};

/// One probe that a type of channel allows.
struct ChannelType {
    QString name;
    int probe = 0;

    static void fields(dbf::Fields& row, ChannelType& type);
};

struct Unit {
    QString qname;
    QString unitname;
    QString unit;
    int decplace = 0;
    double offset = 0;
    double gain = 1;

    static void fields(dbf::Fields& row, Unit& unit);
};

struct Period {
    QString name;
    std::uint32_t value = 0;
    std::uint16_t avsubint = 0;

    static void fields(dbf::Fields& row, Period& period);
};

/// A row of `event_type`, `con_trigger` or `Condition_type`.
struct NamedCode {
    int code = 0;
    QString name;

    static void fields(dbf::Fields& row, NamedCode& entry);
};

/// A row of `smsoptions1` or `language`.
struct Named {
    QString name;

    static void fields(dbf::Fields& row, Named& entry);
};

/// The value divisions of a printed graph, for spans up to `span`.
struct YSpan {
    double span = 0;
    double div_width = 0;
    int dec_places = 0;

    static void fields(dbf::Fields& row, YSpan& span);
};

struct Lookups {
    std::vector<LogType> logtype;
    std::vector<Probe> probes;
    std::vector<ChannelType> channeltype;
    std::vector<Unit> units;
    std::vector<Period> period;
    std::vector<NamedCode> event_type;
    std::vector<NamedCode> con_trigger;
    std::vector<Named> smsoptions1;
    /// In order of span.
    std::vector<YSpan> yspan;

    /// Throws a FileError.
    static Lookups load(const QDir& folder);

    /// Null when there is no such row.
    const LogType* find_logtype(int id) const;
    const Probe* find_probe(int pnumber) const;

    /// False and 0 for a probe that has no row.
    bool find_allow_sum(int pnumber) const;
    int find_cal_type(int pnumber) const;
};

} // namespace varo
