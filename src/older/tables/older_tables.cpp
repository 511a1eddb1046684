/*
 * Maps the structs of the older tables to their columns, with a function for each layout that
 * names the column, the member and, where needed, the width. The channels of one record are split
 * over two tables of fifteen, which share channel_fields() and are joined again by
 * OlderRecord::channel(). OlderLookups::load() reads the look-up tables into vectors, and the find
 * functions scan these from the front. They hand out pointers into the vectors, so a result is
 * good only while the look-ups live and their rows stay unchanged.
 */
#include "older/tables/older_tables.h"

#include "records/table_names.h"

namespace varo::older {
namespace {

// Compares one member of each row with the value, chosen by a pointer to member. The first match
// wins where a key occurs twice. The match is exact, so names must agree in case as well.
template <class Row, class Key> const Row* find_row(const std::vector<Row>& rows, Key Row::*key, const Key& value) {
    const auto found = std::ranges::find(rows, value, key);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

// Channel 1 with "sclgain" gives "ch1sclgain", which is just ten characters; channel 16 gives
// "ch16sclgai". With a two-digit channel six characters of the item remain, so items must differ
// within their first six or two columns get the same name.
QByteArray channel_field(int channel, QByteArrayView item) {
    return ("ch" + QByteArray::number(channel) + item.toByteArray()).left(10);
}

// The channel number goes into the column names, so it must be the number within the whole record,
// 1 to 30, and not the index within one table. The two address columns exist only where remote is
// set.
void channel_fields(dbf::Fields& row, int channel, OlderChannel& value, bool remote) {
    row.text(channel_field(channel, "long"), value.long_name, 16);
    row.text(channel_field(channel, "short"), value.short_name, 6);
    row.text(channel_field(channel, "units"), value.units, 6);
    row.decimal(channel_field(channel, "scloff"), value.scloff, 20, 8);
    row.decimal(channel_field(channel, "sclgain"), value.sclgain, 20, 8);
    row.decimal(channel_field(channel, "caloff"), value.caloff, 20, 8);
    row.decimal(channel_field(channel, "calgain"), value.calgain, 20, 8);
    row.decimal(channel_field(channel, "comp1"), value.comp1, 20, 8);
    row.decimal(channel_field(channel, "comp2"), value.comp2, 20, 8);
    row.number(channel_field(channel, "probe"), value.probe, 3);
    row.number(channel_field(channel, "dp"), value.dp, 2);
    row.number(channel_field(channel, "modes"), value.modes, 3);
    if (remote) {
        row.number(channel_field(channel, "addr1"), value.addr1, 2);
        row.number(channel_field(channel, "addr2"), value.addr2, 2);
    }
}

void OlderMaster::fields(dbf::Fields& row, OlderMaster& master) {
    row.number("logtype", master.logtype, 3);
    row.number("logstatus", master.logstatus, 1);
    row.number("numofch", master.numofch, 2);
    row.number("vrefch", master.vrefch, 2);
    row.time("lastprog", master.lastprog);
    row.decimal("t1avgtime", master.T1avgtime, 10, 3);
    row.text("startcond", master.startcond);
    row.text("alarms", master.alarms);
    row.number("alarmdir", master.alarmdir, 3);
    row.logical("has_areset", master.has_areset);
    row.text("alarm1name", master.alarm1name, 20);
    row.text("alarm2name", master.alarm2name, 20);
    row.decimal("vref", master.vref, 10, 4);
    row.decimal("vrefok", master.vrefok, 10, 4);
    row.decimal("vrefdead", master.vrefdead, 10, 4);
    row.text("probes", master.probes);
    row.text("modes", master.modes);
    row.text("rprobes", master.rprobes);
    row.text("rmodes", master.rmodes);
    row.text("raddress", master.raddress);
    // Index 0 is channel 1, so the columns run from "ch1long" up to those of channel 15.
    for (int index = 0; index < channels_per_table; ++index)
        channel_fields(row, index + 1, master.channels[index], false);
}

void OlderSubmaster::fields(dbf::Fields& row, OlderSubmaster& submaster) {
    // Index 0 becomes 0 + 1 + 15 = 16, so this table's columns start at "ch16long" and go on to
    // channel 30, although its array starts at 0 again.
    for (int index = 0; index < channels_per_table; ++index)
        channel_fields(row, index + 1 + channels_per_table, submaster.channels[index], true);
}

// Channel 15 is the last of the master, at index 14; channel 16 is index 0 of the submaster and
// channel 30 its index 14. Numbers outside 1 to 30, such as 0 or 31, make at() throw
// std::out_of_range.
OlderChannel& OlderRecord::channel(int number) {
    return number <= channels_per_table ? master.channels.at(number - 1)
                                        : submaster.channels.at(number - 1 - channels_per_table);
}

// Casting away const is harmless as long as the other overload does no more than pick a reference.
// It must not start to write to the record.
const OlderChannel& OlderRecord::channel(int number) const {
    return const_cast<OlderRecord&>(*this).channel(number);
}

void CarrixMaster::fields(dbf::Fields& row, CarrixMaster& carrix) {
    row.decimal("vref", carrix.vref, 10, 4);
    row.decimal("vrefok", carrix.vrefok, 10, 4);
    row.decimal("vrefdead", carrix.vrefdead, 10, 4);
}

void OlderProbe::fields(dbf::Fields& row, OlderProbe& probe) {
    row.number("idnumber", probe.idnumber, 3);
    row.text("name", probe.name, 30);
    row.number("caltype", probe.caltype, 1);
    row.logical("intcal", probe.intcal);
    row.text("calunits", probe.calunits, 6);
    row.number("helpidnum", probe.helpidnum, 5);
    row.logical("allowcomp", probe.allowcomp);
    // The default of -99999999 with eight decimals takes 18 characters, so it fits the width of
    // 20.
    row.decimal("offset", probe.offset, 20, 8);
    row.decimal("gain", probe.gain, 20, 8);
    row.text("longdname", probe.longdname, 16);
    row.text("shortdname", probe.shortdname, 6);
    row.text("quantity", probe.quantity, 20);
    row.number("dispdplace", probe.dispdplace, 2);
    row.logical("intref", probe.intref);
    row.logical("negco", probe.negco);
    row.text("firsteq", probe.firsteq, 120);
    row.text("secondeq", probe.secondeq, 120);
    row.logical("allowpnt", probe.allowpnt);
    row.logical("allowavg", probe.allowavg);
    row.logical("allowmax", probe.allowmax);
    row.logical("allowmin", probe.allowmin);
    row.logical("hiresonly", probe.hiresonly);
    row.logical("allowsum", probe.allowsum);
}

void OlderUnit::fields(dbf::Fields& row, OlderUnit& unit) {
    row.text("qname", unit.qname, 20);
    row.text("unitname", unit.unitname, 30);
    row.text("unit", unit.unit, 6);
    row.decimal("offset", unit.offset, 20, 8);
    row.decimal("gain", unit.gain, 20, 8);
    row.logical("selected", unit.selected);
}

void OlderLogType::fields(dbf::Fields& row, OlderLogType& type) {
    row.number("logtypenum", type.logtypenum, 3);
    // The number starts at 1 and is raised after use, which gives the columns "ch1" to "ch30" in
    // the order of the array.
    for (int number = 1; QString & channel_type : type.channel_types)
        row.text("ch" + QByteArray::number(number++), channel_type, 12);
}

void OlderChannelType::fields(dbf::Fields& row, OlderChannelType& type) {
    row.text("name", type.name, 12);
    row.number("probes", type.probes, 3);
}

void Quantity::fields(dbf::Fields& row, Quantity& quantity) {
    row.text("name", quantity.name, 20);
    row.decimal("ulimit", quantity.Ulimit, 20, 6);
    row.decimal("llimit", quantity.Llimit, 20, 6);
}

void ThermoRow::fields(dbf::Fields& row, ThermoRow& value) {
    row.decimal("tempc", value.temperature, 10, 3);
    row.decimal("mv", value.millivolts, 12, 6);
}

// Takes the same members and widths as fields(); the column names alone differ, so a caller must
// pick the function that suits the table.
void ThermoRow::ktherm_fields(dbf::Fields& row, ThermoRow& value) {
    row.decimal("degc", value.temperature, 10, 3);
    row.decimal("value", value.millivolts, 12, 6);
}

// The values are matched to the members of OlderLookups by position, so both orders must change
// together. They are also read in this order, and a table that throws ends the load with no
// partial result.
OlderLookups OlderLookups::load(const QDir& folder) {
    return {dbf::load_records<OlderProbe>(table_path(folder, "probes")),
            dbf::load_records<OlderUnit>(table_path(folder, "units")),
            dbf::load_records<OlderLogType>(table_path(folder, "logtype")),
            dbf::load_records<OlderChannelType>(table_path(folder, "channeltype")),
            dbf::load_records<Quantity>(table_path(folder, "quanity"))};
}

const OlderProbe* OlderLookups::find_probe(int idnumber) const {
    return find_row(probes, &OlderProbe::idnumber, idnumber);
}

// Blanks are trimmed from the name asked for but not from the stored one, so a row whose own name
// has outer blanks is not found.
const OlderProbe* OlderLookups::find_probe_named(const QString& name) const {
    return find_row(probes, &OlderProbe::name, name.trimmed());
}

const OlderLogType* OlderLookups::find_logtype(int number) const {
    return find_row(logtypes, &OlderLogType::logtypenum, number);
}

const Quantity* OlderLookups::find_quantity(const QString& name) const {
    return find_row(quantities, &Quantity::name, name.trimmed());
}

// Keeps the first place at which a unit name occurs and passes over later repeats. A quantity
// without units gives an empty list.
QStringList OlderLookups::unit_names(const QString& quantity) const {
    QStringList names;
    for (const OlderUnit& unit : units)
        if (unit.qname == quantity.trimmed() && !names.contains(unit.unitname))
            names << unit.unitname;
    return names;
}

// If several units of the quantity are marked as selected, the first in table order is taken.
const OlderUnit* OlderLookups::default_unit(const QString& quantity) const {
    for (const OlderUnit& unit : units)
        if (unit.qname == quantity.trimmed() && unit.selected)
            return &unit;
    return nullptr;
}

} // namespace varo::older
