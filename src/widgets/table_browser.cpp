/*
 * Shows a dbf table as a grid, with a row for each record and a column for each field, and lets
 * cells be edited unless the options forbid it. A typed value goes from the cell's editor to
 * store_later() and, once the editor has closed, to setData(). That writes it into the table's
 * row, asks accept_edit if there is one, and puts the old bytes back on a refusal or a file error.
 * Closing the window stores a value that still waits.
 */
#include "widgets/table_browser.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace varo {
namespace {

constexpr QSize opening_size(960, 560);
constexpr int narrowest_column = 100;
constexpr int widest_column = 260;
constexpr int rows_that_set_the_widths = 30;
// Tells CellEditor, through the model, that what is typed into a cell must be hidden.
constexpr int masked_role = Qt::UserRole;

// Reads and writes the browser's table directly and keeps no copy of the cells, so the table must
// outlive it.
class TableModel : public QAbstractTableModel {
public:
    TableModel(dbf::Table& table, Prompter& prompter, BrowseOptions options, QObject* parent)
        : QAbstractTableModel(parent), table_(table), prompter_(prompter), options_(std::move(options)) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(table_.row_count()); }

    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(table_.structure().fields().size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(field_at(section).name);
        // The base class numbers the rows from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsEditable, !options_.read_only);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const dbf::Field& field = field_at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            // The stars are the same for every content, so they do not show its length.
            return is_masked(field) ? "********" : text_at(index);
        case Qt::EditRole:
            // The editor of a masked field opens empty; leaving it untouched stores nothing,
            // because CellEditor skips an unmodified box.
            return is_masked(field) ? QString() : text_at(index);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter | (field.type == dbf::Type::text ? Qt::AlignLeft : Qt::AlignRight));
        case masked_role:
            return is_masked(field);
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int) override {
        // Storing even the same text again would lose the fill bytes that are not shown.
        if (value.toString() == text_at(index))
            return true;
        const dbf::Field& field = field_at(index.column());
        const dbf::Row row = table_.row(index.row());
        // The whole record as it was before the edit, both for undoing it and for accept_edit to
        // compare with.
        const QByteArray before(row.data(), std::ssize(row));
        if (!field.set_as_text(row, value.toString(), options_.dates))
            return refuse("This value does not fit the field " + field.name);
        try {
            // The row already holds the new value when accept_edit is called. It returns a reason
            // to refuse, or nothing to agree.
            const std::optional<QString> refused =
                options_.accept_edit ? options_.accept_edit({table_, index.row(), field, before}) : std::nullopt;
            if (!refused) {
                emit dataChanged(index, index);
                return true;
            }
            // Undone before the message, so that the grid behind the box already shows the value
            // that stays.
            put_back(index, before);
            return refuse(*refused);
        } catch (const FileError& error) {
            put_back(index, before);
            tell_failure(prompter_, error);
            return false;
        }
    }

    /// Stores a typed value once the editor has closed, unless store_typed() does so first.
    void store_later(const QModelIndex& index, const QString& text) {
        // The timer fires when control is back in the event loop. With the model as its context,
        // it is dropped if the model goes first.
        typed_ = {index, text};
        QTimer::singleShot(0, this, [this] { store_typed(); });
    }

    void store_typed() {
        // The waiting value is taken out before it is stored, so the timer finds nothing left
        // after done() has stored it, nor while a message box of setData() runs the event loop.
        if (auto typed = std::exchange(typed_, std::nullopt); typed && typed->first.isValid())
            setData(typed->first, typed->second, Qt::EditRole);
    }

