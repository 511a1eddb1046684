// The window that shows the help pages of data/help.
#pragma once

#include <QDialog>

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

} // namespace varo
