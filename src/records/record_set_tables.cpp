/*
 * Spreads record sets over three tables and puts them together again. The first table holds the
 * logger fields; the other two hold channels 1 to 15 and 16 to 30, tied to their set by `sync`.
 * from_tables() notes which sets had no channel record and which channel records went unused, and
 * tables() relies on both notes to write back the same records, though perhaps in another order.
 */
#include "records/record_set_tables.h"

#include "platform/dbf/layout.h"

#include <QHash>
#include <QSet>

namespace varo {
namespace {

// Two tables of 15 must cover max_channels exactly, as channel() throws for a number above 30.
constexpr int channels_per_table = 15;

/// A name such as "c07mode", made without an allocation because every record names hundreds of them.
class Numbered {
public:
    // `digits` is the least number of digits: 7 with 2 gives "c07mode", while 10 with 1 gives
    // "white10". The number must be below 100 and the whole name must fit the 16 bytes of name_;
    // the longest names made here, such as "c07powerup", take 10.
    Numbered(std::string_view start, int number, int digits, std::string_view end) {
        char* next = std::ranges::copy(start, name_.begin()).out;
        if (digits == 2 || number > 9)
            *next++ = static_cast<char>('0' + number / 10);
        *next++ = static_cast<char>('0' + number % 10);
        size_ = std::ranges::copy(end, next).out - name_.begin();
    }

