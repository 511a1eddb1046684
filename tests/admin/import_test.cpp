/*
 * Feeds rows of the hand-over table to the import, as the tray program would, and checks the
 * status each row gets, the samples that reach the dataset files, and the exports that follow.
 * `ImportBench` stands in for the main program: it answers whether the link is idle and the tray
 * program runs, and it carries out the export when the import signals one. A test adds datasets,
 * appends rows, runs the update and then compares statuses, files and the closing status line.
 * Only the last test goes through the timer; the others call the update directly.
 */
#include "admin/import/jex_import.h"
#include "handover/sample_table.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/files_to_export.h"
#include "reports/exports.h"
#include "sim/modem.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

/// The main program's tables, with the import on them and a tray program that runs.
struct ImportBench : Workbench {
    explicit ImportBench(std::function<std::optional<SyncKey>()> connected = {})
        : import({folder, tables->record_sets, tables->datasets, tables->view, status, clock, [this] { return idle; },
                  std::move(connected), [this] { return tray_runs; }}) {
        // Runs inside the update, each time the import signals an export. Serial number and row
        // count are noted before the export, so they show which dataset was active and in view at
        // that moment. If the export fails, its status text goes back to the import for the
        // closing line.
        QObject::connect(&import, &JexImport::auto_export, [this] {
            exported.push_back(tables->record_sets.active()->serialnum.text());
            rows_in_view.push_back(tables->view.rows()->size());
            if (!auto_export(*tables, status, clock))
                import.export_failed(status.caption());
        });
        SampleTable::create_if_missing(folder);
    }

    /// A hand-over row of one sample as the tray program makes it.
    static UpdateRow update(const QByteArray& serial, int trip, std::uint32_t number, std::uint8_t type = 1,
                            std::vector<double> values = {1.25, 2.5}) {
        return handover_row(sim::sample_record(number, type, 827000000 + number * 60, values), serial, trip,
                            SampleSource::ftp, {});
    }

    // Reads the table from the disk again, in the order in which the rows were appended.
    QStringList statuses() {
        QStringList result;
        for (const auto& entry : SampleTable(folder).rows())
            result << entry.row.status;
        return result;
    }

    // Takes the samples from the dataset file and not from the rows in view, so it shows what was
    // really stored.
    std::vector<SampleRow> stored(const RecordSet& set) { return rows_of(read_dataset(tables->datasets.path_of(set))); }

    bool idle = true;
    bool tray_runs = true;
    JexImport import;
    QStringList exported;
    std::vector<std::size_t> rows_in_view;
};

TEST(JexImport, MarksEachNewRowWithWhatBecameOfIt) {
    ImportBench bench;
    const RecordSet known = bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    const RecordSet gone = bench.add_dataset(logger_trip(1, "North", "1000002"), sample_rows(3));
    // The record set stays while its file goes, which gives FNF and not MNF.
    QFile::remove(bench.tables->datasets.path_of(gone));
    // In order: a new sample, one already in the dataset, the first one again, part of a serial
    // number, another trip, a dataset without a file, a serial number with a blank behind it, a
    // sample of type 2, one with a value out of range, and one already marked as stored.
    std::vector<UpdateRow> rows{
        ImportBench::update("1000001", 1, 4),
        ImportBench::update("1000001", 1, 2),
        ImportBench::update("1000001", 1, 4),
        ImportBench::update("10000", 1, 5),
        ImportBench::update("1000001", 2, 5),
        ImportBench::update("1000002", 1, 5),
        ImportBench::update("1000001 ", 1, 6, 6),
        ImportBench::update("1000001", 1, 7, 2),
        ImportBench::update("1000001", 1, 8, 1, {12e9, 3}),
        ImportBench::update("1000001", 1, 9),
    };
    rows[9].status = update_status::stored;
    SampleTable(bench.folder).append(rows);

    bench.import.varo2_update_from_jex();

    EXPECT_EQ(bench.statuses(), (QStringList{"UOK", "DUP", "DUP", "MNF", "MNF", "FNF", "UOK", "UOK", "UOK", "UOK"}));
    const std::vector<SampleRow> stored = bench.stored(known);
    // The 3 samples held before and the new numbers 4, 6, 7 and 8. Number 9 is missing because its
    // row was already marked as stored before the update, and rows so marked are not taken again.
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[3].sam_num, 4u);
    EXPECT_EQ(stored[3].sam_dt, LoggerTime{827000000 + 4 * 60});
    EXPECT_EQ(stored[3].ch[0], 1.25);
    // The row carries two values, so the channels beyond them hold no value.
    EXPECT_EQ(stored[3].ch[2], no_value);
    EXPECT_EQ(stored[4].sam_type, SampleType::start_event);
    // Number 7 is of type 2, and its values are not kept.
    EXPECT_EQ(stored[5].ch[0], no_value);
    // 12e9 does not fit the channel and becomes no value, while the 3 next to it is kept. One bad
    // value does not cost the whole sample.
    EXPECT_EQ(stored[6].ch[0], no_value);
    EXPECT_EQ(stored[6].ch[1], 3);
    EXPECT_EQ(bench.exported, QStringList{"1000001"});
    // Four samples were stored but there is one export, and all 7 rows are already in view when it
    // is signalled.
    EXPECT_EQ(bench.rows_in_view, std::vector<std::size_t>{7});
    const QString csv = QString::fromLatin1(
        read_file(bench.folder.filePath("Varo2Export/" + export_base_name(known.descript) + ".csv")));
    // The unattended export writes the dataset with the samples that came in.
    EXPECT_TRUE(csv.contains("\n4,16/03/2026 18:17:20,1.25,2.50,No Data,No Data")) << csv;
    EXPECT_TRUE(csv.contains("\n8,16/03/2026 18:21:20,No Data,3.00,No Data,No Data")) << csv;
    const auto listed = dbf::load_records<FileToExport>(bench.folder.filePath("files_to_export.dbf"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].serialnum, "1000001");
    EXPECT_EQ(bench.status_text(), "Update from Jexor Complete @ 10:00");
}

