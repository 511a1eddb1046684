// How long an hourly report of a full logger takes, beside the same grouping in an in-memory SQLite, and how its cost
// grows with the samples and with the report's lines.
#include "measure.h"
#include "reports/period_report.h"
#include "support/workbench.h"

#include <sqlite3.h>

#include <stdexcept>

using namespace varo;
using namespace varo::bench;

namespace {

constexpr int full_memory = 135265;
const LoggerTime first_sample = LoggerTime::of(2026, 3, 1);

double value_of(int row, int column) {
    return row % 97 == 0 && column == 1 ? no_value : (row * 7 + column * 13) % 1000 / 10.0;
}

void execute(sqlite3* database, const char* statement) {
    char* error = nullptr;
    if (sqlite3_exec(database, statement, nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "sqlite");
}

/// The same hourly grouping of the same four columns, missing values left out, every result row fetched.
double sqlite_group_by_ms(const Dataset& rows) {
    sqlite3* database = nullptr;
    sqlite3_open(":memory:", &database);
    execute(database, "CREATE TABLE samples (t INTEGER, c1 REAL, c2 REAL, c3 REAL, c4 REAL)");
    execute(database, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO samples VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        sqlite3_bind_int64(insert, 1, rows.sam_dt()[index].seconds);
        for (int column = 1; column <= 4; ++column)
            sqlite3_bind_double(insert, column + 1, rows.ch(column)[index]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    execute(database, "COMMIT");
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database,
                       "SELECT t / 3600, AVG(NULLIF(c1, -999999999)), MAX(NULLIF(c2, -999999999)), "
                       "SUM(NULLIF(c3, -999999999)), MIN(NULLIF(c4, -999999999)) FROM samples GROUP BY t / 3600",
                       -1, &query, nullptr);
    double checksum = 0;
    const double ms = median_ms(5, [&] {
        while (sqlite3_step(query) == SQLITE_ROW)
            checksum += sqlite3_column_double(query, 3);
        sqlite3_reset(query);
    });
    sqlite3_finalize(query);
    sqlite3_close(database);
    if (checksum == 0)
        throw std::runtime_error("no rows");
    return ms;
}

} // namespace

int main() {
    Workbench bench;
    bench.add_dataset(logger_trip(), sample_rows(full_memory, 4, first_sample, 60, value_of));
    const DatasetSnapshot dataset = bench.tables->view.snapshot();
    const TimeRange whole{first_sample, first_sample + std::int64_t{full_memory} * 60};
    PeriodReportChoice choice{.period = ReportPeriod::hourly, .outputs = {1, 2, 3, 4, 0, 0}, .range = whole};
    choice.aggregates = {Aggregate::average, Aggregate::maximum, Aggregate::average, Aggregate::minimum};
    std::size_t lines = 0;
    const double report_ms = median_ms(5, [&] { lines = varo2reports(dataset, choice, {}).rows.size(); });
    const double sqlite_ms = sqlite_group_by_ms(*dataset.rows);

    // Ten times the report's lines over the same samples: mostly gaps, which must cost little.
    PeriodReportChoice longer = choice;
    longer.range.to = whole.from + (whole.to - whole.from) * 10;
    const double longer_ms = median_ms(5, [&] { varo2reports(dataset, longer, {}); });
    // Sixty times the lines, each with a sample.
    PeriodReportChoice minutes = choice;
    minutes.period = ReportPeriod::per_minute;
    const double minutes_ms = median_ms(5, [&] { varo2reports(dataset, minutes, {}); });

    // A per-minute report over a century, as a mistyped year asks for: its empty minutes must cost nothing.
    PeriodReportChoice century = minutes;
    century.range = {LoggerTime::of(2000, 1, 1), LoggerTime::of(2100, 1, 1)};
    const double century_ms = median_ms(3, [&] { varo2reports(dataset, century, {}); });

    report("hourly_report", report_ms, "ms");
    report("hourly_report_lines", static_cast<double>(lines), "lines");
    report("sqlite_group_by", sqlite_ms, "ms");
    report("hourly_report_per_sqlite_group_by", report_ms / sqlite_ms, "x");
    report("hourly_report_ten_times_the_range_per_hourly_report", longer_ms / report_ms, "x");
    report("per_minute_report", minutes_ms, "ms");
    report("per_minute_report_per_hourly_report", minutes_ms / report_ms, "x");
    report("per_minute_report_over_a_century_per_per_minute_report", century_ms / minutes_ms, "x");
}
