#include "tray/status_window.h"

#include "platform/dbf/table.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "tray/tables.h"
#include "widgets/application.h"
#include "widgets/table_browser.h"

namespace varo {

QDialog* make_status_window(TrayTables& tables, Prompter& prompter) {
    // The log's rows are never deleted, so a row's place in the loaded copy is its place in the file.
    BrowseOptions options;
    options.open_at_last_row = true;
    options.accept_edit = [&tables](const CellEdit& edit) -> std::optional<QString> {
        if (tables.replace_log_field(edit.row, edit.field, edit.shown.row(edit.row)))
            return std::nullopt;
        return "The field " + edit.field.name + " cannot take this value";
    };
    auto* window = new TableBrowser("VARO Jexor Status", dbf::Table::load(tables.log_path()), prompter, options);
    window->setObjectName("varu_jex_status");
    window->setWindowIcon(icon("varo_jex"));
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace varo