private:
    const dbf::Field& field_at(int column) const { return table_.structure().fields()[column]; }
    bool is_masked(const dbf::Field& field) const { return options_.masked_fields.contains(field.name); }

    QString text_at(const QModelIndex& index) const {
        return field_at(index.column()).as_text(std::as_const(table_).row(index.row()), options_.dates);
    }

    void put_back(const QModelIndex& index, const QByteArray& bytes) {
        std::ranges::copy(bytes, table_.row(index.row()).begin());
        // Makes the view redraw the cell, in case it has painted the new value meanwhile.
        emit dataChanged(index, index);
    }

    bool refuse(const QString& reason) {
        prompter_.tell({reason, "Not Changed", Icon::stop});
        return false;
    }

    dbf::Table& table_;
    Prompter& prompter_;
    BrowseOptions options_;
    // The one value that waits to be stored. Its index is persistent because it is kept past the
    // call that brought it.
    std::optional<std::pair<QPersistentModelIndex, QString>> typed_;
};

class CellEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* box = new QLineEdit(parent);
        box->setEchoMode(index.data(masked_role).toBool() ? QLineEdit::Password : QLineEdit::Normal);
        return box;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* box = static_cast<QLineEdit*>(editor);
        // Text that the program put into the box does not count as modified, so opening and
        // leaving a cell changes nothing.
        if (!box->isModified())
            return;
        // A second commit from the same editor then ends at the check above.
        box->setModified(false);
        // Not before the editor has closed: a message box would take its focus, and so commit it a second time.
        static_cast<TableModel*>(model)->store_later(index, box->text());
    }
};

QTableView* make_view(QAbstractItemModel* model) {
    auto* view = new QTableView;
    view->setObjectName("rows");
    view->setModel(model);
    view->setItemDelegate(new CellEditor(view));
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    // Tab leaves the grid for the Close button instead of walking through the cells.
    view->setTabKeyNavigation(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Has to come before resizeColumnsToContents(), which then measures only this many rows of a
    // long table.
    view->horizontalHeader()->setResizeContentsPrecision(rows_that_set_the_widths);
    view->resizeColumnsToContents();
    // A column measured at 40 pixels becomes 100 wide, and one at 900 becomes 260.
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnWidth(column, std::clamp(view->columnWidth(column), narrowest_column, widest_column));
    return view;
}

} // namespace

TableBrowser::TableBrowser(const QString& title, dbf::Table table, Prompter& prompter, BrowseOptions options)
    : table_(std::move(table)), open_at_last_row_(options.open_at_last_row) {
    setWindowTitle(title);
    // The model refers to the member, since the parameter has been moved from. The options are
    // moved only now, after open_at_last_row was read from them.
    model_ = new TableModel(table_, prompter, std::move(options), this);
    QTableView* view = make_view(model_);
    view->setAccessibleName(title);

    auto* foot = new QHBoxLayout;
    foot->addWidget(plain_label(QString("Records: %1").arg(table_.row_count())), 1);
    foot->addWidget(make_button(
        "Close", "close", [this] { close(); }, "exit"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(view);
    column->addLayout(foot);
    resize(opening_size);
}

// The flag is cleared at its first use, so a window that is shown again keeps the user's place.
void TableBrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only once shown: before that the view has no height to scroll in, and showing it gives the first cell focus.
    if (std::exchange(open_at_last_row_, false))
        if (auto* view = findChild<QTableView*>("rows"); view && view->model()->rowCount() > 0) {
            const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
            view->setCurrentIndex(last);
            view->selectRow(last.row());
            view->scrollTo(last);
        }
}

// The Close button, Escape and the window frame's own button all end here, by way of
// QDialog::reject().
void TableBrowser::done(int result) {
    // A value typed and left open, or committed by the click that closes, would otherwise go without a word.
    auto* view = findChild<QTableView*>("rows");
    // indexWidget() also finds the open editor of the current cell, and gives null when there is
    // none.
    if (QWidget* editor = view->indexWidget(view->currentIndex()))
        emit view->itemDelegate()->commitData(editor);
    // The commit above only reaches store_later(), whose timer would fire after the window has
    // closed. Storing now shows a refusal while the window is still there.
    static_cast<TableModel*>(model_)->store_typed();
    QDialog::done(result);
}

// The table is a member, and so is destroyed before the base class deletes the view and the model,
// its children.
TableBrowser::~TableBrowser() {
    // The view asks the model about the table while the dialog hides, so that happens while the table is still there.
    hide();
}

} // namespace varo
