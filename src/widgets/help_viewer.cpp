/*
 * Shows help pages from the program's Qt resources in a text browser, one page for each context
 * number. The Contents button and requests from other windows both go through show_topic(), while
 * Back follows the browser's own history.
 */
#include "widgets/help_viewer.h"

#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QFile>
#include <QTextBrowser>

namespace varo {
namespace {

constexpr QSize opening_size(720, 600);
constexpr int page_margin = 18;

} // namespace

HelpViewer::HelpViewer(int context) : page_(new QTextBrowser) {
    setWindowTitle("Varo2 Help");
    page_->setObjectName("page");
    page_->setAccessibleName("Help page");
    page_->document()->setDocumentMargin(page_margin);

    Lbutt* back = make_button(
        "Back", "back", [this] { page_->backward(); }, "left");
    back->setEnabled(false);
    // The browser's signal switches Back from here on; a viewer that has shown one page has
    // nothing to go back to.
    connect(page_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(make_button(
        "Contents", "contents", [this] { show_topic(opening_topic); }, "help"));
    buttons->addStretch();
    buttons->addWidget(make_button(
        "Close", "close", [this] { close(); }, "exit"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(page_);
    column->addLayout(buttons);
    resize(opening_size);
    show_topic(context);
}

namespace {

// Context 12 gives ":/help/12.html", the form that QFile reads; show_topic() puts "qrc" before it
// to make a URL.
QString topic_path(int context) {
    return QString(":/help/%1.html").arg(context);
}

} // namespace

bool HelpViewer::has_page(int context) {
    return QFile::exists(topic_path(context));
}

void HelpViewer::show_topic(int context) {
    page_->setSource(QUrl("qrc" + (has_page(context) ? topic_path(context) : ":/help/index.html")));
}

void show_help(QPointer<HelpViewer>& viewer, QWidget* owner, int context) {
    // The QPointer turns null by itself once the viewer is destroyed, and then a new one is
    // opened.
    if (!viewer) {
        viewer = open_window<HelpViewer>(owner, context);
        return;
    }
    viewer->show_topic(context);
    viewer->raise();
    viewer->activateWindow();
}

} // namespace varo
