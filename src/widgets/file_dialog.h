// The dialog in which the user picks a file to open.
#pragma once

#include <QFileDialog>

namespace varo {

/// One existing file, chosen from a list whose names are shown whole, with "Open File" before the name box and an
/// "Open" and a "Cancel" button. The desktop's own dialog is not used, so that the texts and the size are ours.
class OpenFileDialog : public QFileDialog {
public:
    OpenFileDialog(QWidget* owner, const QString& title, const QString& folder, const QString& filter);

    /// Takes the room that long file names need, as far as `available` (a screen's free area) allows.
    void fit_to(const QRect& available);

    /// Shows the dialog modally in front of its owner: the chosen file's full name, or nothing when cancelled.
    QString choose();

private:
    QWidget* owner_;
};

} // namespace varo
