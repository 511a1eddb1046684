// The tables of the older logger record and its look-ups, each in a layout of its own. The live tables do not use
// them: only the older controls read and write them.
#pragma once

#include "platform/dbf/layout.h"

#include <QDir>

namespace varo::older {

constexpr int channels_per_table = 15;
constexpr int older_channels = 30;

/// The name of a channel field: "ch", the number, the item, cut to the ten characters that a field name may have.
QByteArray channel_field(int channel, QByteArrayView item);

/// The set-up of one channel of the older record.
struct OlderChannel {
    QString long_name;
    QString short_name;
    QString units;
    double scloff = 0;
    double sclgain = 1;
    double caloff = 0;
    double calgain = 1;
    double comp1 = 0;
    double comp2 = 0;
    int probe = 0;
    int dp = 0;
    /// Bits 0-3 the readings kept, 4 the internal reference, 5 a negative coefficient, 7 high resolution.
    int modes = 0;
    /// The remote module and its channel, for channels 16 to 30 only; 0 is none.
    int addr1 = 0;
    int addr2 = 0;

    friend bool operator==(const OlderChannel&, const OlderChannel&) = default;
};

/// Fields of one channel, which the two record tables share.
void channel_fields(dbf::Fields& row, int channel, OlderChannel& value, bool remote);

/// The older logger record, table `master`: the logger and its channels 1 to 15.
struct OlderMaster {
    int logtype = 0;
    /// 3 running, 0 stopped.
    int logstatus = 0;
    int numofch = 0;
    int vrefch = 0;
    LoggerTime lastprog;
    double T1avgtime = 0;
    /// Bit 7 of the first byte: a condition is set (start_condition_bytes()).
    Text<3> startcond = Text<3>::zeros();
    /// Four bytes for each of six alarms.
    Text<24> alarms = Text<24>::zeros();
    /// Bit n - 1 belongs to alarm n; set means the alarm is not cleared.
    int alarmdir = 0;
    bool has_areset = false;
    QString alarm1name;
    QString alarm2name;
    double vref = 0;
    double vrefok = 0;
    double vrefdead = 0;
    /// One byte per channel: probe numbers and mode bytes of 1-15, then of 16-30, then the remote address bytes.
    Text<15> probes = Text<15>::zeros();
    Text<15> modes = Text<15>::zeros();
    Text<15> rprobes = Text<15>::zeros();
    Text<15> rmodes = Text<15>::zeros();
    Text<15> raddress = Text<15>::zeros();
    std::array<OlderChannel, channels_per_table> channels;

    static void fields(dbf::Fields& row, OlderMaster& master);
};

/// Table `submaster`: channels 16 to 30 of the same record.
struct OlderSubmaster {
    std::array<OlderChannel, channels_per_table> channels;

    static void fields(dbf::Fields& row, OlderSubmaster& submaster);
};

/// The record in view of both tables.
struct OlderRecord {
    OlderMaster master;
    OlderSubmaster submaster;

    /// By channel number, 1 to 30.
    OlderChannel& channel(int number);
    const OlderChannel& channel(int number) const;
};

/// Table `carrix_master`: the battery of a data transport device.
struct CarrixMaster {
    double vref = 0;
    double vrefok = 0;
    double vrefdead = 0;

    static void fields(dbf::Fields& row, CarrixMaster& carrix);
};

/// A row of the older `probes` table.
struct OlderProbe {
    int idnumber = 0;
    QString name;
    /// 0 none, 1 one point for the offset, 2 two points, 3 one point for the gain.
    int caltype = 0;
    bool intcal = false;
    QString calunits;
    int helpidnum = 0;
    bool allowcomp = false;
    /// -99999999 is no default calibration.
    double offset = -99999999;
    double gain = 1;
    QString longdname;
    QString shortdname;
    QString quantity;
    int dispdplace = 2;
    bool intref = false;
    bool negco = false;
    /// Formulas over x that turn a raw count into a value in SI units, the first then the second.
    QString firsteq = "x";
    QString secondeq = "x";
    bool allowpnt = true;
    bool allowavg = true;
    bool allowmax = true;
    bool allowmin = true;
    bool hiresonly = false;
    bool allowsum = false;

    static constexpr double no_default = -99999999;

    static void fields(dbf::Fields& row, OlderProbe& probe);
};

struct OlderUnit {
    QString qname;
    QString unitname;
    QString unit;
    double offset = 0;
    double gain = 1;
    /// The default unit of its quantity.
    bool selected = false;

    static void fields(dbf::Fields& row, OlderUnit& unit);
};

struct OlderLogType {
    int logtypenum = 0;
    /// The fields `Ch1` to `Ch30`: the channel type of each channel.
    std::array<QString, older_channels> channel_types;

    static void fields(dbf::Fields& row, OlderLogType& type);
};

/// One probe that a channel type allows.
struct OlderChannelType {
    QString name;
    int probes = 0;

    static void fields(dbf::Fields& row, OlderChannelType& type);
};

/// A row of `quanity`: the limits of a measured quantity.
struct Quantity {
    QString name;
    double Ulimit = 0;
    double Llimit = 0;

    static void fields(dbf::Fields& row, Quantity& quantity);
};

/// A row of a thermocouple table: a temperature and its millivolts. `ktherm` names its fields apart.
struct ThermoRow {
    double temperature = 0;
    double millivolts = 0;

    static void fields(dbf::Fields& row, ThermoRow& value);
    static void ktherm_fields(dbf::Fields& row, ThermoRow& value);
};

struct OlderLookups {
    std::vector<OlderProbe> probes;
    std::vector<OlderUnit> units;
    std::vector<OlderLogType> logtypes;
    std::vector<OlderChannelType> channeltypes;
    std::vector<Quantity> quantities;

    /// Reads the tables `probes`, `units`, `logtype`, `channeltype` and `quanity` of a folder in the older layout.
    /// Throws a FileError.
    static OlderLookups load(const QDir& folder);

    /// Null when there is no such row.
    const OlderProbe* find_probe(int idnumber) const;
    const OlderProbe* find_probe_named(const QString& name) const;
    const OlderLogType* find_logtype(int number) const;
    const Quantity* find_quantity(const QString& name) const;
    /// The `unitname` of each unit of a quantity, each once, in table order.
    QStringList unit_names(const QString& quantity) const;
    /// Null when the quantity has no default unit.
    const OlderUnit* default_unit(const QString& quantity) const;
};

} // namespace varo::older
