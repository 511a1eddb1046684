/*
 * Loads the look-up tables from one folder into vectors and finds logger types and probes in them
 * by number. Each record type lists its columns in a static fields(), through which load() fills
 * one vector after another. The find methods that return pointers point into those vectors, so a
 * result is good only while the Lookups object lives and its rows stay put.
 */
#include "records/lookups.h"

#include "records/table_names.h"

namespace varo {
namespace {

// Searches from the front by the member that `key` points to. When a number occurs twice the first
// row wins, so the order of the table matters.
template <class Record> const Record* find_row(const std::vector<Record>& rows, int Record::*key, int value) {
    const auto found = std::ranges::find(rows, value, key);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

void LogType::fields(dbf::Fields& row, LogType& type) {
    row.number("id", type.id, 3);
    row.text("shortname", type.shortname, 12);
    row.text("longname", type.longname, 50);
    row.number("channels", type.channels, 2);
    row.number("vrefch", type.vrefch, 2);
    // The names have no leading zero: the third channel is `c3`, unlike the `c03...` names of the
    // channel tables.
    for (int number = 1; QString & channel_type : type.channel_types)
        row.text('c' + QByteArray::number(number++), channel_type, 12);
}

void Probe::fields(dbf::Fields& row, Probe& probe) {
    row.number("pnumber", probe.pnumber, 3);
    row.text("pname", probe.pname, 40);
    // `long` and `short` are C++ keywords, so these two members cannot be named after their
    // columns.
    row.text("long", probe.long_name, 16);
    row.text("short", probe.short_name, 6);
    row.text("quantity", probe.quantity, 20);
    row.number("equation", probe.equation, 3);
    row.number("caltype", probe.caltype, 1);
    row.logical("allow_sum", probe.allow_sum);
    row.number("rt_type", probe.rt_type, 2);
    row.number("rt_col", probe.rt_col, 2);
    row.real("min", probe.min);
    row.real("max", probe.max);
}

void ChannelType::fields(dbf::Fields& row, ChannelType& type) {
    row.text("name", type.name, 12);
    row.number("probe", type.probe, 3);
}

void Unit::fields(dbf::Fields& row, Unit& unit) {
    row.text("qname", unit.qname, 20);
    row.text("unitname", unit.unitname, 30);
    row.text("unit", unit.unit, 5);
    row.number("decplace", unit.decplace, 2);
    row.real("offset", unit.offset);
    row.real("gain", unit.gain);
}

void Period::fields(dbf::Fields& row, Period& period) {
    row.text("name", period.name, 20);
    row.number("value", period.value, 8);
    row.number("avsubint", period.avsubint, 5);
}

void NamedCode::fields(dbf::Fields& row, NamedCode& entry) {
    row.number("code", entry.code, 3);
    row.text("name", entry.name, 40);
}

void Named::fields(dbf::Fields& row, Named& entry) {
    row.text("name", entry.name, 40);
}

void YSpan::fields(dbf::Fields& row, YSpan& span) {
    row.real("span", span.span);
    row.real("div_width", span.div_width);
    row.number("dec_places", span.dec_places, 2);
}

Lookups Lookups::load(const QDir& folder) {
    Lookups lookups;
    // Record is deduced from the vector. The compiler cannot notice a wrong table name:
    // `event_type` and `con_trigger` are both NamedCode, and swapping them would still build.
    const auto load = [&]<class Record>(const char* table, std::vector<Record>& rows) {
        rows = dbf::load_records<Record>(table_path(folder, table));
    };
    load("logtype", lookups.logtype);
    load("probes", lookups.probes);
    load("channeltype", lookups.channeltype);
    load("units", lookups.units);
    load("period", lookups.period);
    load("event_type", lookups.event_type);
    load("con_trigger", lookups.con_trigger);
    load("smsoptions1", lookups.smsoptions1);
    load("yspan", lookups.yspan);
    // Lets a reader take the first row whose span is large enough: with 5, 10 and 20, a span of 7
    // gets 10. Rows of equal span keep their table order.
    std::ranges::stable_sort(lookups.yspan, {}, &YSpan::span);
    return lookups;
}

const LogType* Lookups::find_logtype(int id) const {
    return find_row(logtype, &LogType::id, id);
}

const Probe* Lookups::find_probe(int pnumber) const {
    return find_row(probes, &Probe::pnumber, pnumber);
}

bool Lookups::find_allow_sum(int pnumber) const {
    const Probe* probe = find_probe(pnumber);
    return probe && probe->allow_sum;
}

// A row may hold 0 as well, so a caller that must tell a missing probe from such a row needs
// find_probe().
int Lookups::find_cal_type(int pnumber) const {
    const Probe* probe = find_probe(pnumber);
    return probe ? probe->caltype : 0;
}

} // namespace varo