    // The view points into this object. A temporary passed straight to a row call lives until that
    // call ends, but a view must not be kept for longer.
    operator QByteArrayView() const { return {name_.data(), size_}; }

private:
    std::array<char, 16> name_{};
    qsizetype size_;
};

// The same list serves reading and writing, so a changed name or width changes the table's format
// in both directions.
void logger_fields(dbf::Fields& row, RecordSet& set) {
    row.number("logtype", set.logtype, 3);
    row.text("serialnum", set.serialnum);
    row.number("firmmajor", set.firmmajor, 3);
    row.number("firmminor", set.firmminor, 3);
    row.number("period", set.period, 10);
    row.number("trips", set.trips, 5);
    row.time("start", set.start);
    row.time("stop", set.stop);
    row.time("lastsync", set.lastsync);
    row.time("lastprog", set.lastprog);
    row.number("lpapp", set.lpapp, 3);
    row.number("lpmajor", set.lpmajor, 3);
    row.number("lpminor", set.lpminor, 3);
    row.number("stdbaud", set.stdbaud, 3);
    row.text("user", set.user);
    row.text("project", set.project);
    row.text("location", set.location);
    row.number("lcd_p_u", set.lcd_p_u, 3);
    row.number("lcd_f_u", set.lcd_f_u, 3);
    row.number("lcd_v_c", set.lcd_v_c, 3);
    row.byte("lcd_ctrl", set.lcd_ctrl);
    row.number("sms_ctrl", set.sms_ctrl, 3);
    row.text("conditions", set.conditions);
    row.text("eventmap", set.eventmap);
    for (int number = 1; SmsAlarm & alarm : set.sms) {
        row.byte(Numbered("sms", number, 1, "type"), alarm.type);
        row.byte(Numbered("sms", number, 1, "wait"), alarm.wait);
        row.text(Numbered("sms", number, 1, "num"), alarm.num);
        // The increment belongs in the last of the four calls, so that all of them use the same
        // number.
        row.text(Numbered("sms", number++, 1, "msg"), alarm.msg);
    }
    row.text("tcpip1", set.tcpip1);
    row.text("tcpip2", set.tcpip2);
    row.text("ftperrorph", set.ftperrorph);
    row.text("gatewayurl", set.gatewayurl);
    row.text("destinaurl", set.destinaurl);
    row.text("gateuser", set.gateuser);
    row.text("gatepass", set.gatepass);
    row.text("destinuser", set.destinuser);
    row.text("destinpass", set.destinpass);
    row.text("loggeruser", set.loggeruser);
    row.text("loggerpass", set.loggerpass);
    row.text("poly", set.poly);
    for (int number = 1; auto& phone : set.white)
        row.text(Numbered("white", number++, 1, ""), phone);
    row.number("logstatus", set.logstatus, 3);
    row.number("totsamples", set.totsamples, 10);
    row.number("mem_point", set.mem_point, 10);
    row.time("logtime", set.logtime);
    row.number("numofch", set.numofch, 3);
    row.number("vrefch", set.vrefch, 3);
    row.text("descript", set.descript, RecordSet::descript_width);
    row.text("sync", set.sync);
    row.logical("active", set.active);
    row.logical("live", set.live);
}

void logger_fields(dbf::Fields& row, Template& set) {
    // Without the cast this overload would call itself without end.
    logger_fields(row, static_cast<RecordSet&>(set));
    row.text("free", set.free);
    row.logical("is_loc", set.is_loc);
}

// The half is a template parameter because the layout takes a function with no room for a further
// argument. Half 0 covers 0 × 15 + 1 = 1 to 15, half 1 covers 16 to 30.
template <int Half> void channel_fields(dbf::Fields& row, RecordSet& set) {
    for (int number = Half * channels_per_table + 1; number <= (Half + 1) * channels_per_table; ++number) {
        Channel& channel = set.channel(number);
        const auto named = [&](std::string_view item) { return Numbered("c", number, 2, item); };
        row.number(named("probe"), channel.probe, 3);
        row.byte(named("mode"), channel.mode);
        row.byte(named("eq"), channel.eq);
        row.text(named("long"), channel.long_name);
        row.text(named("short"), channel.short_name);
        row.real(named("offset"), channel.offset);
        row.real(named("gain"), channel.gain);
        row.real(named("soffset"), channel.soffset);
        row.real(named("sgain"), channel.sgain);
        row.number(named("avsbint"), channel.avsbint, 5);
        row.decimal(named("powerup"), channel.powerup, 6, 2);
        row.text(named("units"), channel.units);
        row.number(named("dec"), channel.dec, 3);
        row.byte(named("event"), channel.event);
    }
    // Both channel tables repeat the key, as from_tables() has nothing else to match their records
    // by.
    row.text("sync", set.sync);
}

dbf::Layout<RecordSet> channel_layout(int half) {
    return dbf::Layout<RecordSet>(half == 0 ? channel_fields<0> : channel_fields<1>);
}

QByteArray key_of(const RecordSet& set) {
    return set.sync.bytes().toByteArray();
}

} // namespace

template <class Set> TrioContent<Set> TrioContent<Set>::from_tables(const TableTrio& tables) {
    TrioContent content{dbf::Layout<Set>(logger_fields).records(tables[0])};
    for (const int half : {0, 1}) {
        const std::vector<RecordSet> records = channel_layout(half).records(tables[half + 1]);
        QHash<QByteArray, const RecordSet*> first_with_key;
        // Runs backwards so that the first record with a key overwrites the later ones: of A1, B,
        // A2, key A ends at A1. The pointers stay good because `records` is not changed after
        // this.
        for (auto record = records.rbegin(); record != records.rend(); ++record)
            first_with_key[key_of(*record)] = &*record;

        QSet<const RecordSet*> used;
        for (Set& set : content.sets) {
            // Null when no record has the key. Sets that share a key get the same record.
            const RecordSet* record = first_with_key.value(key_of(set));
            set.lacks_channel_record[half] = record == nullptr;
            const int first = half * channels_per_table;
            // Copies this half alone. The record's other channels were not in its table and hold
            // defaults, which would wipe out those of the other half.
            if (record)
                std::copy_n(record->channels.begin() + first, channels_per_table, set.channels.begin() + first);
            // May add null, which matches no record's address below.
            used += record;
        }
        // Tested by address, not by key, so a second record with a used key is kept too: A2 above
        // ends up here.
        for (const RecordSet& record : records)
            if (!used.contains(&record))
                content.unused[half].push_back(record);
    }
    return content;
}

template <class Set> TableTrio TrioContent<Set>::tables() const {
    const auto channel_table = [&](int half) {
        std::vector<std::reference_wrapper<const RecordSet>> records;
        // A set that came without a channel record gets none now, so the gap is still recognised
        // at the next reading.
        for (const Set& set : sets)
            if (!set.lacks_channel_record[half])
                records.emplace_back(set);
        // Must come after the records of the sets: from_tables() takes the first with a key, and a
        // kept duplicate placed earlier would replace the set's own channels.
        records.insert(records.end(), unused[half].begin(), unused[half].end());
        return channel_layout(half).table(records);
    };
    return {dbf::Layout<Set>(logger_fields).table(sets), channel_table(0), channel_table(1)};
}

// The member definitions are in this source file, so another kind of set needs its own line here,
// or its users will not link.
template struct TrioContent<RecordSet>;
template struct TrioContent<Template>;

} // namespace varo
