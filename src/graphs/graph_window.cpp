/*
 * Shows the graph on screen and turns mouse and button actions into calls on one shared Graph.
 * PlotArea reports drags, wheel steps and pointer moves as signals in its own pixels. DrawGraph
 * has the Graph turn them into times or a new range, copies a new range to the dataset's filter,
 * and refreshes the plot and the labels. PlotArea paints what the Graph's last draw left, so a
 * change of range, scale or shown outputs shows only after draw_graphs(). Whether a legend entry
 * is on or off is kept in the colour of its swatch.
 */
#include "graphs/graph_window.h"

#include "graphs/plot_lines.h"
#include "graphs/print_graph.h"
#include "records/options.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>

namespace varo {
namespace {

// Doubles as the off state of a swatch, so an output colour equal to it would make a shown output
// read as off.
const QColor grey{192, 192, 192};
constexpr int legend_places = 10;

} // namespace

Graphbutton2::Graphbutton2() {
    setObjectName("graphbutton21");
    setFixedSize(22, 22);
    setFocusPolicy(Qt::TabFocus);
    set_colour(grey);
}

// colour_ is what is_grey() reads; the style sheet only makes it visible. Changing the style alone
// would leave the on or off state behind.
void Graphbutton2::set_colour(QColor colour) {
    colour_ = colour;
    setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid #404040; }").arg(colour.name()));
}

bool Graphbutton2::is_grey() const {
    return colour_ == grey;
}

GraphButton2::GraphButton2(int output)
    : swatch_(new Graphbutton2), chname_(plain_label({}, "chname")), readout_(plain_label({}, "readout")) {
    setObjectName("graph_button_2" + QString::number(output));
    swatch_->outchannel = output;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->addWidget(swatch_);
    // This layout belongs to no widget yet; adding it to the row below gives the two labels their
    // parent.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(chname_);
    texts->addWidget(readout_);
    row->addLayout(texts, 1);
    // A QLabel has no clicked signal, so this object filters the labels' events and a click on
    // either text works like one on the swatch.
    for (QLabel* label : {chname_, readout_}) {
        label->installEventFilter(this);
        label->setMinimumWidth(110);
    }
    connect(swatch_, &QPushButton::clicked, this, &GraphButton2::press);
}

// Output numbers start at 1 and the list at 0, so output 1 takes its tag from element 0.
void GraphButton2::refresh(const OutChMap& outputs) {
    swatch_->setText({});
    const QString name = outputs.at(swatch_->outchannel - 1).short_tag;
    chname_->setText(name);
    swatch_->setAccessibleName("Show " + name);
}

void GraphButton2::set_readout(const QString& text) {
    readout_->setText(text);
}

// Returning true ends the left release here, so the label does not see it; other events go on as
// usual.
bool GraphButton2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        press();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Grey before the press means that the output is to be shown now, so the state is read before the
// colour changes. The signal then carries the new state to the graph.
void GraphButton2::press() {
    const int output = swatch_->outchannel;
    const bool shown = swatch_->is_grey();
    swatch_->set_colour(shown ? output_colour(output) : grey);
    emit toggled(output, shown);
}

PlotArea::PlotArea(const Graph& graph) : graph_(graph) {
    setObjectName("top_screen");
    // Without tracking, moves arrive only while a button is down, and the readouts would not
    // follow a free pointer.
    setMouseTracking(true);
    setMinimumSize(420, 260);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

void PlotArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    painter.fillRect(area, Qt::white);
    painter.setPen(QColor(160, 160, 160));
    for (int quarter = 1; quarter < 4; ++quarter)
        painter.drawLine(QPointF(0, area.height() * quarter / 4), QPointF(area.width(), area.height() * quarter / 4));
    // The frame lies on the first and last columns and rows, where the first and last samples and the limits of the
    // values are drawn: the lines go over it, so that those show.
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at the full width and height, one pixel
    // outside the widget. Taking 1 off puts the right edge of a plot 420 wide on column 419, its
    // last.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setClipRect(area);
    const GraphDraw& draw = graph_.last_draw();
    // The last draw can still hold the line of an output that has been switched off, so the shown
    // flag is asked as well. A pen of width 0 is cosmetic: one pixel wide under any scaling.
    for (int output = 1; output <= graph_.output_count(); ++output)
        if (const auto& line = draw.graph[output]; graph_.shown(output) && line)
            draw_line(painter, *line, area, QPen(output_colour(output), 0), false);
    if (box_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRect(QRectF(box_->first, 0, box_->second, area.height() - 1));
    }
}

// A box that holds a value marks a drag under way until the left button is released. It starts one
// pixel wide, and the signal at once turns the readout line to the zoom's times.
void PlotArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        box_ = {event->position().x(), 1.0};
        emit zoom_box_moved(box_->first, box_->second);
        update();
    }
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
    const double x = event->position().x();
    if (!box_ || !(event->buttons() & Qt::LeftButton)) {
        emit pointer_moved(x);
        return;
    }
    // These are references into box_, so the next paint sees the change.
    auto& [left, width] = *box_;
    if (x >= left) {
        width = x - left;
    } else {
        // The width grows first because it needs the old left edge; the right edge then stays put.
        // A box at 100 of width 1 becomes, on a move to 80, one at 80 of width 21.
        width += left - x;
        left = x;
    }
    emit zoom_box_moved(left, width);
    update();
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit right_clicked();
        return;
    }
    if (event->button() != Qt::LeftButton || !box_)
        return;
    // The values are copied out before the box is cleared. Clearing it before the signal means
    // that whatever the zoom repaints no longer shows the box.
    const auto [left, width] = *box_;
    box_.reset();
    update();
    emit zoom_box_released(left, width);
}

