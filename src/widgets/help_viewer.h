// The window that shows the help pages of data/help.
#pragma once

#include <QDialog>
#include <QPointer>

class QTextBrowser;

namespace varo {

class HelpViewer : public QDialog {
    Q_OBJECT

public:
    static constexpr int opening_topic = 0;

    explicit HelpViewer(int context = opening_topic);

    /// A context number that has no page shows the opening topic.
    void show_topic(int context);
    static bool has_page(int context);

private:
    QTextBrowser* page_;
};

/// Shows the page of `context` in front, in the viewer that `viewer` holds, or in a new one for `owner` when it holds
/// none, so that each window keeps one viewer however often its help is asked for.
void show_help(QPointer<HelpViewer>& viewer, QWidget* owner, int context);

} // namespace varo
