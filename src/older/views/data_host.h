// What the older data views (values grid, statistics grid, graph object) expect of the form that holds them: the data
// table that it names, its channels, its view block and its graph scale.
#pragma once

#include "platform/dbf/table.h"

#include <QDir>

#include <functional>

namespace varo::older {

class GraphObject;

/// No reading in a value field.
constexpr double no_reading = -999999999;

/// The host's data table: a row per sample in sample order, with the fields `sample` and `datetime` and the channels'
/// value fields. Positions of fields count from 1, records from 1.
class DataTable {
public:
    explicit DataTable(dbf::Table table) : table_(std::move(table)) {}

    qint64 record_count() const { return table_.row_count(); }
    int field_count() const { return static_cast<int>(table_.structure().fields().size()); }
    /// Null for a position that no field has.
    const dbf::Field* field(int position) const;
    QByteArray field_name(int position) const;

    double sample(qint64 record) const;
    LoggerTime datetime(qint64 record) const;
    /// The number in the field at that position; no_reading for a position that no field has.
    double value(qint64 record, int position) const;
    double value(qint64 record, QByteArrayView name) const;

    /// The record in view, from 1; record_count() + 1 is past the end.
    qint64 recno() const { return current_; }
    void go(qint64 record) { current_ = std::clamp<qint64>(record, 1, std::max<qint64>(1, record_count() + 1)); }
    /// The first record whose sample number is that; nothing when none has.
    std::optional<qint64> find_sample(double sample) const;
    std::optional<qint64> find_time(LoggerTime time) const;

    const dbf::Table& table() const { return table_; }

private:
    dbf::Table table_;
    qint64 current_ = 1;
};

/// Makes a data table: `sample`, `datetime`, then one number field per name.
DataTable make_data_table(const QList<QByteArray>& value_fields, const std::vector<std::vector<double>>& rows,
                          LoggerTime first, int period);

struct DataViewHost {
    /// The table that `filename` names; null when it is not open.
    DataTable* data = nullptr;
    QString filename;
    QDir folder;
    DateStyle dates;

    int numberofchannels = 0;
    /// By channel, from 1: at(fieldnumber, k).
    std::vector<int> fieldnumber;
    std::vector<int> probes;
    std::vector<int> decimalplace;
    std::vector<QString> units;
    std::vector<QString> long_names;
    std::vector<QString> short_names;
    std::vector<QString> readingtype;
    bool is_dds = false;
    double period = 0;
    /// 3 is the graph alone.
    int viewtype = 1;

    double firstsamplenum = 0;
    double lastsamplenum = 0;
    double totalsamples = 0;
    /// A block is in force while its end is greater than its start.
    double viewblockstartnum = 0;
    double viewblockendnum = 0;
    qint64 viewblockstartrec = 1;
    qint64 viewblockendrec = 0;
    double viewblocksamples = 0;
    LoggerTime viewblockstartdatetime;
    LoggerTime viewblockenddatetime;
    qint64 ViewBlockEnd = 0;

    bool graphpcrange = false;
    bool graphmanual = false;
    double graphmax = 0;
    double graphmin = 0;
    QString legendfilename;
    bool graph_redraw_flag = false;
    /// For a host that shows progress.
    QString waitwindowmesg;

    std::function<void()> blockchangerefresh;
    /// What the shortcut menus call; an empty one is left alone.
    std::function<void(int layout)> selectview;
    std::function<void()> ViewStartBlock;
    std::function<void()> ViewEndBlock;
    std::function<void()> ViewClearBlock;
    GraphObject* graph_object1 = nullptr;

    bool has_block() const { return viewblockendnum > viewblockstartnum; }

    template <class Value> static Value at(const std::vector<Value>& values, int channel) {
        return channel >= 1 && channel <= std::ssize(values) ? values[channel - 1] : Value{};
    }
};

} // namespace varo::older