void PlotArea::wheelEvent(QWheelEvent* event) {
    // A fine wheel or a touch pad sends small steps: a notch is 120 of them.
    wheel_angle_ += event->angleDelta().y();
    // Turns whole notches into signals and keeps the rest for the next event: three steps of 50
    // make 150, which gives one signal and leaves 30. A fast turn of 240 in one event gives two.
    while (std::abs(wheel_angle_) >= 120) {
        const bool away = wheel_angle_ > 0;
        wheel_angle_ -= away ? 120 : -120;
        emit wheel_turned(away, event->position().x());
    }
    event->accept();
}

// Edits the caller's limits through a reference, which has to outlive the dialog. Nothing is
// written until the button is pressed, so closing the dialog otherwise leaves the limits as they
// were.
GraphManual::GraphManual(ManualLimits& limits)
    : limits_(limits), max_(new NumberBox({9, 4, true}, "graph_max")), min_(new NumberBox({9, 4, true}, "graph_min")) {
    setObjectName("graph_manual");
    setWindowTitle("Set Manual Graph Limits");
    setMinimumWidth(320);
    max_->set_value(limits.max);
    min_->set_value(limits.min);
    auto* form = new QFormLayout(this);
    add_row(form, "Graph Max", max_);
    add_row(form, "Graph Min", min_);
    form->addRow(make_button("Set New Graph Max and Min", "set_limits", [this] {
        limits_.max = max_->value();
        limits_.min = min_->value();
        // The span is derived from the two values just stored: 50 and -10 give 60.
        limits_.span = limits_.max - limits_.min;
        accept();
    }));
}