// Samples that came in by way of the tray program must not confuse the next update download, which
// must neither fetch everything again nor store a sample twice.
TEST(JexImport, TheNextUpdateDownloadStillStartsWhereTheLastOneEnded) {
    LinkBench bench;
    bench.logger.fill(2000);
    bench.connect_logger();
    ASSERT_TRUE(bench.download());
    // What the logger records next reaches the tray program by SMS before the cable is plugged in again.
    bench.logger.log_more(5);
    const RecordSet set = bench.link.logger.record();
    std::vector<UpdateRow> rows;
    // The five newest samples become hand-over rows with the serial and trip of the connected
    // logger, so they find its dataset.
    for (const sim::Sample& sample : std::span(bench.logger.samples()).last(5))
        rows.push_back(handover_row(sim::sample_record(sample.number, sample.type, sample.time.seconds, sample.values),
                                    set.serialnum.text().toLatin1(), set.trips, SampleSource::sms, {}));
    SampleTable::create_if_missing(bench.folder);
    SampleTable(bench.folder).append(rows);
    // The empty functions are those for the idle link, the connected logger and the tray program.
    // The update is called directly here, without the timer that would ask them.
    JexImport import({bench.folder,
                      bench.tables->record_sets,
                      bench.tables->datasets,
                      bench.tables->view,
                      bench.status,
                      bench.clock,
                      {},
                      {},
                      {}});
    import.varo2_update_from_jex();
    ASSERT_EQ(bench.stored_samples().size(), 2005u);

    bench.connect_logger();
    bench.heard();
    ASSERT_TRUE(bench.download());
    // A single GDATA without NEXTP: one packet is enough, although the logger holds 2005 samples.
    EXPECT_EQ(bench.heard(), "GDATA");
    // Equal to the logger's own samples, so the five that came both ways are stored once.
    EXPECT_EQ(bench.stored_samples(), bench.logger.samples());
}

TEST(JexImport, ExportsEachChangedDatasetAndLeavesTheConnectedOneInView) {
    std::optional<SyncKey> connected;
    // The bench reads `connected` by reference, so it can be set after the datasets have been
    // added.
    ImportBench bench([&] { return connected; });
    const RecordSet a = bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    bench.add_dataset(logger_trip(1, "South", "1000002"), sample_rows(3));
    const RecordSet c = bench.add_dataset(logger_trip(4, "East", "1000003"), sample_rows(5));
    connected = c.sync;
    bench.tables->record_sets.set_list_filter(ListFilter::location_datasets);
    SampleTable(bench.folder)
        .append({ImportBench::update("1000001", 1, 10), ImportBench::update("1000002", 1, 10),
                 ImportBench::update("1000001", 1, 11), ImportBench::update("1000003", 4, 6)});

    bench.import.varo2_update_from_jex();

    // Four rows for three datasets give three exports. The view then holds 3 + 2 = 5, 3 + 1 = 4
    // and 5 + 1 = 6 rows.
    EXPECT_EQ(bench.exported, (QStringList{"1000001", "1000002", "1000003"}));
    EXPECT_EQ(bench.rows_in_view, (std::vector<std::size_t>{5, 4, 6}));
    // After the exports the connected logger's dataset is active and in view again, and the list
    // shows that logger's datasets in place of the filter set above.
    EXPECT_EQ(bench.tables->record_sets.active()->sync, c.sync);
    EXPECT_EQ(bench.tables->view.rows()->size(), 6u);
    EXPECT_EQ(bench.tables->record_sets.list_filter(), ListFilter::logger_datasets);
    EXPECT_EQ(bench.stored(a).size(), 5u);
}

