// F1 in one of the older data views opens the help at that view's own topic.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace varo {
class HelpViewer;
}

namespace varo::older {

/// Watches the widget that takes the view's focus. The key is taken before any shortcut of the window that holds
/// the view, so that the view's topic wins over the window's own help.
class HelpKey : public QObject {
public:
    HelpKey(QWidget& focus, int topic);

    int topic() const { return topic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();

    QWidget& focus_;
    int topic_;
    QPointer<HelpViewer> viewer_;
};

} // namespace varo::older