// The graph works on a snapshot taken here and opens on the filter set at that moment. The key is
// kept so that set_filter() can later tell whether the view still holds the same dataset.
DrawGraph::DrawGraph(DatasetView& view, OptionsTable& options, const Lookups& lookups, CurrentPrinter& printer)
    : view_(view), options_(options), lookups_(lookups), printer_(printer), key_(view.key()) {
    setObjectName("drawgraph");
    setWindowTitle("Varo2 Graph");
    const DatasetSnapshot snapshot = view.snapshot();
    const auto range = snapshot.filter;
    graph_ = std::make_shared<Graph>(std::make_shared<GraphData>(snapshot), range);
    // PlotArea keeps a plain reference, so graph_ must not be pointed at another Graph while the
    // plot lives.
    plot_ = new PlotArea(*graph_);

    const auto value_label = [](const QString& name, Qt::Alignment alignment) {
        QLabel* label = plain_label({}, name);
        label->setAlignment(Qt::AlignRight | alignment);
        label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Room for nine characters is reserved, so the plot does not shift sideways as the labels
        // change, as long as none is wider than that.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance("-00000.00"));
        return label;
    };
    max_label_ = value_label("max_label", Qt::AlignTop);
    mid_label_ = value_label("mid_label", Qt::AlignVCenter);
    min_label_ = value_label("min_label", Qt::AlignBottom);
    auto* values = new QVBoxLayout;
    values->addWidget(max_label_);
    values->addStretch();
    values->addWidget(mid_label_);
    values->addStretch();
    values->addWidget(min_label_);

    from_label_ = plain_label({}, "from_label");
    to_label_ = plain_label({}, "to_label");
    readout_line_ = plain_label("Pointer at", "readout_line");
    readout_line_->setAlignment(Qt::AlignCenter);
    auto* times = new QHBoxLayout;
    times->addWidget(from_label_);
    times->addWidget(readout_line_, 1);
    times->addWidget(to_label_);

    auto* plot_grid = new QGridLayout;
    plot_grid->addLayout(values, 0, 0);
    plot_grid->addWidget(plot_, 0, 1);
    plot_grid->addLayout(times, 1, 1);
    plot_grid->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(plot_grid, 1);
    left->addLayout(make_controls());
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 1);
    whole->addLayout(make_legend());

    // The box comes in pixels, and the plot's width is read at each signal because the window can
    // be resized between them.
    connect(plot_, &PlotArea::zoom_box_moved, this, [this](double left, double width) {
        const double plot_width = plot_->width();
        readout_line_->setText("Zoom from " + options_.dates().date_time_text(graph_->pointer_time(left, plot_width)) +
                               " to " +
                               options_.dates().date_time_text(graph_->pointer_time(left + width, plot_width)));
    });
    // A box for which the graph gives no range leaves the view as it was.
    connect(plot_, &PlotArea::zoom_box_released, this, [this](double left, double width) {
        if (const auto range = graph_->drag_zoom(left, width, plot_->width()))
            apply_range(*range, true);
    });
    connect(plot_, &PlotArea::wheel_turned, this,
            [this](bool away, double x) { apply_range(graph_->wheel_zoom(away, x, plot_->width()), true); });
    // Follows the same path as apply_range() but with no range at all. With the whole dataset in
    // view there is nothing to pan to, so the pan buttons go.
    connect(plot_, &PlotArea::right_clicked, this, [this] {
        graph_->full_view();
        set_filter(std::nullopt);
        draw_graphs();
        show_time_labels();
        for (Lbutt* pan : pan_buttons_)
            pan->hide();
    });
    connect(plot_, &PlotArea::pointer_moved, this, &DrawGraph::show_pointer);

    show_time_labels();
    resize(1150, 660);
}

QLayout* DrawGraph::make_legend() {
    auto* column = new QVBoxLayout;
    up_arrow_ = make_button("^", "legend_up", [this] { scroll_legend(-1); });
    down_arrow_ = make_button("v", "legend_down", [this] { scroll_legend(1); });
    up_arrow_->setAccessibleName("Legend up");
    down_arrow_->setAccessibleName("Legend down");
    legend_rows_ = new QVBoxLayout;
    legend_rows_->setSpacing(0);
    // Each output in the graph gets its entry now, and scrolling only changes which are visible.
    // legend_ therefore holds output n at index n - 1, as scroll_legend() expects.
    for (int output = 1; output <= graph_->output_count(); ++output) {
        auto* entry = new GraphButton2(output);
        entry->refresh(graph_->data().outputs());
        entry->setVisible(output <= legend_places);
        // set_shown() only changes a flag; the line and the new value limits come from the draw
        // that follows.
        connect(entry, &GraphButton2::toggled, this, [this](int number, bool shown) {
            graph_->set_shown(number, shown);
            draw_graphs();
        });
        legend_rows_->addWidget(entry);
        legend_.push_back(entry);
    }
    const bool arrows = graph_->output_count() > legend_places;
    up_arrow_->setVisible(arrows);
    down_arrow_->setVisible(arrows);
    column->addWidget(up_arrow_);
    column->addLayout(legend_rows_);
    column->addWidget(down_arrow_);
    column->addStretch();
    return column;
}

QLayout* DrawGraph::make_controls() {
    auto* row = new QHBoxLayout;
    const std::array<std::tuple<Pan, QString, QString, QString>, 4> pans{{
        {Pan::to_start, "pan_start", "first", "To the start"},
        {Pan::half_back, "pan_back", "left", "Half back"},
        {Pan::half_forward, "pan_forward", "right", "Half forward"},
        {Pan::to_end, "pan_end", "last", "To the end"},
    }};
    for (const auto& [step, name, icon, tip] : pans) {
        // Panning passes false because the button just pressed is already in view; zooming is what
        // brings the buttons up.
        Lbutt* pan = make_button(
            {}, name, [this, step] { apply_range(graph_->pan(step), false); }, icon);
        pan->setToolTip(tip);
        pan->setAccessibleName(tip);
        // The scale choice beside them stays where it is when they come and go.
        QSizePolicy policy = pan->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        pan->setSizePolicy(policy);
        pan->hide();
        row->addWidget(pan);
        pan_buttons_.push_back(pan);
    }
    // choose_scale() casts the chosen number straight to ScaleMode, so these names have to stay in
    // the order of that enum.
    scale_ = new OptionGroup({}, {"Auto Scale", "Percentage", "Manual Scale"}, "scale", Qt::Horizontal);
    scale_->setAccessibleName("Scale");
    connect(scale_, &OptionGroup::chosen, this, &DrawGraph::choose_scale);
    row->addStretch();
    row->addWidget(scale_);
    row->addStretch();
    row->addWidget(make_button(
        "Preview / Print", "preview_print", [this] { open_print_dialog(); }, "print"));
    row->addWidget(make_button(
        "Close", "close", [this] { close(); }, "exit"));
    return row;
}

