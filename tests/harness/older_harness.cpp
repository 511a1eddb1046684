// Opens older controls on made-up records, to be looked at and worked by hand: alarms (the six alarm selectors) or
// general (the general calibration window on channel 6 of a simulated logger) or channel (the channel calibration
// editor on a pressure channel) or values (the values grid on a table of readings with a view block).
#include "older/calibration/calibrate_general.h"
#include "older/calibration/channel_calibration.h"
#include "older/setup/alarm_select.h"
#include "older/views/data_grids.h"
#include "support/fake_clock.h"
#include "support/link_bench.h"
#include "widgets/message_boxes.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace varo;
using namespace varo::older;

namespace {

/// Channels 2, 5 and 6 have a pressure probe; alarm 2 watches channel 6 and drives the pager.
struct OlderBench {
    OlderBench() {
        lookups.probes = {{.idnumber = 5, .name = "Pressure", .firsteq = "x/10", .secondeq = "x"}};
        for (int channel : {2, 5, 6}) {
            // The raw probe bytes count from 0: channel 2 is byte 1.
            record.master.probes.raw[channel - 1] = 1;
            OlderChannel& set_up = record.channel(channel);
            set_up.long_name = QString("Channel %1").arg(channel);
            set_up.units = "bar";
            set_up.probe = 5;
        }
        record.master.alarm1name = "Pager Alarm";
        record.master.alarm2name = "External Alarm";
        record.master.has_areset = true;
        const char alarm2[4]{char(0x80 | 5), 0x10, 0x27, char(0x80 | 0x02 | 0x08)};
        // Each alarm takes four bytes, so those of alarm 2 start at offset 4.
        for (int index = 0; index < 4; ++index)
            record.master.alarms.raw[4 + index] = alarm2[index];
    }

    OlderRecord record;
    OlderLookups lookups;
    /// Real boxes, since the controls are worked by hand.
    MessageBoxes prompter;
    // Built from the three members above, so it has to be declared after them: members are
    // initialised in order of declaration.
    ConditionHost host{record, lookups, prompter, {}};
};

int alarms(OlderBench& bench) {
    bench.host.debugmode = true;
    // Worked out from the record, so the channels must be set up by then; the bench's constructor
    // has done that. The selectors made below share this host.
    bench.host.aChannels = alarm_channel_choices(bench.record);
    QWidget window;
    window.setWindowTitle("Alarms");
    auto* column = new QVBoxLayout(&window);
    for (int number = 1; number <= 6; ++number) {
        // The column hands the selector to the window, which deletes it on return; the host
        // belongs to main's bench and outlives it.
        auto* alarm = new AlarmSelect(bench.host, number);
        column->addWidget(alarm);
        alarm->Init();
        alarm->display();
    }
    window.show();
    return qApp->exec();
}

int general() {
    LinkBench bench;
    bench.connect_logger();
    // Done after connecting, since connecting reads the logger's own set-up into the record. The
    // fields not named here go back to their defaults.
    bench.link.logger.update(
        [](RecordSet& set) { set.channel(6) = {.probe = 1, .long_name = "Level", .sgain = 0.1, .units = "m"}; });
    // The host and the bench are locals of this function, so they live on for as long as exec runs
    // the window.
    GeneralCalibrationHost host{bench.link.logger, bench.link.commands, bench.tables->lookups, bench.clock,
                                bench.prompter};
    if (!calibration(host, 6))
        return 1;
    return qApp->exec();
}

int channel(OlderBench& bench) {
    bench.record.master.logtype = 60;
    bench.record.master.numofch = 8;
    // Replaces the bench's single probe 5. Channels 1 to 30 are given probe 2 or 3 further down,
    // so none of them still points at the probe that is gone.
    bench.lookups.probes = {{.idnumber = 2,
                             .name = "Pressure",
                             .caltype = 2,
                             .allowcomp = true,
                             .offset = 0.5,
                             .gain = 2,
                             .longdname = "Press",
                             .shortdname = "P",
                             .quantity = "pressure"},
                            {.idnumber = 3, .name = "Level", .caltype = 1, .quantity = "level"}};
    // Both units belong to pressure, the quantity of probe 2; the quantity of the level probe has
    // none in this table.
    bench.lookups.units = {{"pressure", "Bar", "bar", 0, 1, true}, {"pressure", "PSI", "psi", 0, 14.5, false}};
    OlderLogType type{.logtypenum = 60};
    // ANALOG ties the tables together: type 60 is the record's logtype, its channels are all
    // ANALOG, and the channel types list probes 2 and 3 under that name.
    type.channel_types.fill("ANALOG");
    bench.lookups.logtypes = {type};
    bench.lookups.channeltypes = {{"ANALOG", 2}, {"ANALOG", 3}};
    // Channel 2 alone gets the pressure probe; it is the channel that the editor loads at the end.
    for (int number = 1; number <= 30; ++number)
        bench.record.channel(number) = {.long_name = QString("Chan %1").arg(number),
                                        .units = "bar",
                                        .caloff = 1,
                                        .calgain = 3,
                                        .probe = number == 2 ? 2 : 3};
    FakeClock clock;
    QTemporaryDir folder;
    QWidget window;
    window.setWindowTitle("Calibration");
    auto* column = new QVBoxLayout(&window);
    auto* pages = new QTabWidget;
    for (int page = 0; page < 15; ++page)
        pages->addTab(new QWidget, "page");
    // The pages are empty, so the height is cut to that of the tab bar.
    pages->setFixedHeight(pages->tabBar()->sizeHint().height());
    column->addWidget(pages);
    CalibrationControlHost host{bench.record, bench.lookups, bench.prompter, clock, QDir(folder.path())};
    host.pageframe1 = pages;
    auto* editor = new ChannelCalibration(host);
    column->addWidget(editor);
    editor->reload(2);
    window.show();
    return qApp->exec();
}

/// Twenty readings a minute apart on two channels, two of them missing; samples 5 to 8 are the view block.
int values(OlderBench& bench) {
    std::vector<std::vector<double>> rows;
    // Rows 3, 10 and 17 have no reading on the first channel, as their remainder by 7 is 3. Row 4
    // holds 14.0 and 6.0.
    for (int row = 0; row < 20; ++row)
        rows.push_back({row % 7 == 3 ? no_reading : 10.0 + row, 1.5 * row});
    DataTable table = make_data_table({"ch1", "ch2"}, rows, LoggerTime::of(2026, 3, 1), 60);
    DataViewHost host;
    // The host keeps a pointer, so the table is declared before the window and is destroyed after
    // it.
    host.data = &table;
    host.numberofchannels = 2;
    host.fieldnumber = {3, 4};
    host.decimalplace = {1, 2};
    host.units = {"bar", "m"};
    host.long_names = {"Pressure", "Level"};
    host.readingtype = {"PNT", "AVE"};
    host.viewblockstartnum = 5;
    host.viewblockendnum = 8;
    QWidget window;
    window.setWindowTitle("Values");
    auto* column = new QVBoxLayout(&window);
    auto* grid = new ValueGrid(host, bench.prompter);
    column->addWidget(grid);
    grid->update();
    window.resize(620, 420);
    window.show();
    return qApp->exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString what = argc > 1 ? QString(argv[1]) : "alarms";
    OlderBench bench;
    if (what == "alarms")
        return alarms(bench);
    if (what == "general")
        return general();
    if (what == "channel")
        return channel(bench);
    if (what == "values")
        return values(bench);
    // An unknown name opens nothing and ends with 2, which tells it from the 1 of a calibration
    // that did not begin.
    return 2;
}
