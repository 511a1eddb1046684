#include "admin/import/jex_import.h"

#include "handover/sample_table.h"
#include "platform/dbf/layout.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/datasets/datasets.h"
#include "records/files_to_export.h"
#include "records/record_sets.h"
#include "records/status_line.h"

#include <QFile>

#include <unordered_set>

namespace varo {
namespace {

/// What the import needs of a dataset's table file, read without the rest of its rows.
struct HeldRows {
    std::unordered_set<std::uint32_t> numbers;
    /// The last row's `timediff`: where the next update download begins in the logger's memory.
    double next_start = 0;
};

HeldRows held_rows(const QString& path) {
    QFile file(path);
    open_file(file, QIODevice::ReadOnly);
    const dbf::Header header = dbf::Header::read(file, path);
    const dbf::Field* sam_num = header.structure.find("sam_num");
    const dbf::Field* timediff = header.structure.find("timediff");
    if (!sam_num || !timediff)
        throw FileError(FileError::Kind::damaged, path, "it is not a table of samples");
    HeldRows held;
    held.numbers.reserve(header.row_count);
    dbf::for_each_row(file, header, path, [&](dbf::ConstRow row, qint64) {
        held.numbers.insert(static_cast<std::uint32_t>(sam_num->number(row)));
        held.next_start = timediff->number(row);
    });
    return held;
}

/// A row as the dataset keeps it. The hand-over row carries zeros where a row that is no sample has no values, and a
/// failed reading as a huge number: both become the missing value here.
SampleRow dataset_row(const UpdateRow& update) {
    SampleRow row;
    row.sam_num = update.sam_num;
    row.sam_type = SampleType{update.sam_type};
    row.sam_dt = update.sam_dt;
    row.type_name.clear();
    row.eventmap = Text<2>();
    const bool is_sample = row.sam_type == SampleType::periodic;
    for (int column = 0; column < value_columns; ++column)
        row.ch[column] = is_sample ? reading_or_no_value(update.ch[column]) : no_value;
    return row;
}

/// Runs `work`; a failure is told on the status line, and kept in `failure` for the closing text.
bool attempt_quietly(StatusLine& status, const std::function<void()>& work, QString* failure = nullptr) {
    try {
        work();
        return true;
    } catch (const FileError& error) {
        status.disp_line("Update from Jexor failed: " + error.message());
        if (failure)
            *failure = error.message();
        return false;
    }
}

struct Group {
    RecordSet set;
    QString path;
    std::vector<const SampleTable::Entry*> entries;
};

} // namespace

JexImport::JexImport(Parts parts)
    : parts_(std::move(parts)), timer_(parts_.clock,
                                       [this] {
                                           if (parts_.tray_running && parts_.tray_running())
                                               when_due();
                                       }),
      retry_(parts_.clock, [this] { when_due(); }) {}

void JexImport::start() {
    timer_.start_repeating(interval);
}

void JexImport::when_due() {
    if (running_ || (parts_.may_run && !parts_.may_run())) {
        // The link or a window is busy: the import follows as soon as it is free.
        retry_.start_once(1s);
        return;
    }
    varo2_update_from_jex();
}

void JexImport::export_failed(const QString& reason) {
    export_failures_.append(reason.trimmed());
}

void JexImport::varo2_update_from_jex() {
    if (running_)
        return;
    running_ = true;
    const auto done = qScopeGuard([this] { running_ = false; });
    StatusLine& status = parts_.status;
    Clock& clock = parts_.clock;
    status.disp_line("Updating from Jexor");
    clock.let_events_run();

    std::vector<FileToExport> to_export;
    QString failure;
    export_failures_.clear();
    const QString export_list = parts_.working_folder.filePath("files_to_export.dbf");
    const auto store_export_list = [&] { dbf::store_records(export_list, to_export); };
    if (!attempt_quietly(status, [&] { store_export_list(); }))
        return;

    const QString updates = SampleTable::path(parts_.working_folder);
    if (QFile::exists(updates)) {
        SampleTable table(parts_.working_folder);
        std::vector<SampleTable::Entry> fresh;
        if (!attempt_quietly(status, [&] { fresh = table.fresh_rows(); }))
            return;

        std::vector<std::pair<qint64, QString>> marks;
        std::vector<Group> groups;
        // Each changed dataset, by the place of the first row that it took: the order of the exports.
        std::vector<std::pair<qint64, FileToExport>> changed;
        for (const SampleTable::Entry& entry : fresh) {
            const QString serial = entry.row.serial_no.text();
            const std::optional<RecordSet> set = parts_.record_sets.find_first([&](const RecordSet& candidate) {
                return !candidate.is_location() && candidate.serialnum.text() == serial &&
                       std::int64_t{candidate.trips} == std::int64_t{entry.row.trip};
            });
            if (!set) {
                marks.emplace_back(entry.index, update_status::master_not_found);
                continue;
            }
            auto group = std::ranges::find(groups, set->sync, [](const Group& each) { return each.set.sync; });
            if (group == groups.end()) {
                status.disp_line("Updating from Jexor - Data Found");
                clock.let_events_run();
                parts_.record_sets.synchronise(*set);
                groups.push_back({*set, parts_.datasets.path_of(*set), {}});
                group = groups.end() - 1;
            }
            group->entries.push_back(&entry);
        }

        for (const Group& group : groups) {
            if (!QFile::exists(group.path)) {
                for (const SampleTable::Entry* entry : group.entries)
                    marks.emplace_back(entry->index, update_status::file_not_found);
                continue;
            }
            std::vector<std::pair<qint64, QString>> group_marks;
            Dataset added;
            qint64 first_added = -1;
            const bool stored = attempt_quietly(
                status,
                [&] {
                    HeldRows held = held_rows(group.path);
                    for (const SampleTable::Entry* entry : group.entries) {
                        if (!held.numbers.insert(entry->row.sam_num).second) {
                            group_marks.emplace_back(entry->index, update_status::duplicate);
                            continue;
                        }
                        if (added.empty())
                            first_added = entry->index;
                        added.append(dataset_row(entry->row));
                        group_marks.emplace_back(entry->index, update_status::stored);
                    }
                    if (added.empty())
                        return;
                    // The update download begins at the last row's pointer, which the appended rows carry on: they
                    // came by SMS or FTP and say nothing of how far the logger's memory has been read.
                    added.set_timediff(added.size() - 1, held.next_start);
                    // The samples are on the disk before any row says so.
                    append_to_dataset(group.path, added);
                },
                &failure);
            if (!stored)
                continue;
            marks.insert(marks.end(), group_marks.begin(), group_marks.end());
            if (!added.empty())
                changed.push_back({first_added, {group.set.serialnum.text(), group.set.trips}});
        }
        std::ranges::sort(changed, {}, &std::pair<qint64, FileToExport>::first);
        for (const auto& [place, file] : changed)
            to_export.push_back(file);
        if (!attempt_quietly(status, [&] {
                table.mark(marks);
                store_export_list();
            }))
            return;
    }

    clock.let_events_run();
    for (const FileToExport& file : to_export) {
        const std::optional<RecordSet> set = parts_.record_sets.find_first([&](const RecordSet& candidate) {
            return !candidate.is_location() && candidate.serialnum.text() == file.serialnum &&
                   candidate.trips == file.trips;
        });
        if (!set)
            continue;
        parts_.record_sets.set_list_filter(ListFilter::logger_datasets);
        parts_.datasets.choose(set->sync);
        parts_.view.clear_dataset_filter();
        emit auto_export();
    }
    if (!to_export.empty() && parts_.connected_set)
        if (const std::optional<SyncKey> connected = parts_.connected_set())
            parts_.datasets.choose(*connected);

    const QTime now = parts_.clock.now().time();
    const QString complete = QString("Update from Jexor Complete @ %1:%2")
                                 .arg(now.hour(), 2, 10, QChar('0'))
                                 .arg(now.minute(), 2, 10, QChar('0'));
    // Samples that could not be stored wait as "NEW" for the next import, and an export that failed is done again
    // at the next one that touches its dataset; the line says why.
    QString closing = failure.isEmpty() ? complete : complete + " - samples wait: " + failure;
    if (!export_failures_.isEmpty())
        closing += " - export failed: " + export_failures_.join("; ");
    status.disp_line(closing);
    clock.let_events_run();
}

} // namespace varo