// The draw has to come first, since the labels are read from its result. update() only schedules
// the repaint, which then paints the new lines.
void DrawGraph::draw_graphs() {
    graph_->draw();
    const ValueLabels labels = graph_->value_labels();
    max_label_->setText(labels.top);
    mid_label_->setText(labels.middle);
    min_label_->setText(labels.bottom);
    plot_->update();
}

void DrawGraph::apply_range(ViewRange range, bool show_pan) {
    graph_->apply_range(range);
    // The filter is read back from the graph, which has cut the range to the whole seconds within
    // it: a view from 10.4 to 20.6 filters from 11 to 20.
    set_filter(graph_->range());
    draw_graphs();
    show_time_labels();
    if (show_pan)
        for (Lbutt* pan : pan_buttons_)
            pan->show();
}

// The index counts the entries scrolled off the top. With 14 outputs it stops at 4, which shows
// outputs 5 to 14; with 10 or fewer it stays at 0.
void DrawGraph::scroll_legend(int by) {
    const int last = std::max(graph_->output_count() - legend_places, 0);
    disp_ch_index_ = std::clamp(disp_ch_index_ + by, 0, last);
    for (int output = 1; output <= std::ssize(legend_); ++output)
        legend_[output - 1]->setVisible(disp_ch_index_ < output && output < disp_ch_index_ + legend_places + 1);
}

// Closing takes the graph's filter off, so the dataset is not left narrowed to the last zoom.
void DrawGraph::closeEvent(QCloseEvent* event) {
    set_filter(std::nullopt);
    QWidget::closeEvent(event);
}

void DrawGraph::set_filter(const std::optional<TimeRange>& range) {
    // The dataset in view may have become another one while the graph was open: its filter is not ours to set.
    if (view_.key() == key_)
        view_.set_filter(range);
}

void DrawGraph::show_time_labels() {
    // The labels show the second in which each end falls, so a view from 10.4 is labelled 10
    // although its first whole second is 11.
    const TimeRange shown = graph_->in_view().shown();
    from_label_->setText(options_.dates().date_time_text(shown.from));
    to_label_->setText(options_.dates().date_time_text(shown.to));
}

void DrawGraph::show_pointer(double x) {
    const double time = graph_->pointer_at(x, plot_->width());
    readout_line_->setText("Pointer at " + options_.dates().date_time_text(second_at_or_before(time)));
    // The search uses the time with its fraction, not the whole second shown in the line above.
    // When no row in range follows the pointer, the readouts are emptied. Entries scrolled out of
    // sight are set too, so they are up to date when they come back.
    const auto row = graph_->row_at(time);
    for (GraphButton2* entry : legend_)
        entry->set_readout(row ? graph_->readout(*row, entry->swatch()->outchannel) : QString());
}

void DrawGraph::choose_scale(int value) {
    graph_->mode = static_cast<ScaleMode>(value);
    // The dialog opens on the limits of the values now in range, which replace limits typed
    // earlier. It edits graph_->manual directly, and the draw below follows however the dialog was
    // closed.
    if (graph_->mode == ScaleMode::manual) {
        const auto [low, high] = graph_->calc_max_min();
        graph_->manual.max = high;
        graph_->manual.min = low;
        GraphManual dialog(graph_->manual);
        run_modal(dialog, this);
    }
    draw_graphs();
}

// The shown flags are a copy taken at this moment, while the graph itself is shared and goes on
// changing with this window.
void DrawGraph::open_print_dialog() {
    // The dialog holds the graph that it prints, so it outlives this window and closes with the main window.
    open_window<PrintGraph>(parentWidget(), PrintGraphInputs{graph_, graph_->shown_flags(), graph_->mode}, options_,
                            lookups_, printer_);
}

} // namespace varo
