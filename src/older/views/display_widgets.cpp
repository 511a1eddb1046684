/*
 * Lays out and paints the small controls, which hold little state and reach their host through
 * callbacks or a shared struct. The bar chart works in two steps: setup makes the bars from the
 * host's colours, then drawtrend sizes them from the table and does nothing while there are no
 * bars. The legend button keeps its on or off state in its frame shadow, and a click flips that
 * before the host is told.
 */
#include "older/views/display_widgets.h"

#include "codec/number_text.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace varo::older {
namespace {

// Qt leaves a plain child widget's background unpainted unless auto fill is on, so the palette
// colour alone would not show. The palette is a copy and has to be set back.
void paint_background(QWidget& widget, const QColor& colour) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

const QColor grey(192, 192, 192);

} // namespace

CircGauge::CircGauge(QWidget* parent) : QWidget(parent) {
    setObjectName("circ_gauge");
    setMinimumSize(80, 80);
}

void CircGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 10 wide and centred on the outline, so it reaches 5 pixels outside the ring.
    // Taking 12 off the side leaves a margin of 6 and keeps the stroke inside the widget: at 80 by
    // 80 the ring is 68 across and starts at 6.
    const int side = std::min(width(), height()) - 12;
    const QRect ring((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 10));
    painter.drawEllipse(ring);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawLine(ring.center(), ring.center() + QPoint(0, -11));
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(ring.center(), 4, 4);
}

ReportDialog::ReportDialog(const QStringList& entries, QWidget* parent)
    : QFrame(parent), available_(new QListWidget), chosen_(new QListWidget) {
    setObjectName("report_dialog");
    setFrameShape(QFrame::StyledPanel);
    available_->addItems(entries);
    available_->setAccessibleName("Available");
    chosen_->setAccessibleName("Chosen");
    const auto move = [](QListWidget* from, QListWidget* to) {
        // selectedItems returns a separate list, so taking items out does not disturb the loop.
        // The row is looked up anew for each item because earlier removals shift it. takeItem
        // gives up ownership and addItem hands it to the other list.
        for (QListWidgetItem* item : from->selectedItems())
            to->addItem(from->takeItem(from->row(item)));
    };
    auto* movers = new QVBoxLayout;
    movers->addStretch();
    // The buttons copy the helper, since the local one is gone once the constructor returns.
    movers->addWidget(make_button(">", "add", [this, move] { move(available_, chosen_); }));
    movers->addWidget(make_button("<", "remove", [this, move] { move(chosen_, available_); }));
    movers->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(available_);
    lists->addLayout(movers);
    lists->addWidget(chosen_);
    auto* options = new QHBoxLayout;
    options->addWidget(new OptionGroup({}, {"Portrate", "Landscape"}, "Optiongroup1"));
    options->addWidget(new OptionGroup({}, {"Values Report", "Statistics Report", "Graph"}, "Optiongroup2"));
    options->addWidget(make_button("Command1", "Command1", [this] { hide(); }), 0, Qt::AlignBottom);
    auto* column = new QVBoxLayout(this);
    column->addLayout(lists);
    column->addLayout(options);
}

AlarmRow::AlarmRow(const std::vector<QStringList>* aChannel, QWidget* parent) : QFrame(parent) {
    setObjectName("test");
    auto* list = new QComboBox;
    list->setObjectName("Combo1");
    list->setAccessibleName("Alarm channel");
    auto* model = new QStandardItemModel(list);
    // The rows are copied into the combo's own model here, so later changes to the host's list do
    // not show. A null pointer gives an empty list.
    if (aChannel)
        for (const QStringList& columns : *aChannel) {
            QList<QStandardItem*> row;
            for (const QString& column : columns)
                row << new QStandardItem(column);
            model->appendRow(row);
        }
    auto* view = new QTableView;
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model is set before the view, as QComboBox then hands it on to the view. The table view
    // lets the open list show every column of a row.
    list->setModel(model);
    list->setView(view);
    auto* value = new QLineEdit("0");
    value->setObjectName("Text1");
    value->setAccessibleName("Alarm value");
    auto* row = new QHBoxLayout(this);
    row->addWidget(list, 1);
    row->addWidget(new OptionGroup({}, {"Greater Than", "Less Than"}, "Optiongroup1", Qt::Horizontal));
    row->addWidget(value);
    auto* pager = new QCheckBox("Pager Alarm");
    pager->setObjectName("Check1");
    auto* external = new QCheckBox("External Alarm");
    external->setObjectName("Check2");
    row->addWidget(pager);
    row->addWidget(external);
}