TEST(JexImport, ExportsInTheOrderInWhichTheDatasetsTookTheirFirstSample) {
    ImportBench bench;
    bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    bench.add_dataset(logger_trip(1, "South", "1000002"), sample_rows(3));
    // The number of a sample that the first dataset already holds, read from its file, so that the
    // first row is sure to be a duplicate.
    const std::uint32_t held = bench
                                   .stored(*bench.tables->record_sets.find_first(
                                       [](const RecordSet& set) { return set.serialnum.text() == "1000001"; }))[0]
                                   .sam_num;
    SampleTable(bench.folder)
        .append({ImportBench::update("1000001", 1, held), ImportBench::update("1000002", 1, 10),
                 ImportBench::update("1000001", 1, 10)});
    bench.import.varo2_update_from_jex();
    EXPECT_EQ(bench.statuses(), (QStringList{"DUP", "UOK", "UOK"}));
    // The first row named 1000001 but stored nothing, so it does not count for the order. 1000002
    // took a sample before 1000001 did.
    EXPECT_EQ(bench.exported, (QStringList{"1000002", "1000001"}));
}

// A row that already has a status is not new, even if its sample is not in the dataset.
TEST(JexImport, ChangesNothingWithoutNewRows) {
    ImportBench bench;
    const RecordSet a = bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    bench.add_dataset(logger_trip(2, "North", "1000001"), sample_rows(2));
    UpdateRow old = ImportBench::update("1000001", 1, 10);
    old.status = update_status::duplicate;
    SampleTable(bench.folder).append({old});
    // The dataset added last is not this one, so the check below would notice an update that moved
    // to another dataset.
    bench.tables->datasets.choose(a.sync);

    bench.import.varo2_update_from_jex();

    EXPECT_TRUE(bench.exported.isEmpty());
    EXPECT_EQ(bench.tables->record_sets.active()->sync, a.sync);
    EXPECT_EQ(bench.statuses(), QStringList{"DUP"});
    EXPECT_EQ(bench.status_history.first(), "Updating from Jexor");
}

TEST(JexImport, LeavesTheRowsWaitingWhenTheDatasetCannotBeRead) {
    ImportBench bench;
    const RecordSet a = bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    const RecordSet b = bench.add_dataset(logger_trip(1, "North", "1000002"), sample_rows(3));
    // The file is there but is not a table. Unlike a missing file, which marks the row for good,
    // this leaves the row at NEW for a later update.
    replace_file(bench.tables->datasets.path_of(a), QByteArray("not a table"));
    SampleTable(bench.folder).append({ImportBench::update("1000001", 1, 10), ImportBench::update("1000002", 1, 10)});

    bench.import.varo2_update_from_jex();

    // The unreadable dataset does not stop the update: the row behind it is stored in the other
    // dataset.
    EXPECT_EQ(bench.statuses(), (QStringList{"NEW", "UOK"}));
    EXPECT_TRUE(bench.status_text().startsWith("Update from Jexor Complete @ 10:00 - samples wait: "));
    EXPECT_TRUE(bench.status_text().contains(bench.tables->datasets.path_of(a)));
    EXPECT_EQ(bench.stored(b).size(), 4u);
}

TEST(JexImport, KeepsTheReasonOfAFailedExportOnItsClosingLine) {
    ImportBench bench;
    const RecordSet set = bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    // Without its folder the export cannot write, so the bench reports the failure to the import
    // while the update is still running.
    ASSERT_TRUE(QDir(bench.folder.filePath("Varo2Export")).removeRecursively());
    SampleTable(bench.folder).append({ImportBench::update("1000001", 1, 10)});

    bench.import.varo2_update_from_jex();

    // The samples are stored whatever became of the export.
    EXPECT_EQ(bench.statuses(), QStringList{"UOK"});
    EXPECT_EQ(bench.stored(set).size(), 4u);
    // The closing line of the update would otherwise replace the export's own message, so it has
    // to carry the reason itself.
    EXPECT_TRUE(bench.status_text().startsWith("Update from Jexor Complete @ 10:00 - export failed: "))
        << bench.status_text().toStdString();
    EXPECT_TRUE(bench.status_text().contains("Varo2Export")) << bench.status_text().toStdString();
}

// Both conditions are tried one after the other, each time with the other one met, and the row
// must wait until both hold.
TEST(JexImport, RunsOnItsTimerWhileTheTrayProgramRunsAndTheLinkIsIdle) {
    ImportBench bench;
    bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
    SampleTable(bench.folder).append({ImportBench::update("1000001", 1, 10)});
    bench.import.start();

    bench.tray_runs = false;
    bench.clock.advance(61s);
    EXPECT_EQ(bench.statuses(), QStringList{"NEW"});

    bench.tray_runs = true;
    bench.idle = false;
    bench.clock.advance(60s);
    EXPECT_EQ(bench.statuses(), QStringList{"NEW"});

    bench.idle = true;
    // One more second is enough once the link is idle, so an update that was held back does not
    // have to wait another full minute.
    bench.clock.advance(1s);
    EXPECT_EQ(bench.statuses(), QStringList{"UOK"});
}

} // namespace
} // namespace varo
