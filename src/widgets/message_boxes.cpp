#include "widgets/message_boxes.h"

#include "widgets/windows.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace varo {
namespace {

QMessageBox::Icon box_icon(Icon icon) {
    switch (icon) {
    case Icon::stop:
        return QMessageBox::Critical;
    case Icon::question:
        return QMessageBox::Question;
    case Icon::warning:
        return QMessageBox::Warning;
    case Icon::information:
        return QMessageBox::Information;
    case Icon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

/// Returns the button that agrees.
QPushButton* add_buttons(QMessageBox& box, const Prompt& prompt) {
    const bool yes_no = prompt.buttons == Buttons::yes_no;
    QPushButton* agree = box.addButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
    QPushButton* refuse =
        prompt.buttons == Buttons::ok ? agree : box.addButton(yes_no ? QMessageBox::No : QMessageBox::Cancel);
    box.setEscapeButton(refuse);
    box.setDefaultButton(prompt.default_refuses ? refuse : agree);
    return agree;
}

} // namespace

void MessageBoxes::ring_bell() {
    QApplication::beep();
}

bool MessageBoxes::show(const Prompt& prompt) {
    QMessageBox box;
    // The wait windows stay on top, and would hide a box that did not.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(prompt.title.isEmpty() ? QApplication::applicationName() : prompt.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt.text);
    box.setIcon(box_icon(prompt.icon));
    const QPushButton* agree = add_buttons(box, prompt);
    // A box is only as wide as its text, and a short text under a longer title would cut the title to "...": a
    // spacer keeps room for the title beside the frame's own buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int title_room = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 140;
        grid->addItem(new QSpacerItem(title_room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    if (prompt.timeout.count() > 0)
        QTimer::singleShot(prompt.timeout, &box, &QDialog::reject);
    if (blocks_ == Blocks::nothing) {
        // Modal to its own window alone: a box without an owner then blocks no other window.
        box.setAttribute(Qt::WA_QuitOnClose, false);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
    } else {
        run_modal(box, nullptr);
    }
    return prompt.buttons == Buttons::ok || box.clickedButton() == agree;
}

} // namespace varo
