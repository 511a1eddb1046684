// Fills a working folder for the demonstration: past the first start, at the operator's level, and with earlier trips
// of three loggers at three sites, ten of them at the third, whose location dataset is the longest to graph. The
// simulated logger's own port is already in the folder's varo2.ini.
#include "link/protocol/pages.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "records/channel_maps.h"
#include "records/texts.h"
#include "sim/configuration.h"
#include "sim/sensors.h"
#include "startup/startup.h"

#include <QCoreApplication>

#include <iostream>

namespace {

using namespace varo;

/// Answers every question with No, and keeps quiet.
class NoPrompter final : public Prompter {
public:
    void ring_bell() override {}

private:
    bool show(const Prompt& prompt) override {
        // A prompt with just an OK button asks nothing, so its text goes to the error stream. Real
        // questions are declined without a trace.
        if (prompt.buttons == Buttons::ok)
            std::cerr << prompt.text.toStdString() << '\n';
        return false;
    }
};

constexpr int trip_days = 7;
constexpr int period = 900;

// The simulated configuration supplies its pages, and the program's own page readers decode them
// into the set. Location and schedule must be in the configuration before the pages are taken from
// it.
RecordSet trip_of(const QByteArray& serial, int trip, const QByteArray& location, LoggerTime start) {
    sim::Configuration configuration({1, serial, trip});
    configuration.set_location(location);
    configuration.set_schedule({period, start, {}});
    RecordSet set;
    for (int page = 1; page <= page_count; ++page)
        read_page(page, configuration.page(page), set);
    for (int channel = 1; channel <= configuration.channel_count(); ++channel)
        read_channel_page(configuration.channel_page(channel), set);
    set.numofch = set.vrefch = static_cast<std::uint8_t>(configuration.channel_count());
    set.logstatus = 1;
    return set;
}

/// What the logger would have logged over the trip, reading by reading.
Dataset rows_of(const RecordSet& set, const OutChMap& outputs) {
    Dataset rows;
    // Seven days at 900 seconds make 672 readings. The last lies one period before the end of the
    // seventh day.
    const int count = trip_days * seconds_per_day / period;
    for (int index = 0; index < count; ++index) {
        const LoggerTime time = set.start + std::int64_t{index} * period;
        SampleRow row{static_cast<std::uint32_t>(index + 1), SampleType::periodic, time};
        for (std::size_t output = 0; output < outputs.size() && output < row.ch.size(); ++output) {
            const Channel& channel = set.channel(outputs[output].channel);
            const double raw = sim::raw_input(channel.probe, outputs[output].channel, time, period);
            // Two linear stages, the second working on the result of the first: with gain 2,
            // offset 1, sgain 10 and soffset 5, a raw 3 gives 7 and then 75.
            const double reading = (raw * channel.gain + channel.offset) * channel.sgain + channel.soffset;
            // Maximum and minimum outputs start from the same raw input as the others, so they are
            // set 4 % to either side: a reading of 50 gives 52 and 48.
            const double spread = outputs[output].reading == mode_bit::maximum   ? 1.04
                                  : outputs[output].reading == mode_bit::minimum ? 0.96
                                                                                 : 1.0;
            row.ch[output] = reading * spread;
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

// Exits with 2 on a wrong argument count and with 1 when a step fails. Trips stored before the
// failure are not taken back here.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: varo_demo_folder FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const Settings settings(folder);
    SystemClock clock;
    StatusLine status;
    NoPrompter prompter;
    const std::unique_ptr<Tables> tables = varomod_init(folder, settings, clock, status, prompter);
    if (!tables)
        return 1;
    tables->options.update([](Options& options) {
        options.new_update = false;
        options.accesslev = static_cast<int>(AccessLevel::operator_);
        options.datapath = "Varo2Data";
        options.exportpath = "Varo2Export";
    });
    QDir().mkpath(tables->options.data_folder().absolutePath());
    QDir().mkpath(tables->options.export_folder().absolutePath());

    // Rounded down to a whole day, so the trips start on day boundaries whatever the time of the
    // run.
    const LoggerTime today = clock.now().floor_to(seconds_per_day);
    const std::tuple<QByteArray, QByteArray, int, QString> loggers[]{
        {"1000011", "North Reservoir", 3, "Outlet main, 300 mm"},
        {"1000012", "South Pump Station", 3, "Rising main"},
        {"1000013", "West Tower", 10, "Tower inlet, 150 mm"}};
    for (const auto& [serial, location, trips, comment] : loggers)
        for (int trip = 1; trip <= trips; ++trip) {
            // Trips are laid out backwards from today in slots of eight days, seven of logging and
            // one of pause. Of three trips, the first starts 24 days ago and the third 8, so the
            // last is over a day before today.
            const LoggerTime start = today - std::int64_t{(trips - trip + 1) * (trip_days + 1)} * seconds_per_day;
            RecordSet set = trip_of(serial, trip, location, start);
            // The name, the sample count and the stop time go into the set before it is stored,
            // since both stores below are given the set as it then stands.
            set.descript = make_datafile_name(set, tables->lookups);
            const Dataset rows = rows_of(set, make_out_ch_map(set, tables->lookups));
            set.totsamples = static_cast<std::uint32_t>(rows.size());
            set.stop = rows.sam_dt().back();
            if (!tables->datasets.add(set, std::make_shared<const Dataset>(rows)) ||
                !tables->saved_datasets.save_dataset(set, rows))
                return 1;
            // The set-up of each site is kept as a location template, which another logger can be given.
            if (trip == trips) {
                // Taken from the last trip only, so each logger leaves one template.
                Template site{set};
                site.is_loc = true;
                site.user = comment;
                site.logstatus = 1;
                if (!tables->templates.add(site))
                    return 1;
            }
        }
    // A second pass, so that each location is joined once, after all the trips and templates have
    // been stored.
    for (const auto& [serial, location, trips, comment] : loggers)
        if (!tables->locations.varo2_loc_join(QString::fromLatin1(location)))
            return 1;
    tables->record_sets.set_list_filter(ListFilter::logger_datasets);
    backup_on_close(*tables, settings, prompter);
    return 0;
}
