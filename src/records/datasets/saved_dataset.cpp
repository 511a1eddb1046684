#include "records/datasets/saved_dataset.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/datasets/dataset_file.h"
#include "records/options.h"
#include "records/table_names.h"
#include "records/texts.h"

#include <QBuffer>

#include <numeric>

namespace varo {
namespace {

constexpr QByteArrayView file_start = "Varo2DS ";
constexpr QByteArrayView file_end = "EOF";
constexpr int time_width = 19;
constexpr int version_offset = 28;
constexpr int lengths_offset = 30;
constexpr int dataset_image = 5;

/// Where an image begins; for the one after the last, where the end marker stands.
qint64 offset_of(const SavedDatasetHeader& header, int image) {
    return std::accumulate(header.lengths.begin(), header.lengths.begin() + image, qint64{SavedDatasetHeader::size});
}

struct Content {
    RecordSet set;
    Dataset rows;
};

Content read_content(const QString& path, const SavedDatasetHeader& header) {
    QFile file(path);
    open_file(file, QIODevice::ReadOnly);
    const auto image = [&](int index) {
        file.seek(offset_of(header, index));
        return file.read(header.lengths[index]);
    };
    const auto table = [&](int index) { return dbf::Table::parse(image(index), path); };
    TableTrio tables{table(0), table(1), table(2)};
    // The three records belong together by standing in this file, whatever keys they carry.
    for (dbf::Table& one : tables)
        if (const dbf::Field* key = one.structure().find("sync"); key && one.row_count() > 0)
            key->set_bytes(one.row(0), {});
    const auto content = TrioContent<RecordSet>::from_tables(tables);
    if (content.sets.empty())
        throw FileError(FileError::Kind::damaged, path, "it holds no logger record");

    QBuffer rows;
    rows.setData(image(dataset_image));
    rows.open(QIODevice::ReadOnly);
    return {content.sets.front(), read_dataset(rows, path)};
}

} // namespace

SavedDatasets::SavedDatasets(Datasets& datasets, const RecordSets& record_sets, const OptionsTable& options,
                             const Lookups& lookups, const Clock& clock, Prompter& prompter)
    : datasets_(datasets), record_sets_(record_sets), options_(options), lookups_(lookups), clock_(clock),
      prompter_(prompter) {}

bool SavedDatasets::save_dataset(const RecordSet& set, const Dataset& rows) {
    const qint64 table_size = dataset_structure().file_size(std::ssize(rows));
    if (table_size > largest_table) {
        prompter_.tell(
            {"File is too large to save as an VARO2DS file\nDataset has not been saved", "Data NOT Saved", Icon::stop});
        return false;
    }

    QByteArray header =
        file_start.toByteArray() + options_.dates().date_time_text(clock_.now()).toLatin1().left(time_width) + " \1\1";
    QByteArray images;
    const auto add_length = [&](qint64 length) { header += IntToStr4(length) + '\0'; };
    for (const dbf::Table& table : TrioContent<RecordSet>{{set}}.tables()) {
        const QByteArray image = table.image();
        add_length(image.size());
        images += image;
    }
    for (const qint64 length : {qint64{0}, qint64{0}, table_size})
        add_length(length);

    const QString name = safe_file_name(make_datafile_name(set, lookups_)) + u'.' + extension;
    return attempt(prompter_, [&] {
        replace_file(options_.data_folder().filePath(name), [&](QFileDevice& file) {
            write_all(file, header.leftJustified(SavedDatasetHeader::size, '?') + images);
            write_dataset(file, rows);
            write_all(file, file_end);
        });
    });
}

std::optional<SavedDatasetHeader> SavedDatasets::read_header(const QString& path) {
    const auto refuse = [&](const QString& text) {
        prompter_.tell({text, "Can't Open File", Icon::stop});
        return std::nullopt;
    };
    QFile file(path);
    if (!attempt(prompter_, [&] { open_file(file, QIODevice::ReadOnly); }))
        return std::nullopt;
    const QByteArray bytes = file.read(SavedDatasetHeader::size);
    if (!bytes.startsWith(file_start))
        return refuse("This is not a valid Varo2 Data Set File");

    SavedDatasetHeader header{
        from_logger_bytes(bytes.mid(file_start.size(), time_width + 1)),
        QString("%1.%2").arg(byte_at(bytes, version_offset)).arg(byte_at(bytes, version_offset + 1))};
    for (int at = lengths_offset; std::uint32_t & length : header.lengths) {
        length = str4toint(bytes, at);
        at += 5;
    }
    if (!file.seek(offset_of(header, dataset_image + 1)) || !file.read(file_end.size()).startsWith(file_end))
        return refuse("This is a Varo2 Data Set File\nbut the End of File marker was not found\nData file is corrupt");
    return header;
}

bool SavedDatasets::open_dataset(const QString& path) {
    const std::optional<SavedDatasetHeader> header = read_header(path);
    Content content;
    if (!header || !attempt(prompter_, [&] { content = read_content(path, *header); }))
        return false;
    content.set.descript = free_name(content.set);
    return datasets_.add(content.set, std::make_shared<Dataset>(std::move(content.rows))).has_value();
}

QString SavedDatasets::free_name(const RecordSet& set) const {
    const auto is_taken = [&](const QString& name) {
        return QFile::exists(dataset_path(datasets_.folder(), name)) ||
               std::ranges::count(record_sets_.all(), name, &RecordSet::descript) > 0;
    };
    const QString stored = set.descript.isEmpty() ? make_datafile_name(set, lookups_) : set.descript;
    QString name = Text<RecordSet::descript_width>(stored).text();
    for (int version = 2; is_taken(name); ++version) {
        const QString ending = "_V" + QString::number(version);
        name = stored.left(RecordSet::descript_width - ending.size()) + ending;
    }
    return name;
}

} // namespace varo
