// The program's presence on the desktop: an icon in the notification area with its menu, or, where the desktop has
// no notification area, a small window with the menu's four entries as buttons.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace varo {

class TrayIcon : public QObject {
    Q_OBJECT

public:
    static constexpr const char* tip = "Varo Jexor";

    TrayIcon();
    ~TrayIcon() override;

    void set_tip(const QString& text);
    /// The stand-in window, when there is one.
    QWidget* stand_in() const { return stand_in_.get(); }

protected:
    /// The stand-in window is the program's presence: its close box does nothing, EXIT ends the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void scan_now();
    void status();
    void setup();
    void exit();

private:
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QWidget> stand_in_;
};

} // namespace varo
