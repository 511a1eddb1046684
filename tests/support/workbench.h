// A working folder of its own with the real tables in it, and small record sets and datasets to put there.
#pragma once

#include "platform/settings.h"
#include "startup/startup.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"

#include <QTemporaryDir>

namespace varo {

struct Workbench {
    /// Goes through the first run of a fresh install (a start, an orderly close, the start that restores), and forgets
    /// its questions.
    Workbench();

    /// Starts again on the same folder, as after a crash; close() first for an orderly end. False if the start fails.
    bool restart();
    void close();

    /// Stores a dataset under its usual name. It becomes the active one, with its rows in view.
    RecordSet add_dataset(RecordSet set, Dataset rows);

    /// The status line without its leading blanks.
    QString status_text() const { return status.caption().trimmed(); }

    QTemporaryDir temporary;
    const QDir folder{temporary.path()};
    const Settings settings{folder};
    FakeClock clock;
    FakePrompter prompter;
    StatusLine status;
    /// Every text that the status line has shown, trimmed.
    QStringList status_history;
    std::unique_ptr<Tables> tables;
};

/// A trip of a type 1 logger, started on 01/03/2026 with a period of one minute. It logs four outputs: Pressure PNT
/// and Pressure AVG (channel 1), Volume PNT (channel 2) and Temperature PNT (channel 5).
RecordSet logger_trip(int trip = 1, const QString& location = "North", const QString& serialnum = "1000001");

/// `count` sample rows numbered from 1, `period` seconds apart. `value` is asked for the row, counted from 0, and the
/// column, counted from 1; without it a value is row + column / 10.
Dataset sample_rows(int count, int columns = 4, LoggerTime first = LoggerTime::of(2026, 3, 1), int period = 60,
                    const std::function<double(int row, int column)>& value = {});

Dataset dataset_of(const std::vector<SampleRow>& rows);
std::vector<SampleRow> rows_of(const Dataset& dataset);

} // namespace varo
