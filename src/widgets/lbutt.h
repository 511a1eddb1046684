// The push button of every window.
#pragma once

#include <QPushButton>

#include <functional>

namespace varo {

/// Its caption is shown as it stands. Enter presses it only while it has the focus, unless it is made the default.
class Lbutt : public QPushButton {
    Q_OBJECT

public:
    explicit Lbutt(const QString& caption, const QString& object_name = {}, const QString& icon_name = {});

    QString caption() const;
    void set_caption(const QString& caption);

signals:
    /// The right mouse button went down and came up on the button.
    void right_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// A button with its click action, to be put into a layout.
Lbutt* make_button(const QString& caption, const QString& object_name, std::function<void()> action,
                   const QString& icon_name = {});

} // namespace varo