GraphArrows::GraphArrows(const std::function<void(const QString&)>& arrow, QWidget* parent) : QWidget(parent) {
    setObjectName("grapharrows");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Lbutt* up = make_button(
        {}, "Command1",
        [arrow] {
            if (arrow)
                arrow("UP");
        },
        "up");
    Lbutt* down = make_button(
        {}, "Command2",
        [arrow] {
            if (arrow)
                arrow("DOWN");
        },
        "down");
    up->setAccessibleName("Scroll the legend up");
    down->setAccessibleName("Scroll the legend down");
    row->addWidget(up);
    row->addWidget(down);
}

Trend::Trend(TrendHost& host, int indexnumber, QWidget* parent)
    : QWidget(parent), host_(host), index_(indexnumber), panel_(new QFrame(this)), title_(plain_label({}, "Label1")) {
    setObjectName("trend");
    panel_->setObjectName("Shape1");
    panel_->setGeometry(73, 0, 160, 140);
    title_->setParent(this);
    title_->setGeometry(73, 0, 160, 14);
    const QStringList names{"Label2", "Label3", "Label4", "Label5", "Label6"};
    const QStringList texts{"Scl Max", "Scl Mid", "Scl Min", "", ""};
    // The scale texts stand level with the top, the middle and the foot of a full bar.
    const std::array<QRect, 5> places{QRect(0, 7, 70, 16), QRect(0, 57, 70, 16), QRect(0, 107, 70, 16),
                                      QRect(73, 118, 40, 16), QRect(180, 118, 40, 16)};
    // Entries 0 to 2 are the value scale from the top down; 3 and 4 are the time marks at the left
    // and right below the bars. drawtrend fills them by these indexes.
    for (int index = 0; index < 5; ++index) {
        scale_[index] = plain_label(texts[index], names[index]);
        scale_[index]->setParent(this);
        scale_[index]->setGeometry(places[index]);
    }
    for (QLabel* small : {title_, scale_[3], scale_[4]}) {
        QFont font = small->font();
        font.setPointSize(7);
        small->setFont(font);
    }
    scale_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scale_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scale_[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scale_[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumSize(240, 140);
}

void Trend::setup() {
    title_->setText(DataViewHost::at(host_.long_names, index_).trimmed() + ":" +
                    DataViewHost::at(host_.readingtype, index_).trimmed());
    paint_background(*panel_, DataViewHost::at(host_.backcol, index_));
    // Old bars go first, so setup can run again after the host's names or colours change.
    for (QFrame* old : bars_)
        delete old;
    bars_.clear();
    const QColor colour = DataViewHost::at(host_.forecol, index_);
    for (int k = 1; k <= bars; ++k) {
        auto* made = new QFrame(this);
        made->setObjectName("bar" + QString::number(k));
        // The bars stand side by side: the first starts at 75 and the 31st at 225, ending at 230
        // inside the panel. Height and top are placeholders until drawtrend sets them.
        made->setGeometry(75 + 5 * (k - 1), 50, 5, 20);
        paint_background(*made, colour);
        // A child added to a parent that is already visible stays hidden until it is shown.
        made->show();
        bars_.push_back(made);
    }
    update();
}

void Trend::drawtrend() {
    if (!host_.trend || bars_.empty())
        return;
    const int position = DataViewHost::at(host_.fieldnumber, index_);
    const qint64 rows = host_.trend->record_count();
    if (rows == 0)
        return;
    double largest = host_.trend->value(1, position);
    double smallest = largest;
    // The range covers all the records, including those past the last bar.
    for (qint64 record = 1; record <= rows; ++record) {
        largest = std::max(largest, host_.trend->value(record, position));
        smallest = std::min(smallest, host_.trend->value(record, position));
    }
    const int d = DataViewHost::at(host_.decimalplace, index_);
    // Equal texts mean a flat trace at the shown precision. Widening the range keeps the span
    // above zero for the division below: a constant 20 is scaled from 19.5 to 20.5 and its bars
    // stand at half height.
    if (fixed_text(largest, d) == fixed_text(smallest, d)) {
        largest += 0.5;
        smallest -= 0.5;
    }
    const double middle = smallest + (largest - smallest) / 2;
    const double span = largest - smallest;
    const QString unit = DataViewHost::at(host_.units, index_).trimmed();
    scale_[0]->setText(fixed_text(largest, d) + unit);
    // A narrow span needs one more decimal for the middle: from 20.0 to 20.1 it is 20.05, which
    // one decimal could not show.
    scale_[1]->setText(fixed_text(middle, span <= 1 ? d + 1 : d) + unit);
    scale_[2]->setText(fixed_text(smallest, d) + unit);
    static const std::array<std::pair<const char*, const char*>, 4> marks{
        {{"-1Hr", "0Hr"}, {"-24Hrs", "0Hr"}, {"-7Days", "0Day"}, {"-31Days", "0Day"}}};
    // Any other span number leaves the time marks as they were.
    if (host_.optiongroup1 >= 1 && host_.optiongroup1 <= 4) {
        scale_[3]->setText(marks[host_.optiongroup1 - 1].first);
        scale_[4]->setText(marks[host_.optiongroup1 - 1].second);
    }
    for (qint64 record = 1; record <= std::min<qint64>(rows, bars); ++record) {
        QFrame* made = bars_[record - 1];
        // Scales the value to 0 to 100 pixels, dropping the fraction. In a range of 10 to 30, a 15
        // gives 25, so the bar runs from 90 down to the foot at 115. The lowest value gives 0 and
        // its bar is hidden.
        const int height = static_cast<int>((host_.trend->value(record, position) - smallest) / span * 100);
        made->setGeometry(made->x(), 115 - height, 5, height);
        made->setVisible(height != 0);
    }
    // The panel shrinks to the bars in use plus the 2 pixels before the first one. Ten rows give
    // 52, so its right edge is at 125, where the tenth bar ends.
    const int width = 5 * static_cast<int>(std::min<qint64>(rows, bars)) + 2;
    panel_->resize(width, panel_->height());
    title_->resize(width, title_->height());
    // QRect's right() is one less than the true edge, hence the + 1; the mark then ends 2 pixels
    // inside the panel.
    scale_[4]->move(panel_->geometry().right() + 1 - 2 - scale_[4]->width(), scale_[4]->y());
    // Hides bars that an earlier, longer table may have left showing.
    for (qint64 k = rows + 1; k <= bars; ++k)
        bars_[k - 1]->hide();
}

GraphButton::GraphButton(std::function<void(int, bool)> set_draw, std::function<void()> update, QWidget* parent)
    : QFrame(parent), set_draw_(std::move(set_draw)), update_(std::move(update)), page_(new QFrame),
      line1_(plain_label({}, "textline1")), line2_(plain_label({}, "textline2")) {
    setObjectName("graphbutton");
    setFrameShape(QFrame::Panel);
    setLineWidth(2);
    page_->setObjectName("gbp");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(page_);
    auto* lines = new QVBoxLayout(page_);
    lines->setContentsMargins(4, 1, 4, 1);
    lines->setSpacing(0);
    lines->addWidget(line1_);
    lines->addWidget(line2_);
    // These parts cover most of the frame and receive the clicks there, so the button watches
    // their events.
    for (QWidget* part : {static_cast<QWidget*>(page_), static_cast<QWidget*>(line1_), static_cast<QWidget*>(line2_)})
        part->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
}

// Changes the look and the state that is_sunken reads, without calling the host. A new `color`
// takes effect only when this runs again.
void GraphButton::show_drawn(bool drawn) {
    setFrameShadow(drawn ? QFrame::Sunken : QFrame::Raised);
    const QColor back = drawn ? color : grey;
    for (QWidget* part : {static_cast<QWidget*>(page_), static_cast<QWidget*>(line1_), static_cast<QWidget*>(line2_)}) {
        paint_background(*part, back);
        // The text stays readable on a dark channel colour.
        QPalette palette = part->palette();
        // Lightness runs from 0 to 255. Pure red has 127 and keeps black text, while a dark blue
        // of (0, 0, 128) has 64 and gets white.
        palette.setColor(QPalette::WindowText, back.lightness() < 110 ? Qt::white : Qt::black);
        part->setPalette(palette);
    }
}

void GraphButton::pushed() {
    const bool drawn = !is_sunken();
    // The new look comes first, then the legend row is marked, and the redraw is last so that it
    // can use the new mark. Either callback may be empty.
    show_drawn(drawn);
    if (set_draw_)
        set_draw_(channel, drawn);
    if (update_)
        update_();
}

void GraphButton::Refresh() {
    line1_->setText(textline1.trimmed());
    line2_->setText(textline2.trimmed());
}

void GraphButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pushed();
}

bool GraphButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pushed();
        // Ends the event here. Passed on, the release could travel up to the button's own handler
        // and flip the state back.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace varo::older
