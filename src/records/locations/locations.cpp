/*
 * Counts the logger datasets at each location and joins those of one location into a single
 * dataset. A join gathers the record sets whose normalised location matches, synchronises and
 * reads them, and passes them to join_location(). The result is then added, saved and announced,
 * and the `location` table is written anew. A read or an addition that fails ends the join before
 * anything is saved.
 */
#include "records/locations/locations.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "records/datasets/dataset_file.h"
#include "records/locations/location_join.h"
#include "records/status_line.h"
#include "records/table_names.h"

#include <QScopedValueRollback>

namespace varo {

void Location::fields(dbf::Fields& row, Location& location) {
    // As wide as RecordSet::location; location_name() never lengthens a name, so it fits.
    row.text("lname", location.lname, 20);
    row.number("lnumber", location.lnumber, 6);
}

QString location_name(const QString& location) {
    // Letter by letter, and only where logger text has the capital, so that the name still fits its field.
    QString name = location.trimmed();
    // QString::toUpper() would turn the six letters of "Straße" into the seven of "STRASSE".
    // QChar::toUpper() leaves ß alone, which gives "STRAßE".
    for (QChar& character : name)
        if (const QString capital = character.toUpper(); from_logger_bytes(to_logger_bytes(capital)) == capital)
            character = capital.front();
    return name;
}

std::vector<Location> count_locations(const std::vector<RecordSet>& sets) {
    std::vector<Location> locations;
    for (const RecordSet& set : sets) {
        const QString name = location_name(set.location.text());
        // A joined dataset would otherwise count towards its own location. An archived one has
        // another logtype and is counted like a trip.
        if (set.is_location() || name.isEmpty())
            continue;
        // The sequence "Oslo", "Bergen", " OSLO" gives OSLO with 2, then BERGEN with 1.
        if (const auto known = std::ranges::find(locations, name, &Location::lname); known != locations.end())
            ++known->lnumber;
        else
            locations.push_back({name, 1});
    }
    return locations;
}

Locations::Locations(RecordSets& record_sets, Datasets& datasets, SavedDatasets& saved, const Lookups& lookups,
                     StatusLine& status, Prompter& prompter)
    : record_sets_(record_sets), datasets_(datasets), saved_(saved), lookups_(lookups), status_(status),
      prompter_(prompter) {}

std::vector<Location> Locations::make_location_file() {
    std::vector<Location> locations = count_locations(record_sets_.all());
    // The rows come from memory, so the caller gets them even when the table could not be written.
    attempt(prompter_, [&] { dbf::store_records(table_path(datasets_.folder(), "location"), locations); });
    return locations;
}

bool Locations::varo2_loc_join(const QString& location) {
    const QString name = location_name(location);
    std::vector<JoinMember> members;
    for (const RecordSet& set : record_sets_.all())
        if (!set.is_location() && location_name(set.location.text()) == name)
            members.push_back({set});
    // Refused without a message. This test must come before the flag is set below, or each join
    // would refuse itself.
    if (joining_ || name.isEmpty() || members.empty())
        return false;
    // Puts the flag back on every way out, early returns included.
    const QScopedValueRollback joining(joining_, true);
    status_.disp_line("Joining Datasets to Create Location dataset");
    const auto fail = [&] {
        status_.disp_line("Location Dataset " + location + " NOT Updated");
        return false;
    };

    for (JoinMember& member : members) {
        record_sets_.synchronise(member.set);
        const auto read = [&] { member.rows = std::make_shared<Dataset>(read_dataset(datasets_.path_of(member.set))); };
        // A member without a table goes on to the join with null rows; a table that is there but
        // cannot be read ends it.
        if (datasets_.has_table(member.set) && !attempt(prompter_, read))
            return fail();
    }
    JoinedLocation joined = join_location(name, std::move(members), lookups_);
    const auto rows = std::make_shared<const Dataset>(std::move(joined.rows));
    // Compared with the normalised name, not with the caller's spelling.
    const auto key = datasets_.add(joined.set, rows, [&](const RecordSet& other) { return other.descript == name; });
    if (!key)
        return fail();
    record_sets_.remove_unused_channel_records();
    // Looked up by key after the clean-up, so that the record set is saved as it now stands. The
    // joined one serves when the key finds nothing.
    saved_.save_dataset(record_sets_.find(*key).value_or(joined.set), *rows);
    status_.disp_line("Location dataset created");
    make_location_file();

    // Columns left out do not make the join fail: the dataset is already saved.
    if (!joined.left_out.isEmpty())
        prompter_.tell({QString("A location dataset holds at most %1 columns. These are left out of %2:\n\n%3")
                            .arg(QString::number(max_channels), name, joined.left_out.join(u'\n')),
                        "Location Dataset", Icon::warning});
    return true;
}

bool Locations::update_a_location_dataset(const RecordSet& set) {
    const QString location = set.location.text();
    if (location.isEmpty() || !varo2_loc_join(location))
        return false;
    status_.disp_line("Location Dataset " + location + " Updated");
    return true;
}

} // namespace varo
