// Writes a small seed corpus for each fuzz target into the folder it is given: sound replies, tables, memory images
// and saved files made by the programs' own code and the simulated logger, which the fuzzers then spoil.
#include "codec/crc.h"
#include "link/protocol/pages.h"
#include "link/protocol/reply.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/record_set_tables.h"
#include "sim/logger.h"
#include "support/fuzz_input.h"
#include "support/workbench.h"

#include <QDir>

#include <cstdio>

using namespace varo;

namespace {

/// Lays out bytes as FuzzedDataProvider takes them: numbers from the end, byte strings from the front.
class SeedWriter {
public:
    // The range is the highest value less the lowest, and the value is the distance from the
    // lowest, as ConsumeIntegralInRange reckons. For -1 to 1100 and a wanted 10 that is range 1101
    // and value 11, stored as the bytes 0B 00.
    void number(std::uint64_t range, std::uint64_t value, int bits = 32) {
        // The provider takes the last byte first, as the most significant: in the file a number is little-endian.
        QByteArray taken;
        // The range settles how many bytes are written, up to the given bits: 15 takes one, 65535
        // takes two. One byte too many or too few would shift the numbers read after it.
        for (int offset = 0; offset < bits && (range >> offset) > 0; offset += 8)
            taken += static_cast<char>(value >> offset);
        // The provider works backwards from the end, so a later number has to stand before the
        // earlier ones.
        back_ = taken + back_;
    }
    void bytes(const QByteArray& bytes) { front_ += bytes; }
    QByteArray data() const { return front_ + back_; }

private:
    QByteArray front_;
    QByteArray back_;
};

void write_seed(const QDir& folder, const QString& target, const QString& name, const QByteArray& bytes) {
    folder.mkpath(target);
    replace_file(folder.filePath(target + '/' + name), bytes);
}

// A reply without payload gets no CRC either: OK gives four bytes, while AK with ten bytes of
// payload gives 4 + 10 + 2 = 16.
QByteArray reply(const char* code, const QByteArray& payload = {}) {
    return QByteArray("$") + code + '\r' + (payload.isEmpty() ? QByteArray() : Add_CRC(payload));
}

// Multiplying by 7 and keeping the low byte gives 256 different values before the pattern repeats;
// index 37 gives 259, kept as 3.
QByteArray counting(int size) {
    QByteArray bytes(size, 0);
    for (int index = 0; index < size; ++index)
        bytes[index] = static_cast<char>(index * 7);
    return bytes;
}

// The numbers follow the order in which the framing target draws them: first a length for each
// reply code, then for each piece a choice and a size.
void framing_seeds(const QDir& folder) {
    SeedWriter seed;
    for (int code = 0; code <= static_cast<int>(Reply::GA); ++code) {
        const auto reply = static_cast<Reply>(code);
        const int size = reply == Reply::AK   ? 10
                         : reply == Reply::LS ? 13
                         : reply == Reply::RT ? 22
                         : reply == Reply::GC ? channel_page_size
                         : is_packet(reply)   ? 256
                         : page_of(reply)     ? page_size(page_of(reply))
                                              : 0;
        seed.number(1101, size + 1);
    }
    const QByteArray stream = reply("OK") + reply("AK", counting(10)) + "noise" + reply("LS", counting(13)) +
                              reply("XY") + reply("DA", counting(256)) + reply("G1", counting(page_size(1))) +
                              reply("E2") + reply("DN");
    // Pieces of 40 bytes split the longer replies. The choice 5 is not 0, so the target does not
    // cut a reply short, and a shorter last piece is handed over as it is.
    for (qsizetype at = 0; at < stream.size(); at += 40) {
        seed.number(15, 5);
        seed.number(64, 40, 64);
        seed.bytes(stream.mid(at, 40));
    }
    write_seed(folder, "framing", "replies", seed.data());
}

void dbf_seeds(const QDir& folder, const Dataset& rows) {
    write_seed(folder, "dbf_table", "samples.dbf", dataset_table(rows).image());
    write_seed(folder, "dbf_table", "master1.dbf", TrioContent<RecordSet>{{logger_trip()}}.tables()[0].image());
    dbf::Structure structure;
    for (const dbf::Type type : {dbf::Type::text, dbf::Type::number, dbf::Type::logical, dbf::Type::date_time,
                                 dbf::Type::real, dbf::Type::integer, dbf::Type::floating, dbf::Type::date})
        structure.add("f" + QByteArray(1, static_cast<char>(type)), type, 8, 2);
    dbf::Table table(structure);
    for (int row = 0; row < 3; ++row) {
        const dbf::Row fields = table.append_row();
        // The bytes go in raw, past any conversion. Hex doubles the length, so it is cut to the
        // width: eight places get 00070e15. A date field gets a real day instead.
        for (const dbf::Field& field : structure.fields())
            std::ranges::copy(field.type == dbf::Type::date ? QByteArray("20260314")
                                                            : counting(field.width).toHex().left(field.width),
                              fields.begin() + field.offset);
    }
    // The middle row is marked deleted, so the seed holds such a row between two others.
    if (table.row_count() > 1)
        dbf::mark_deleted(table.row(1));
    write_seed(folder, "dbf_table", "every_type.dbf", table.image());
}

void sample_record_seeds(const QDir& folder) {
    FakeClock clock;
    sim::Logger logger(clock);
    logger.fill(40, sim::all_types);
    const QByteArray image = logger.memory().read(0, logger.memory().pointer());
    for (const bool repair : {false, true}) {
        SeedWriter seed;
        seed.number(255, repair);
        // The channel count comes first and the four event bytes after it, in the order in which
        // the target reads them.
        seed.number(255, 4);
        for (const int events : {1, 3, 2, 0})
            seed.number(255, events);
        // Both zeros answer no to the target's questions about limits, so no number follows either
        // and the limits keep their defaults.
        seed.number(255, 0);
        seed.number(255, 0);
        seed.bytes(image);
        write_seed(folder, "sample_records", repair ? "repaired" : "image", seed.data());
    }
}

void saved_dataset_seeds(const QDir& folder, const Dataset& rows) {
    Workbench bench;
    const RecordSet set = bench.add_dataset(logger_trip(), rows);
    bench.tables->saved_datasets.save_dataset(set, rows);
    write_seed(folder, "saved_dataset", "trip.Varo2DS",
               read_file(bench.tables->options.data_folder().filePath(set.descript + ".Varo2DS")));
}

/// How the line spoils one reply, in the fixed layout in which the conversation target reads it.
struct Spoiling {
    int kind = 0;
    int at = 0;
    int byte = 0;
    int delay = 0;
    int split = 0;
    int stall = 0;
};

// Each reply takes eleven bytes, spoiled or not. The delay is written even when its flag is 0, so
// the layout stays the same.
void spoil_reply(SeedWriter& seed, const Spoiling& spoiling) {
    seed.number(255, spoiling.kind);
    seed.number(65535, spoiling.at);
    seed.number(255, spoiling.byte);
    seed.number(255, spoiling.delay > 0 ? 1 : 0);
    seed.number(65535, spoiling.delay);
    seed.number(65535, spoiling.split);
    seed.number(65535, spoiling.stall);
}

void conversation_seeds(const QDir& folder) {
    constexpr int replies = 30;
    // Every third reply is spoiled, each time in the next way of the seed's group; the rest pass untouched.
    const std::vector<std::pair<QString, std::vector<Spoiling>>> groups{
        {"clean", {}},
        {"damaged", {{.kind = 1, .at = 5, .byte = 0x55}, {.kind = 3, .at = 3}, {.kind = 4}, {.kind = 1, .at = 200}}},
        {"late", {{.delay = 2500}, {.split = 4, .stall = 3000}, {.delay = 11000}, {.kind = 3, .at = 9, .delay = 1500}}},
        {"false", {{.kind = 2, .at = 7, .byte = 0x31}, {.kind = 5}, {.kind = 6, .at = 1}, {.kind = 7, .at = 2}}},
    };
    const QByteArray noise = reply("OK") + reply("AK", counting(10)) + "noise";
    for (const int conversation : {0, 1, 2, 3, 4})
        for (std::size_t group = 0; group < groups.size(); ++group) {
            const auto& [name, ways] = groups[group];
            // Across the four groups every conversation meets all three types: conversation 4 gets
            // 1, 2, 0 and 1.
            const int type = static_cast<int>((conversation + group) % 3);
            SeedWriter seed;
            seed.number(2, type, 64);
            seed.number(4, conversation);
            seed.number(150, 60);
            seed.number(20, 7);
            seed.number(255, 1);
            // Replies 2, 5, 8 and so on, counted from 0, are spoiled, and at / 3 picks the way:
            // reply 14 is back at way 0 of four. The test for an empty group also keeps the
            // remainder from dividing by zero.
            for (int at = 0; !ways.empty() && at < replies; ++at)
                spoil_reply(seed, at % 3 == 2 ? ways[at / 3 % ways.size()] : Spoiling{});
            if (name == "false")
                for (int times = 0; times < 4; ++times)
                    seed.bytes(noise);
            write_seed(folder, "conversation",
                       QString("line%1_conversation%2_%3").arg(type).arg(conversation).arg(name), seed.data());
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    fuzz::start_qt();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    std::vector<SampleRow> rows = rows_of(sample_rows(6));
    // These two rows become an alarm setting and a time sync but keep their times, so the tables
    // hold more than plain readings.
    rows[2] = {3, SampleType::alarm_set, rows[2].sam_dt, "Alarm 1 Set", Text<2>::zeros(), 1.5};
    rows[4] = {5, SampleType::time_sync, rows[4].sam_dt, "Time Sync", Text<2>::of_bytes("\1\2"), -2};
    framing_seeds(folder);
    dbf_seeds(folder, dataset_of(rows));
    sample_record_seeds(folder);
    saved_dataset_seeds(folder, dataset_of(rows));
    conversation_seeds(folder);
    return 0;
}
