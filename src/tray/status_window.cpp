#include "tray/status_window.h"

#include "platform/dbf/table.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "tray/tables.h"
#include "widgets/application.h"
#include "widgets/table_browser.h"

#include <QTableView>

namespace varo {

QDialog* make_status_window(TrayTables& tables, Prompter& prompter) {
    // The log's rows are never deleted, so a row's place in the loaded copy is its place in the file.
    BrowseOptions options;
    options.accept_edit = [&tables](const dbf::Table& table, qint64 row, const dbf::Field&) {
        tables.replace_log_row(row, table.row(row));
        return true;
    };
    auto* window = new TableBrowser("VARO Jexor Status", dbf::Table::load(tables.log_path()), prompter, options);
    window->setObjectName("varu_jex_status");
    window->setWindowIcon(icon("varo_jex"));
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* view = window->findChild<QTableView*>()) {
        const int last = view->model()->rowCount() - 1;
        if (last >= 0) {
            view->selectRow(last);
            view->scrollToBottom();
        }
    }
    return window;
}

} // namespace varo
