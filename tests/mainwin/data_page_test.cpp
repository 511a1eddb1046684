/*
 * Drives the Data page and the status panel as a user would, and compares the page with the tables
 * behind it. Tests add datasets to the bench or download them from the simulated logger, choose a
 * row of the list, and then read the labels, the active record set and the rows in view. These
 * three have to follow each other through downloads, disconnection, imports, opened files and
 * removals. The last two tests cover the panel's project and stop time fields.
 */
#include "admin/import/jex_import.h"
#include "handover/sample_table.h"
#include "mainwin/data_page.h"
#include "records/locations/locations.h"
#include "sim/modem.h"
#include "support/printers.h"
#include "support/window_bench.h"
#include "widgets/file_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace varo {
namespace {

/// Chooses a row of the dataset list by a click on it, as a user does.
void choose_dataset(WindowBench& bench, const QString& name) {
    // Grid1 lists logger datasets or location datasets, depending on the choice made on the page,
    // so the name must belong to the list now shown.
    auto& grid = child<QListWidget>(*bench.window, "Grid1");
    const QList<QListWidgetItem*> found = grid.findItems(name, Qt::MatchExactly);
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // the row chosen before.
    ASSERT_FALSE(found.isEmpty()) << name << " is not listed";
    // The item's rectangle is in viewport coordinates, so the click must go to the viewport and
    // not to the list widget.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(found.first()).center());
    settle();
}

QString label(const WindowBench& bench, int number) {
    return child<QLabel>(*bench.window, QString("Label%1").arg(number)).text();
}

// Counts the requests for data, GDATA and NEXTP, as a measure of how much was fetched. Reading
// heard() also empties it, so each call counts from the one before.
int packets_heard(WindowBench& bench) {
    const QString heard = bench.heard();
    return static_cast<int>(heard.count("GDATA") + heard.count("NEXTP"));
}

TEST(DataPage, DownloadsWhatIsNewOrWithTheRightButtonTheWholeMemory) {
    WindowBench bench{AccessLevel::user, {}, LinkType::rs232, default_baud_code, 300};
    bench.connect_window();
    QWidget& download = button(*bench.window, "New / Update Data");
    // The first download is started from the keyboard, the next ones with the mouse, so both ways
    // are covered.
    press_key(download, Qt::Key_Return);
    bench.run_until_idle();
    // The stored rows are compared without event values, which the helper takes out of the
    // logger's samples.
    EXPECT_EQ(bench.stored_samples(), without_event_values(bench.logger.samples()));
    EXPECT_THAT(bench.heard(), HasText("PAKSZ"));

    bench.logger.log_more(10);
    // The computer has to learn of the ten new samples before an update can ask for them.
    bench.link.process.refresh_num_sams();
    bench.run_until_idle();
    // Throws away the commands of the first download and the refresh, so that the next count holds
    // the update alone.
    bench.heard();
    click(download);
    bench.run_until_idle();
    const int update_packets = packets_heard(bench);
    EXPECT_EQ(bench.stored_samples(), without_event_values(bench.logger.samples()));

    click(download, Qt::RightButton);
    bench.run_until_idle();
    // The right button fetches all 310 samples again and not just the last ten, so it needs more
    // packets; the stored rows must come out the same, without duplicates.
    EXPECT_GT(packets_heard(bench), update_packets);
    EXPECT_EQ(bench.stored_samples(), without_event_values(bench.logger.samples()));
}

TEST(DataPage, GraphsAndReportsOnlyWhatHasEnoughSamples) {
    WindowBench bench;
    QSignalSpy graphs(&bench.window->data_page(), &DataPage::graph_requested);
    QSignalSpy reports(&bench.window->data_page(), &DataPage::reports_requested);
    QSignalSpy values(&bench.window->data_page(), &DataPage::values_requested);
    const RecordSet empty = bench.add_dataset(logger_trip(1), {});
    const RecordSet one = bench.add_dataset(logger_trip(2), sample_rows(1));
    const RecordSet five = bench.add_dataset(logger_trip(3), sample_rows(5));
    const RecordSet six = bench.add_dataset(logger_trip(4), sample_rows(6));
    // One sample is enough for neither, five are enough for reports, and a graph needs six.
    for (const auto& [set, graphed, reported] :
         {std::tuple{one, false, false}, {five, false, true}, {six, true, true}}) {
        choose_dataset(bench, set.descript);
        // Boxes of the previous dataset would otherwise be taken for refusals of this one.
        bench.prompter.shown.clear();
        click(*bench.window, "Graph");
        click(*bench.window, "Reports");
        EXPECT_EQ(bench.prompter.texts().contains("Insufficient Data to Graph"), !graphed) << set.descript;
        EXPECT_EQ(bench.prompter.texts().contains("Insufficient Data to Report"), !reported) << set.descript;
    }
    // A refused request must not leave the page: the graph signal came for six samples, the
    // reports signal for five and six.
    EXPECT_EQ(graphs.count(), 1);
    EXPECT_EQ(reports.count(), 2);

    choose_dataset(bench, empty.descript);
    EXPECT_EQ(label(bench, 2), "0 Samples");
    // An empty dataset has no last sample, so the label stays without a time.
    EXPECT_EQ(label(bench, 4), "To:      ");
    click(*bench.window, "Values");
    EXPECT_EQ(bench.prompter.last().title, "No Data to View");
    EXPECT_EQ(values.count(), 0);
}

TEST(DataPage, ShowsTheChosenDatasetOrSaysThatItsFileIsMissing) {
    WindowBench bench;
    const RecordSet set = bench.add_dataset(logger_trip(2, "Bore"), sample_rows(30));
    choose_dataset(bench, set.descript);
    EXPECT_EQ(label(bench, 1), "PV6");
    EXPECT_EQ(label(bench, 2), "30 Samples");
    EXPECT_EQ(label(bench, 3), "From: 01/03/2026 00:00:00");
    // Thirty samples one minute apart, beginning at 00:00, end at 00:29.
    EXPECT_EQ(label(bench, 4), "To:      01/03/2026 00:29:00");
    EXPECT_EQ(label(bench, 6), "Sn1000001");
    EXPECT_EQ(label(bench, 8), "Trip 2");
    EXPECT_EQ(label(bench, 9), "Location: Bore");
    EXPECT_EQ(bench.tables->record_sets.active()->sync, set.sync);

    const RecordSet lost = bench.add_dataset(logger_trip(3, "Bore"), sample_rows(3));
    // The record set stays in the list while its file is gone, which is the state that the message
    // is about.
    QFile::remove(bench.tables->datasets.path_of(lost));
    choose_dataset(bench, lost.descript);
    EXPECT_EQ(bench.prompter.last().text, "Dataset File for " + lost.descript + " NOT Found");
    // The rows of the dataset chosen before must not stay in view under the name of the lost one.
    EXPECT_TRUE(bench.tables->view.rows()->empty());
}

TEST(DataPage, FindsALocationDatasetByItsWholeName) {
    WindowBench bench;
    // "Bore 2" is added first, so a search by the beginning of a name would meet it before "Bore".
    for (const QString location : {"Bore 2", "Bore"}) {
        bench.add_dataset(logger_trip(1, location, location == "Bore" ? "1000001" : "1000002"), sample_rows(4));
        Template site{logger_trip(1, location)};
        site.is_loc = true;
        site.user = "Comment of " + location;
        bench.tables->templates.add(site);
        // Builds the location dataset from the trips of that location; it is listed in capitals.
        ASSERT_TRUE(bench.tables->locations.varo2_loc_join(location));
    }
    click(*bench.window, "Location Datasets");
    choose_dataset(bench, "BORE");
    EXPECT_EQ(label(bench, 1), "Location: BORE");
    // The comment comes from the template "Bore" although the list says "BORE", so case is ignored
    // while the rest of the name must match in full.
    EXPECT_EQ(label(bench, 5), "Comment of Bore");
    EXPECT_EQ(bench.tables->record_sets.active()->descript, "BORE");
    EXPECT_THAT(child<QPlainTextEdit>(*bench.window, "Edit2").toPlainText(), HasText("Start1"));
    // Just one trip went into this location, so its file holds one block.
    EXPECT_EQ(bench.tables->view.blocks_in_loc_file, 1);
}

// Gives an empty text when no row is current, so a comparison with a name fails without reading a
// null item.
QString chosen_row(const WindowBench& bench) {
    const QListWidgetItem* item = child<QListWidget>(*bench.window, "Grid1").currentItem();
    return item ? item->text() : QString();
}

TEST(DataPage, AfterDisconnectChoosesTheLoggersDatasetWhichIsInView) {
    for (const bool from_locations : {false, true}) {
        WindowBench bench;
        // Another serial number than the connected logger's, so label 6 tells the two datasets
        // apart.
        const RecordSet before = bench.add_dataset(logger_trip(5, "Bore", "1000077"), sample_rows(4));
        if (from_locations) {
            ASSERT_TRUE(bench.tables->locations.varo2_loc_join("Bore"));
            click(*bench.window, "Location Datasets");
            choose_dataset(bench, "BORE");
        } else {
            choose_dataset(bench, before.descript);
        }
        bench.connect_window();
        click(*bench.window, "New / Update Data");
        bench.run_until_idle();
        // A copy taken while the logger is still connected, to compare with after the
        // disconnection.
        const RecordSet logger = bench.link.logger.record();
        click(*bench.window, "DisConnect");
        bench.run_until_idle();

        EXPECT_EQ(bench.tables->view.key(), logger.sync) << from_locations;
        // This holds for the location list too: the page must have gone back to the logger
        // datasets, as the logger's row is not among the locations.
        EXPECT_EQ(chosen_row(bench), logger.descript) << from_locations;
        EXPECT_EQ(label(bench, 6), "Sn1000001") << from_locations;
        EXPECT_EQ(label(bench, 2), QString::number(bench.logger.samples().size()) + " Samples") << from_locations;

        // The row chosen before connecting loads at a click.
        if (!from_locations) {
            // Choosing the earlier row must load it again, which would fail if the page still took
            // it for the current one.
            choose_dataset(bench, before.descript);
            EXPECT_EQ(bench.tables->view.key(), before.sync);
            EXPECT_EQ(label(bench, 6), "Sn1000077");
        }
    }
}

TEST(DataPage, FollowsTheImportOfTheTrayProgramsDataFromTheLocationList) {
    WindowBench bench;
    const RecordSet trip = bench.add_dataset(logger_trip(1, "North"), sample_rows(3));
    ASSERT_TRUE(bench.tables->locations.varo2_loc_join("North"));
    click(*bench.window, "Location Datasets");
    choose_dataset(bench, "NORTH");
    ASSERT_EQ(label(bench, 1), "Location: NORTH");

    SampleTable::create_if_missing(bench.folder);
    // One row for the same logger and trip as the stored dataset, so the import extends that trip
    // and makes no new one.
    SampleTable(bench.folder)
        .append({handover_row(sim::sample_record(10, 1, 827000600, {1.25, 2.5}), "1000001", 1, SampleSource::ftp, {})});
    JexImport import({bench.folder,
                      bench.tables->record_sets,
                      bench.tables->datasets,
                      bench.tables->view,
                      bench.status,
                      bench.clock,
                      [] { return true; },
                      {},
                      [] { return true; }});
    import.varo2_update_from_jex();
    // The page follows the import through pending events.
    settle();

    // The import leaves the trip in view, and the page shows it in the list of logger datasets.
    EXPECT_EQ(child<QLabel>(*bench.window, "Label9").isVisible(), true);
    EXPECT_EQ(chosen_row(bench), trip.descript);
    EXPECT_EQ(label(bench, 9), "Location: North");
    // The label says 10, the first number given to sample_record, although the view has 4 rows:
    // the three stored and the one imported.
    EXPECT_EQ(label(bench, 2), "10 Samples");
    bench.prompter.shown.clear();
    choose_dataset(bench, trip.descript);
    // Choosing the row that is already in view must load it without a complaint.
    EXPECT_EQ(bench.prompter.texts(), QStringList());
    EXPECT_EQ(bench.tables->record_sets.active()->sync, trip.sync);
    EXPECT_EQ(bench.tables->view.rows()->size(), 4U);
}

TEST(DataPage, OpensASavedDatasetFileChosenInTheDataFolder) {
    WindowBench bench;
    const RecordSet set = bench.add_dataset(logger_trip(1, "Bore"), sample_rows(4));
    ASSERT_TRUE(bench.tables->saved_datasets.save_dataset(set, sample_rows(4)));
    const QDir data = bench.tables->options.data_folder();
    const QStringList saved = data.entryList({"*.Varo2DS"});
    ASSERT_EQ(saved.size(), 1);
    auto& grid = child<QListWidget>(*bench.window, "Grid1");
    // The first pass cancels the dialog and must leave the list at one row; the second accepts the
    // same file and adds a row.
    for (const bool chosen : {false, true}) {
        QString shown_folder;
        // Arranged before the click, because the modal dialog keeps the click from returning until
        // it has been answered.
        const auto user = WhenModal::opens<OpenFileDialog>([&](OpenFileDialog& dialog) {
            shown_folder = dialog.directory().absolutePath();
            dialog.selectFile(data.filePath(saved.first()));
            // QFileDialog declares accept() protected, while QDialog has it public, so the call
            // goes through the base class.
            QDialog& answered = dialog;
            chosen ? answered.accept() : answered.reject();
        });
        click(*bench.window, "Open");
        EXPECT_EQ(shown_folder, data.absolutePath());
        EXPECT_EQ(grid.count(), chosen ? 2 : 1) << "chosen " << chosen;
    }
    // The file comes in beside its original, under a name of its own, with its rows in view.
    EXPECT_EQ(bench.tables->record_sets.active()->descript, set.descript + "_V2");
    EXPECT_EQ(bench.tables->view.rows()->size(), 4U);
}

TEST(DataPage, RemovesADatasetFromTheListOnlyWhenTheUserAgrees) {
    WindowBench bench;
    const RecordSet set = bench.add_dataset(logger_trip(1), sample_rows(4));
    for (const bool agreed : {false, true}) {
        choose_dataset(bench, set.descript);
        // The reply that the prompter will give to the question. A refusal comes first, so that
        // the dataset is still there for the second pass.
        bench.prompter.answers = {agreed};
        click(*bench.window, "Remove from Dataset Selector");
        EXPECT_EQ(bench.tables->record_sets.find(set.sync).has_value(), !agreed);
    }
    EXPECT_EQ(bench.status_text(), set.descript + " removed from the Dataset History");
    EXPECT_TRUE(child<QListWidget>(*bench.window, "Grid1").findItems(set.descript, Qt::MatchExactly).isEmpty());
    // The dataset leaves the history, but its file stays on disk.
    EXPECT_TRUE(QFile::exists(bench.tables->datasets.path_of(set)));
}

TEST(StatusPanel, RenamesInTheLoggerOnlyAboveTheUserLevel) {
    for (const auto level : {AccessLevel::user, AccessLevel::operator_}) {
        WindowBench bench{level};
        bench.connect_window();
        auto& project = child<QLineEdit>(*bench.window, "projecttext");
        const QString stored = project.text();
        type_into(project, "Main St");
        if (level == AccessLevel::user) {
            // At the user level typing has no effect on the field, and no button for writing
            // appears.
            EXPECT_EQ(project.text(), stored);
            EXPECT_FALSE(child(*bench.window, "Command3").isVisible());
            continue;
        }
        click(*bench.window, "Write New Project to Logger");
        bench.run_until_idle();
        // Renaming sends this one command, and the record on the computer's side takes the new
        // name as well.
        EXPECT_EQ(bench.heard(), "PINF2");
        EXPECT_EQ(bench.link.logger.record().project.text(), "Main St");
        EXPECT_FALSE(child(*bench.window, "Command3").isVisible());
        EXPECT_EQ(bench.status_text(), "Put Logger Information was OK");
    }
}

TEST(StatusPanel, SaysWhenNoStopTimeIsSet) {
    WindowBench bench;
    bench.connect_window();
    // Offsets in seconds from the start. A stop at the start or before it counts as not set; one
    // 60 seconds later is shown as a date and time.
    for (const auto& [stop, shown] : {std::pair{0, "No Stop Time Set"}, {-60, "No Stop Time Set"}, {60, ""}}) {
        bench.link.logger.update([&](RecordSet& set) { set.stop = set.start + stop; });
        const QString text = child<QLineEdit>(*bench.window, "Text10").text();
        if (QString(shown).isEmpty())
            EXPECT_EQ(text, DateStyle{}.date_time_text(bench.link.logger.record().stop));
        else
            EXPECT_EQ(text, shown);
    }
}

} // namespace
} // namespace varo
