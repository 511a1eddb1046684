#include "widgets/help_viewer.h"

#include "widgets/lbutt.h"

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

void HelpViewer::show_topic(int context) {
    const QString topic = QString(":/help/%1.html").arg(context);
    page_->setSource(QUrl("qrc" + (QFile::exists(topic) ? topic : ":/help/index.html")));
}

} // namespace varo
