/*
 * Lists the program's tables, each with its name, whether it is backed up and a function that
 * makes it. Nothing is built while the list is put together; a table comes into being when its
 * make function is called. Some tables start empty from the fields of their record type, the
 * lookups are filled from csv resources, and the options get one row with the data and export
 * folders.
 */
#include "startup/delivered_tables.h"

#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/files_to_export.h"
#include "records/locations/locations.h"
#include "records/options.h"

namespace varo {
namespace {

// The widths given in fields shape the table: empty_table derives the structure from them without
// any row being made.
struct Project {
    QString pname;
    int pnumber = 0;

    static void fields(dbf::Fields& row, Project& project) {
        row.text("pname", project.pname, 20);
        row.number("pnumber", project.pnumber, 6);
    }
};

dbf::Table report_template() {
    dbf::Structure structure;
    structure.add("sam_dt", dbf::Type::date_time);
    structure.add("dt_name", dbf::Type::text, 30);
    // Gives the text fields c1 to c6.
    for (int column = 1; column <= 6; ++column)
        structure.add('c' + QByteArray::number(column), dbf::Type::text, 10);
    return dbf::Table(structure);
}

template <class Record> dbf::Table empty_table() {
    return dbf::Table(dbf::Layout<Record>().structure());
}

/// The rows of data/lookups/NAME.csv, whose first line names the fields.
template <class Record> DeliveredTable lookup(const QString& name) {
    // The name is captured by value because the function runs long after lookup has returned.
    const auto make = [name] {
        const QString path = ":/lookups/" + name.toLower() + ".csv";
        // Skipping empty parts drops the piece after the last line break, which would otherwise
        // count as a row.
        QStringList lines = QString::fromUtf8(read_file(path)).split(u'\n', Qt::SkipEmptyParts);
        // Taking the first line out leaves only data in lines.
        const QStringList names = lines.takeFirst().split(u',');
        dbf::Table table = empty_table<Record>();
        for (const QString& line : std::as_const(lines)) {
            const dbf::Row row = table.append_row();
            // A value goes to the field named by the heading at its position, so the csv may order
            // its columns differently from the table. With headings "a,b" the second value goes to
            // field b. Lines are split at each comma, so a value can't contain one.
            for (int column = 0; const QString& value : line.split(u',')) {
                const dbf::Field* field = table.structure().find(names.value(column++).toLatin1());
                // An unknown field or a value that the field refuses stops the whole table, so no
                // partly filled lookup is delivered.
                if (!field || !field->set_as_text(row, value, {}))
                    throw FileError(FileError::Kind::damaged, path, "this line does not fit the table: " + line);
            }
        }
        return table;
    };
    // Lookups have no backup, as they can be made again from the resource.
    return {name, false, make};
}

template <class Set> void add_trio(std::vector<DeliveredTable>& tables) {
    for (int index = 0; const QString& name : RecordStore<Set>::table_names()) {
        // index is copied into the function, because the loop has moved on by the time it runs.
        // The tables of TrioContent have to come in the same order as table_names, or a name would
        // get another table's structure.
        tables.push_back({name, true, [index] { return TrioContent<Set>{}.tables()[index]; }});
        ++index;
    }
}

dbf::Table delivered_options(const QDir& folder, const Settings& settings) {
    Options options;
    options.reset_access(settings);
    for (const auto& [path, name] : {std::pair{&options.datapath, "Varo2Data"}, {&options.exportpath, "Varo2Export"}}) {
        folder.mkpath(name);
        // The length is measured in UTF-8 bytes and not in characters, so a letter such as "é"
        // counts twice. A path too long for its field is replaced by the bare folder name, which
        // avoids storing a path cut short.
        const QString absolute = QDir::toNativeSeparators(folder.absoluteFilePath(name));
        *path = absolute.toUtf8().size() <= Options::path_width ? absolute : name;
    }
    return dbf::Layout<Options>().table({options});
}

} // namespace

// The options entry copies the folder but refers to the settings, which must therefore outlive the
// returned list. The tables of both trios, the options and the locations are marked for backup,
// the rest are not.
std::vector<DeliveredTable> delivered_tables(const QDir& folder, const Settings& settings) {
    std::vector<DeliveredTable> tables;
    add_trio<RecordSet>(tables);
    add_trio<Template>(tables);
    tables.insert(tables.end(),
                  {
                      {"options", true, [folder, &settings] { return delivered_options(folder, settings); }},
                      {"location", true, empty_table<Location>},
                      lookup<LogType>("logtype"),
                      lookup<Probe>("probes"),
                      lookup<ChannelType>("channeltype"),
                      lookup<Unit>("units"),
                      lookup<Period>("period"),
                      lookup<NamedCode>("event_type"),
                      lookup<NamedCode>("con_trigger"),
                      lookup<NamedCode>("Condition_type"),
                      lookup<Named>("smsoptions1"),
                      lookup<Named>("language"),
                      lookup<YSpan>("yspan"),
                      {"project", false, empty_table<Project>},
                      {"report_template", false, report_template},
                      {"files_to_export", false, empty_table<FileToExport>},
                      {"dataset_structure", false, [] { return dbf::Table(dataset_structure()); }},
                  });
    return tables;
}

} // namespace varo
