/*
 * Splits rows into columns on append and puts them together again in row(). The leading value
 * columns have vectors of their own in ch_, and rest_ holds the one value a row has in all later
 * columns. All the vectors stay equally long, so one index fits them all.
 */
#include "records/datasets/dataset.h"

namespace varo {

SampleRow Dataset::row(std::size_t index) const {
    SampleRow row{sam_num_[index],   sam_type_[index], sam_dt_[index],
                  type_name_[index], eventmap_[index], timediff_[index]};
    row.ch.fill(rest_[index]);
    for (std::size_t column = 0; column < ch_.size(); ++column)
        row.ch[column] = ch_[column][index];
    return row;
}

void Dataset::reserve(std::size_t rows) {
    const auto reserve_each = [rows](auto&... columns) { (columns.reserve(rows), ...); };
    reserve_each(sam_num_, sam_type_, sam_dt_, type_name_, eventmap_, timediff_, rest_);
    std::ranges::for_each(ch_, reserve_each);
}

void Dataset::append(const SampleRow& row) {
    // Finds the last value that differs from the row's final one: 5, 7, 0, 0 and zeros to the end
    // need two columns of their own. Existing columns are never given up.
    std::size_t own_columns = value_columns - 1;
    while (own_columns > ch_.size() && row.ch[own_columns - 1] == row.ch.back())
        --own_columns;
    // Earlier rows had the shared value in this column, so it starts as a copy of rest_. This must
    // come before the new row is added, or the column would be one too long.
    while (ch_.size() < own_columns)
        ch_.emplace_back(rest_).reserve(rest_.capacity());

    sam_num_.push_back(row.sam_num);
    sam_type_.push_back(row.sam_type);
    sam_dt_.push_back(row.sam_dt);
    type_name_.push_back(row.type_name);
    eventmap_.push_back(row.eventmap);
    timediff_.push_back(row.timediff);
    for (std::size_t column = 0; column < ch_.size(); ++column)
        ch_[column].push_back(row.ch[column]);
    rest_.push_back(row.ch.back());
}

} // namespace varo
