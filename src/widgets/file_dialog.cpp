#include "widgets/file_dialog.h"

#include "widgets/windows.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace varo {
namespace {

/// The columns of the dialog's file list.
enum Column { name_column, size_column, type_column, modified_column };

/// Room, in lines of text, for names of a hundred characters beside the list of places and the other columns.
constexpr int wanted_width = 80;
constexpr int wanted_height = 44;

} // namespace

OpenFileDialog::OpenFileDialog(QWidget* owner, const QString& title, const QString& folder, const QString& filter)
    : QFileDialog(nullptr, title, folder, filter), owner_(owner) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setViewMode(QFileDialog::Detail);
    setLabelText(QFileDialog::FileName, "Open File");
    setLabelText(QFileDialog::Accept, "Open");
    setLabelText(QFileDialog::Reject, "Cancel");
    // The name takes whatever the size and the date leave; the type says only "unknown" of a dataset file.
    if (auto* files = findChild<QTreeView*>("treeView")) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(name_column, QHeaderView::Stretch);
        header->setSectionResizeMode(size_column, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(modified_column, QHeaderView::ResizeToContents);
        files->hideColumn(type_column);
    }
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        fit_to(screen->availableGeometry());
}

void OpenFileDialog::fit_to(const QRect& available) {
    const int line = fontMetrics().lineSpacing();
    resize(std::min(wanted_width * line, available.width() * 9 / 10),
           std::min(wanted_height * line, available.height() * 85 / 100));
}

QString OpenFileDialog::choose() {
    if (!run_modal(*this, owner_) || selectedFiles().isEmpty())
        return {};
    return selectedFiles().constFirst();
}

} // namespace varo
