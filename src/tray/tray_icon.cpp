#include "tray/tray_icon.h"

#include "widgets/application.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>

namespace varo {

TrayIcon::TrayIcon() : menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName("varo_jex_menu");
    const std::pair<const char*, void (TrayIcon::*)()> entries[] = {{"Scan Now", &TrayIcon::scan_now},
                                                                    {"Status", &TrayIcon::status},
                                                                    {"Setup", &TrayIcon::setup},
                                                                    {"EXIT", &TrayIcon::exit}};
    for (const auto& [caption, signal] : entries)
        connect(menu_->addAction(caption), &QAction::triggered, this, signal, Qt::QueuedConnection);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        icon_ = std::make_unique<QSystemTrayIcon>(icon("varo_jex"));
        icon_->setToolTip(tip);
        icon_->setContextMenu(menu_.get());
        // The left button opens the menu too, at the pointer, as most users expect of a tray icon.
        connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                menu_->popup(QCursor::pos());
        });
        icon_->show();
        return;
    }
    stand_in_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    stand_in_->setObjectName("varo_jex_stand_in");
    stand_in_->setWindowTitle(tip);
    stand_in_->setWindowIcon(icon("varo_jex"));
    auto* row = new QHBoxLayout(stand_in_.get());
    for (QAction* action : menu_->actions()) {
        auto* button = new QPushButton(action->text());
        button->setAccessibleName(action->text());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        row->addWidget(button);
    }
    stand_in_->setFixedSize(stand_in_->sizeHint());
    stand_in_->installEventFilter(this);
    // Where a notification area would be: the bottom right corner, out of the way of other windows.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        stand_in_->move(area.right() - stand_in_->frameGeometry().width() - 16,
                        area.bottom() - stand_in_->frameGeometry().height() - 48);
    }
    stand_in_->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stand_in_.get() && event->type() == QEvent::Close) {
        // A desktop without a notification area may have no task bar either, to bring a hidden window back from.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::set_tip(const QString& text) {
    if (icon_)
        icon_->setToolTip(text);
    if (stand_in_)
        stand_in_->setWindowTitle(text);
}

} // namespace varo
