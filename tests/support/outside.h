// Programs other than the test itself: our own as built, and the outside readers that judge the files we write.
#pragma once

#include <QJsonArray>
#include <QStringList>

namespace varo {

/// The path of one of our programs in this build.
QString built_program(const QString& name);
/// The path of a file below tests/.
QString test_file(const QString& relative_path);

/// Debian's own Python, which sees Debian's packages.
constexpr const char* system_python = "/usr/bin/python3";

/// What a program prints. The test fails unless it ends well.
QByteArray output_of(const QString& program, const QStringList& arguments);

/// The rows of a table as dbfread sees them: one object each, with field names in small letters, texts byte for byte
/// as Latin-1 and date-times as "2026-03-14 10:00:00".
QJsonArray rows_by_dbfread(const QString& path);

/// A workbook as openpyxl reads it: an array of sheets, each with its "name", its "widths" by column letter and its
/// "cells" by reference, as in "B15". A cell has its value "v" (a formula's text), the result "r" stored with a
/// formula, its number format "fmt", its font "font" and "size", "bold", "italic", its alignment "align" and its
/// "type", which is "f" for a formula.
QJsonArray workbook_by_openpyxl(const QString& path);

} // namespace varo
