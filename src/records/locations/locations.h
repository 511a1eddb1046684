// The locations of the logger datasets, and the location dataset of each.
#pragma once

#include "records/datasets/saved_dataset.h"

namespace varo {

class StatusLine;

/// A row of the `location` table.
struct Location {
    /// In capitals.
    QString lname;
    /// How many datasets are at it.
    int lnumber = 0;

    static void fields(dbf::Fields& row, Location& location);
};

/// The form in which locations are compared and location datasets are named.
QString location_name(const QString& location);

/// The distinct locations, in the order met.
std::vector<Location> count_locations(const std::vector<RecordSet>& sets);

class Locations {
public:
    Locations(RecordSets& record_sets, Datasets& datasets, SavedDatasets& saved, const Lookups& lookups,
              StatusLine& status, Prompter& prompter);

    /// Writes the `location` table anew and gives its rows.
    std::vector<Location> make_location_file();

    /// Builds the location dataset anew and leaves it active, with its rows in view. False, after a message, when a
    /// file could not be read or written: the earlier location dataset then stays.
    bool varo2_loc_join(const QString& location);

    /// Joins the location of a logger dataset, if it has one.
    bool update_a_location_dataset(const RecordSet& set);

    /// While this is true no other join starts, and nothing else may change the datasets.
    bool is_joining() const { return joining_; }

private:
    RecordSets& record_sets_;
    Datasets& datasets_;
    SavedDatasets& saved_;
    const Lookups& lookups_;
    StatusLine& status_;
    Prompter& prompter_;
    bool joining_ = false;
};

} // namespace varo
