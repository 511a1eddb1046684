// Typed records in DBF tables. One function names a record's fields, and serves to create, read and write its table:
//
//     void Period::fields(dbf::Fields& row, Period& period) {
//         row.text("name", period.name, 20);
//         row.number("value", period.value, 8);
//     }
#pragma once

#include "codec/logger_text.h"
#include "platform/dbf/table.h"

#include <concepts>
#include <limits>

namespace varo::dbf {

/// What a layout function is handed. It must name the same fields in the same order for every record.
class Fields {
public:
    virtual ~Fields() = default;

    /// A text field holding the bytes exactly.
    virtual void bytes(QByteArrayView name, std::span<char> value) = 0;
    /// A text field that is cut to its width when written and trimmed when read.
    virtual void text(QByteArrayView name, QString& value, int width) = 0;
    virtual void decimal(QByteArrayView name, double& value, int width, int decimals) = 0;
    /// A double, kept bit for bit.
    virtual void real(QByteArrayView name, double& value) = 0;
    /// Doubles in numbered fields: `name` + 1, `name` + 2, and so on.
    virtual void reals(QByteArrayView name, std::span<double> values) = 0;
    virtual void logical(QByteArrayView name, bool& value) = 0;
    virtual void time(QByteArrayView name, std::optional<LoggerTime>& value) = 0;

    template <std::size_t Width> void text(QByteArrayView name, Text<Width>& value) { bytes(name, value.raw); }

    /// A text field of one character, whose code is the value.
    void byte(QByteArrayView name, std::uint8_t& value) { bytes(name, {reinterpret_cast<char*>(&value), 1}); }

    /// An empty field reads as the zero time.
    void time(QByteArrayView name, LoggerTime& value) {
        std::optional<LoggerTime> maybe = value;
        time(name, maybe);
        value = maybe.value_or(LoggerTime{});
    }

    /// A stored number beyond the member's range reads as the nearest one within it.
    template <std::integral Whole> void number(QByteArrayView name, Whole& value, int width) {
        double wide = value;
        decimal(name, wide, width, 0);
        value = static_cast<Whole>(std::clamp<double>(wide, std::max<double>(std::numeric_limits<Whole>::min(), -1e18),
                                                      std::min<double>(std::numeric_limits<Whole>::max(), 1e18)));
    }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void number(QByteArrayView name, Enum& value, int width) {
        auto code = static_cast<std::underlying_type_t<Enum>>(value);
        number(name, code, width);
        value = Enum{code};
    }
};

/// The part of a Layout that does not depend on the type of record.
class Binding {
public:
    using Visit = std::function<void(Fields&)>;

    static Structure describe(const Visit& visit);

    /// Finds the fields that a layout names in the structure of a table, which must outlive the binding.
    Binding(const Structure& layout, const Structure& table);

    void read(ConstRow row, const Visit& visit) const;
    void write(Row row, const Visit& visit) const;

private:
    /// In the layout's order; null where the table lacks the field.
    std::vector<const Field*> fields_;
};

/// Fields are matched by name: one that only the table has is passed over, and a member that it lacks stays as it is.
template <class Record> class Layout {
public:
    using Function = void (*)(Fields&, Record&);

    explicit Layout(Function fields = &Record::fields) : fields_(fields) {
        Record blank{};
        structure_ = Binding::describe(visit(blank));
    }

    const Structure& structure() const { return structure_; }

    /// For reading or writing many rows of one table, which must outlive the result.
    Binding bind(const Structure& table) const { return {structure_, table}; }
    void read(const Binding& binding, ConstRow row, Record& record) const { binding.read(row, visit(record)); }
    void write(const Binding& binding, Row row, Record record) const { binding.write(row, visit(record)); }

    std::vector<Record> records(const Table& table) const {
        const Binding binding = bind(table.structure());
        std::vector<Record> result(table.row_count());
        for (qint64 index = 0; index < table.row_count(); ++index)
            read(binding, table.row(index), result[index]);
        return result;
    }

    template <class Range = std::initializer_list<Record>> Table table(const Range& records) const {
        Table result(structure_);
        const Binding binding = bind(structure_);
        for (const Record& record : records)
            write(binding, result.append_row(), record);
        return result;
    }

private:
    Binding::Visit visit(Record& record) const {
        return [this, &record](Fields& fields) { fields_(fields, record); };
    }

    Function fields_;
    Structure structure_;
};

/// The records of a table file, for a type with a static function `fields`. Both throw a FileError.
template <class Record> std::vector<Record> load_records(const QString& path) {
    return Layout<Record>().records(Table::load(path));
}

template <class Record> void store_records(const QString& path, const std::vector<Record>& records) {
    Layout<Record>().table(records).store(path);
}

} // namespace varo::dbf
