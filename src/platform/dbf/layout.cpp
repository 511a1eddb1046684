/*
 * Ties the members of a record to the columns of a table through one visit function, which names
 * each member in turn. The same function serves three visitors: one builds a table structure, one
 * fills the members from a row, and one stores them in a row. Binding keeps one column pointer per
 * described field, and reading and writing step through that list without looking at names. The
 * visit must therefore name the same fields in the same order every time.
 */
#include "platform/dbf/layout.h"

namespace varo::dbf {
namespace {

// Uses only the names, types and sizes; the values of the members are neither read nor changed.
class Describer final : public Fields {
public:
    Structure structure;

private:
    void bytes(QByteArrayView name, std::span<char> value) override {
        structure.add(name.toByteArray(), Type::text, static_cast<int>(value.size()));
    }
    void text(QByteArrayView name, QString&, int width) override {
        structure.add(name.toByteArray(), Type::text, width);
    }
    void decimal(QByteArrayView name, double&, int width, int decimals) override {
        structure.add(name.toByteArray(), Type::number, width, decimals);
    }
    void real(QByteArrayView name, double&) override { structure.add(name.toByteArray(), Type::real, 0, 8); }
    void reals(QByteArrayView name, std::span<double> values) override {
        // The numbers start at 1: three values under the name "T" become the fields T1, T2 and T3.
        for (int number = 1; double& value : values)
            real(name.toByteArray() + QByteArray::number(number++), value);
    }
    void logical(QByteArrayView name, bool&) override { structure.add(name.toByteArray(), Type::logical); }
    void time(QByteArrayView name, std::optional<LoggerTime>&) override {
        structure.add(name.toByteArray(), Type::date_time);
    }
};

// A null entry stands for a column that the table lacks, and the member then keeps the value it
// had. The pointer moves on even so, or all later members would read the wrong column.
class Reader final : public Fields {
public:
    Reader(const Field* const* fields, ConstRow row) : next_(fields), row_(row) {}

private:
    void bytes(QByteArrayView, std::span<char> value) override {
        // A temporary text field as wide as the buffer does the copying, so a column of another
        // width is fitted by the same code that stores text in a row.
        if (const Field* field = *next_++)
            Field{{}, Type::text, static_cast<int>(value.size())}.set_bytes(value, field->bytes(row_));
    }
    void text(QByteArrayView, QString& value, int) override {
        if (const Field* field = *next_++)
            value = from_logger_bytes(trimmed_field(field->bytes(row_)));
    }
    // Passes straight on to real, which takes the one list entry; taking one here as well would
    // skip a column.
    void decimal(QByteArrayView name, double& value, int, int) override { real(name, value); }
    void real(QByteArrayView, double& value) override {
        if (const Field* field = *next_++)
            value = field->number(row_);
    }
    void reals(QByteArrayView name, std::span<double> values) override {
        // Takes one entry per element, matching the numbered fields of the description. The name
        // is the same each time because reading ignores it.
        for (double& value : values)
            real(name, value);
    }
    void logical(QByteArrayView, bool& value) override {
        if (const Field* field = *next_++)
            value = field->logical(row_);
    }
    void time(QByteArrayView, std::optional<LoggerTime>& value) override {
        if (const Field* field = *next_++)
            value = field->time(row_);
    }

    const Field* const* next_;
    ConstRow row_;
};

// Mirrors the reader: a member without a column is skipped, and the list still moves on by one.
class Writer final : public Fields {
public:
    Writer(const Field* const* fields, Row row) : next_(fields), row_(row) {}

private:
    void bytes(QByteArrayView, std::span<char> value) override {
        if (const Field* field = *next_++)
            field->set_bytes(row_, {value.data(), std::ssize(value)});
    }
    void text(QByteArrayView, QString& value, int) override {
        // The declared width is not used here; the whole converted text is handed to the table's
        // own column.
        if (const Field* field = *next_++)
            field->set_bytes(row_, to_logger_bytes(value));
    }
    void decimal(QByteArrayView name, double& value, int, int) override { real(name, value); }
    void real(QByteArrayView, double& value) override {
        if (const Field* field = *next_++)
            field->set_number(row_, value);
    }
    void reals(QByteArrayView name, std::span<double> values) override {
        for (double& value : values)
            real(name, value);
    }
    void logical(QByteArrayView, bool& value) override {
        if (const Field* field = *next_++)
            field->set_logical(row_, value);
    }
    void time(QByteArrayView, std::optional<LoggerTime>& value) override {
        if (const Field* field = *next_++)
            field->set_time(row_, value);
    }

    const Field* const* next_;
    Row row_;
};

} // namespace

Structure Binding::describe(const Visit& visit) {
    Describer describer;
    visit(describer);
    return describer.structure;
}

// The list points into the fields of `table`, so that structure must outlive the binding and keep
// its fields unchanged.
Binding::Binding(const Structure& layout, const Structure& table) {
    const bool same = layout == table;
    // In an identical table the columns are matched by position: with two entries in the list, the
    // next is column 2, counted from 0. Otherwise each is sought by name, so order may differ and
    // columns may be absent.
    for (const Field& field : layout.fields())
        fields_.push_back(same ? &table.fields()[fields_.size()] : table.find(field.name));
}

void Binding::read(ConstRow row, const Visit& visit) const {
    Reader reader(fields_.data(), row);
    visit(reader);
}

void Binding::write(Row row, const Visit& visit) const {
    Writer writer(fields_.data(), row);
    visit(writer);
}

} // namespace varo::dbf
