// The main program's tables, opened and tied together. Whoever builds a window hands it the few that it needs.
#pragma once

#include "records/locations/locations.h"
#include "records/options.h"
#include "records/status_line.h"

namespace varo {

struct Tables {
    /// Throws a FileError when a table cannot be read.
    Tables(const QDir& working_folder, const Clock& clock, StatusLine& status, Prompter& prompter)
        : folder(working_folder), options(folder, prompter), lookups(Lookups::load(folder)),
          trigger_names(folder, lookups, prompter), record_sets(folder, clock, prompter),
          templates(folder, clock, prompter), view(record_sets, lookups), datasets(folder, record_sets, view, prompter),
          saved_datasets(datasets, record_sets, options, lookups, clock, prompter),
          locations(record_sets, datasets, saved_datasets, lookups, status, prompter) {}

    const QDir folder;
    OptionsTable options;
    Lookups lookups;
    TriggerNames trigger_names;
    RecordSets record_sets;
    Templates templates;
    DatasetView view;
    Datasets datasets;
    SavedDatasets saved_datasets;
    Locations locations;
};

} // namespace varo
