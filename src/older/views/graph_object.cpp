/*
 * Turns the channels of one data table into kept pixel strokes, and lets menu commands and the
 * mouse choose the block of records in view. Block and scale limits live in the shared
 * DataViewHost, so a command changes the host first and then calls update, which writes the
 * labels, settles the scale and ends in littleupdate to rebuild the strokes. Painting only replays
 * those strokes. The host's graph_redraw_flag is up during a redraw, and presses and moves on the
 * plot are ignored meanwhile. The ticks and labels exist only after setup; makelegend fills the
 * rows that buttons and traces read.
 */
#include "older/views/graph_object.h"

#include "codec/number_text.h"
#include "older/dialogs/older_dialogs.h"
#include "older/views/help_key.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/options.h"
#include "records/table_names.h"
#include "widgets/labels.h"
#include "widgets/windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QUuid>

namespace varo::older {
namespace {

/// How far the legend column begins from the right edge: 692 in the 800 pixels that set-up lays out.
constexpr int legend_inset = 800 - 692;

/// The plot box, whose mouse the graph object handles.
class PlotBox : public QFrame {
public:
    std::function<void(QPoint, Qt::MouseButtons)> pressed;
    std::function<void(QPoint, Qt::MouseButtons)> moved;
    std::function<void()> released;

protected:
    // The three callbacks start empty and calling an empty std::function throws, so each handler
    // tests its own first.
    void mousePressEvent(QMouseEvent* event) override {
        if (pressed)
            pressed(host_point(event), event->buttons());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (moved)
            moved(host_point(event), event->buttons());
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (released)
            released();
    }

private:
    // Gives the point in pixels of the form that holds the graph object, or of the graph object
    // itself when it has no parent. GraphObject::host_form picks the same widget, so marker and
    // pointer share one origin.
    QPoint host_point(const QMouseEvent* event) const {
        const QWidget* form = parentWidget()->parentWidget() ? parentWidget()->parentWidget() : parentWidget();
        return mapTo(form, event->position().toPoint());
    }
};

/// Paints the kept traces over the plot box; the mouse goes through it.
class TraceLayer : public QWidget {
public:
    explicit TraceLayer(GraphObject& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The clip goes in before the shift, while the painter still counts in this layer's own
        // pixels. The layer covers the whole graph object, so the plot box's geometry fits as it
        // is.
        painter.setClipRect(graph_.plot_box()->geometry());
        // The strokes are in host pixels: the graph object stands at its own place on the host.
        painter.translate(-graph_.pos());
        for (const auto& [colour, strokes] : graph_.traces())
            for (const TraceStroke& stroke : strokes) {
                // A background stroke stays in traces() but leaves no ink, so the trace shows a
                // break there.
                if (stroke.background)
                    continue;
                painter.setPen(QPen(colour, 1));
                // A trace opens with a stroke whose two ends are equal, which is painted as one
                // dot.
                if (stroke.from == stroke.to)
                    painter.drawPoint(stroke.from);
                else
                    painter.drawLine(stroke.from, stroke.to);
            }
    }

private:
    GraphObject& graph_;
};

QFrame* tick(QWidget* parent, const QString& name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::Box);
    line->setLineWidth(1);
    return line;
}

QLabel* axis_label(QWidget* parent, const QString& name, int point_size = 0) {
    QLabel* label = plain_label({}, name);
    label->setParent(parent);
    label->setAlignment(Qt::AlignCenter);
    if (point_size > 0) {
        QFont font = label->font();
        font.setPointSize(point_size);
        label->setFont(font);
    }
    return label;
}

} // namespace

QColor colour_of(int stored) {
    // Red sits in the lowest byte, the reverse of the usual 0xRRGGBB. For example 8421376 is
    // 0x808000 and gives red 0, green 128, blue 128.
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

GraphSettings GraphSettings::of(const Options& options) {
    return {options.graphcol, options.graphcolbg, options.graphhispd};
}

void LegendRow::fields(dbf::Fields& row, LegendRow& legend) {
    row.text("name", legend.name, 30);
    row.text("units", legend.units, 10);
    row.number("colour", legend.colour, 10);
    row.number("decplaces", legend.decplaces, 2);
    row.text("fieldname", legend.fieldname, 10);
    row.logical("draw", legend.draw);
    row.decimal("max", legend.max, 20, 6);
    row.decimal("min", legend.min, 20, 6);
}

GraphObject::GraphObject(DataViewHost& host, GraphSettings settings, Prompter& prompter, QWidget* parent)
    : QWidget(parent), host_(host), settings_(settings), prompter_(prompter), shape1_(new QFrame(this)),
      text1_(new QLineEdit(this)), text2_(new QLineEdit(this)) {
    setObjectName("graph_object");
    // A click on the plot or the legend gives the graph the focus, so that F1 there opens the graph's help.
    setFocusPolicy(Qt::StrongFocus);
    new HelpKey(*this, 206);
    auto* box = new PlotBox;
    box->setParent(this);
    box->setObjectName("gbox");
    box->setFrameShape(QFrame::Box);
    // Without tracking, Qt reports moves only while a button is down; the readouts and the end of
    // a drag both need moves with no button.
    box->setMouseTracking(true);
    box->pressed = [this](QPoint point, Qt::MouseButtons buttons) { plot_pressed(point, buttons); };
    box->moved = [this](QPoint point, Qt::MouseButtons buttons) { plot_moved(point, buttons); };
    box->released = [this] { plot_released(); };
    gbox_ = box;
    gbox_->hide();
    shape1_->setObjectName("Shape1");
    shape1_->setFrameShape(QFrame::Box);
    shape1_->setLineWidth(2);
    shape1_->setGeometry(690, 2, 104, 48);
    for (QLineEdit* readout : {text1_, text2_}) {
        readout->setReadOnly(true);
        readout->setFrame(false);
    }
    text1_->setObjectName("Text1");
    text1_->setAccessibleName("Sample and time under the pointer");
    text2_->setObjectName("Text2");
    text2_->setAccessibleName("Date under the pointer");
    text1_->setGeometry(692, 4, 100, 20);
    text2_->setGeometry(692, 26, 100, 20);
    overlay_ = new TraceLayer(*this, this);
    resize(800, 500);
}

// Falls back to the graph object itself, so that the marker line and the legend width have a
// widget to refer to even without a parent.
QWidget& GraphObject::host_form() {
    return parentWidget() ? *parentWidget() : *this;
}

QString GraphObject::legend_path() const {
    return table_path(host_.folder, legend_name_);
}

void GraphObject::setup() {
    // Works only while firstupdate is still true, as makelegend does; otherwise it changes
    // nothing.
    if (!firstupdate)
        return;
    xmouse = ymouse = 0;
    for (int k = 1; k <= 10; ++k) {
        yticks_[k - 1] = tick(this, "ytick" + QString::number(k));
        xticks_[k - 1] = tick(this, "xtick" + QString::number(k));
    }
    for (int k = 1; k <= 11; ++k) {
        xtext_[k - 1] = axis_label(this, "xtext" + QString::number(k));
        xtextdate_[k - 1] = axis_label(this, "xtextdate" + QString::number(k), 7);
        xtexttime_[k - 1] = axis_label(this, "xtexttime" + QString::number(k), 8);
        ytext_[k - 1] = axis_label(this, "ytext" + QString::number(k));
    }
    // The ticks and labels must be made first, since lay_out stops at a missing tick.
    lay_out(false);
    gbox_->show();
    gbox_->setAutoFillBackground(true);
    QPalette palette = gbox_->palette();
    palette.setColor(QPalette::Window, settings_.graphcolbg ? Qt::white : Qt::black);
    gbox_->setPalette(palette);
    datafrom = host_.firstsamplenum;
    datato = host_.lastsamplenum;
    // Qt stacks newer children on top, so the trace layer, made in the constructor, has to be
    // lifted over the ticks and labels made above.
    overlay_->raise();
}

// Places everything from the current size, with slightly different offsets for set-up and for a
// later resize. At 800 by 500 set-up gives a plot box 642 wide and 440 high, so the y ticks stand
// 44 pixels apart, from 54 down to 450. The lower limit of 1 keeps the box from getting a zero or
// negative size.
void GraphObject::lay_out(bool resizing) {
    const int W = width();
    const int H = height();
    const int left = resizing ? 55 : 56;
    gbox_->setGeometry(left, 10, std::max(1, W - (resizing ? 157 : 158)), std::max(1, H - 60));
    const int Bw = gbox_->width();
    const int Bh = gbox_->height();
    for (int k = 1; k <= 10; ++k) {
        // Before setup there are no ticks, and a resize then places the plot box alone.
        if (!yticks_[k - 1])
            return;
        yticks_[k - 1]->setGeometry(55, Bh * k / 10 + 10, 5, 2);
        xticks_[k - 1]->setGeometry(Bw * (k - 1) / 10 + 55, Bh + 5, 2, 5);
    }
    for (int k = 1; k <= 11; ++k) {
        xtext_[k - 1]->setGeometry(Bw * (k - 1) / 10 + 30, Bh + 15, 60, 19);
        xtextdate_[k - 1]->setGeometry(Bw * (k - 1) / 10 + 30, Bh + 29, 60, 19);
        if (resizing) {
            xtexttime_[k - 1]->setGeometry(Bw * (k - 1) / 10 + 30, Bh + 43, 60, 19);
            QFont font = xtexttime_[k - 1]->font();
            font.setPointSize(7);
            xtexttime_[k - 1]->setFont(font);
        } else
            xtexttime_[k - 1]->setGeometry(Bw * (k - 1) / 10 + 25, Bh + 43, 70, 19);
        // Each label is 20 high and its top is a tenth of the box height further down, which
        // centres it on its division. The first is pushed down 2 pixels and the last up 2.
        const int top = Bh * (k - 1) / 10 + (k == 1 ? 2 : k == 11 ? -2 : 0);
        ytext_[k - 1]->setGeometry(1, top, resizing ? 50 : 55, 20);
    }
    overlay_->setGeometry(rect());
}

// Builds one row per channel, stores the table and makes the first buttons. Every row starts with
// draw off, so no trace appears until a channel is switched on. The data table is left at record
// 1.
void GraphObject::makelegend() {
    if (!firstupdate || !host_.data)
        return;
    host_.data->go(1);
    // Twelve hex digits of a fresh UUID keep the table names of several graphs in one folder
    // apart. The host gets the name too, and legend_path builds the file's path from it.
    legend_name_ = "templegend" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    host_.legendfilename = legend_name_;
    legend_.clear();
    for (int n = 1; n <= host_.numberofchannels; ++n) {
        const QString short_name = DataViewHost::at(host_.short_names, n).trimmed();
        LegendRow row;
        row.name =
            host_.is_dds ? short_name : (short_name + ":" + DataViewHost::at(host_.readingtype, n).trimmed()).trimmed();
        row.units = DataViewHost::at(host_.units, n);
        // Keeps the number within 1 to 16 for any channel: channel 15 takes colour 15, channel 16
        // takes 1 and channel 31 takes 16. The array counts from zero, hence the 1 taken off
        // below.
        const int colour = n < 16 ? n : n % 16 + 1;
        row.colour = settings_.graphcol[colour - 1];
        row.decplaces = DataViewHost::at(host_.decimalplace, n);
        row.fieldname = QString::fromLatin1(host_.data->field_name(DataViewHost::at(host_.fieldnumber, n)));
        legend_.push_back(row);
    }
    store_legend();
    const int N = legend_size();
    numberofbuttons = static_cast<int>(legend_.size());
    for (int r = 1; r <= std::ssize(legend_); ++r) {
        add_button(r, 692)->show();
        // No more than N buttons are made; the other channels are reached by scrolling. The arrows
        // come with the Nth button, so they are there with exactly N channels too, and arrow then
        // finds nothing to scroll.
        if (r == N) {
            arrows_ = new GraphArrows([this](const QString& direction) { arrow(direction); }, this);
            arrows_->setObjectName("grapharrows1");
            arrows_->setGeometry(692, 53 + 40 * N, 100, 40);
            arrows_->show();
            numberofbuttons = N;
            hasarrows = true;
            break;
        }
    }
}

// Makes the button for a legend row at its place in the column: row 1 at 53, row 4 at 53 + 120 =
// 173. The row must exist in legend_. The button starts as not drawn whatever the row says, so a
// rebuild has to follow up with read_button.
GraphButton* GraphObject::add_button(int row, int left) {
    auto* made =
        new GraphButton([this](int channel, bool draw) { set_draw(channel, draw); }, [this] { update(); }, this);
    made->setObjectName("graphbutton" + QString::number(row));
    made->setGeometry(left, 53 + 40 * (row - 1), 100, 40);
    const LegendRow& legend = legend_[row - 1];
    made->color = colour_of(legend.colour);
    made->textline1 = legend.name;
    made->channel = row;
    // The leading space parts the number from its unit when apply_readouts joins the two.
    made->units = " " + legend.units;
    made->decplaces = legend.decplaces;
    made->Refresh();
    made->show_drawn(false);
    buttons_.push_back(made);
    return made;
}

// Points an existing button at another legend row, its draw state included. It does not call
// Refresh itself; the callers go on to apply_readouts, which does. A row outside the legend makes
// at() throw.
void GraphObject::read_button(GraphButton& button, int row) {
    const LegendRow& legend = legend_.at(row - 1);
    button.channel = row;
    button.color = colour_of(legend.colour);
    button.textline1 = legend.name;
    button.units = " " + legend.units;
    button.decplaces = legend.decplaces;
    button.show_drawn(legend.draw);
}

// Shows the readings of the data table's current record, so a caller that wants another record
// must move the table there first.
void GraphObject::apply_readouts() {
    if (!host_.data)
        return;
    for (GraphButton* made : buttons_) {
        // In a table that is not dds the wanted fields lie a further numberofchannels along: with
        // 8 channels, channel 3 is read at 3 + 2 + 8 = 13, against 5 in a dds table.
        const int position = made->channel + 2 + (host_.is_dds ? 0 : host_.numberofchannels);
        const double reading = host_.data->value(host_.data->recno(), position);
        made->textline2 = reading == no_reading ? QString("No Data")
                                                : field_text(reading, 10, made->decplaces).trimmed() + made->units;
        made->Refresh();
    }
}

// Records the choice in memory and in the stored table, but redraws nothing; the traces change at
// the next update or littleupdate.
void GraphObject::set_draw(int row, bool draw) {
    if (row < 1 || row > std::ssize(legend_))
        return;
    legend_[row - 1].draw = draw;
    store_legend();
}

void GraphObject::store_legend() {
    attempt(prompter_, [&] { dbf::Layout<LegendRow>().table(legend_).store(legend_path()); });
}

// Does the full redraw, and hides QWidget::update, so a plain repaint is asked of overlay_ or the
// host form instead. The order matters: rows are measured, then the axis limits settled, then the
// value labels written, and last the traces drawn to those limits.
void GraphObject::update() {
    host_.graph_redraw_flag = true;
    const double first = host_.has_block() ? host_.viewblockstartnum : host_.firstsamplenum;
    const double last = host_.has_block() ? host_.viewblockendnum : host_.lastsamplenum;
    const std::array<qint64, 11> numbers = sample_label_numbers(first, last);
    for (int k = 0; k < 11 && xtext_[k]; ++k) {
        xtext_[k]->setText(QString::number(numbers[k]));
        // A label number with no matching sample in the table keeps its number but gets a blank
        // date and time.
        const std::optional<qint64> record =
            host_.data ? host_.data->find_sample(static_cast<double>(numbers[k])) : std::nullopt;
        const LoggerTime time = record ? host_.data->datetime(*record) : LoggerTime{};
        xtextdate_[k]->setText(record ? host_.dates.date_text(time) : QString());
        xtexttime_[k]->setText(record ? host_.dates.time_text(time) : QString());
    }
    traces_.clear();
    overlay_->update();

    const auto measure = [this] {
        for (LegendRow& row : legend_)
            if (row.draw) {
                // The row's distance from the start of the vector gives its channel number, which
                // counts from 1 and looks up the field to read.
                const int position = DataViewHost::at(host_.fieldnumber, static_cast<int>(&row - legend_.data()) + 1);
                const auto extremes = extremes_in_view(host_, position);
                // A drawn channel with no reading in view is stored with 0 for both limits, which
                // are placeholders and not readings.
                row.max = extremes ? extremes->first : 0;
                row.min = extremes ? extremes->second : 0;
            }
        store_legend();
    };
    // There are three scales. Percentage runs the axis from 0 to 100 and measures each row for its
    // own range; automatic fits one axis to all drawn rows; manual measures nothing and leaves the
    // host's limits alone.
    if (host_.graphpcrange) {
        host_.graphmax = 100;
        host_.graphmin = 0;
        measure();
    } else if (!host_.graphmanual) {
        measure();
        std::optional<double> T, t;
        for (std::size_t index = 0; index < legend_.size(); ++index) {
            const int position = DataViewHost::at(host_.fieldnumber, static_cast<int>(index) + 1);
            // The extremes are looked up again to leave out channels without readings; their
            // placeholder zeros would otherwise pull the common axis to 0.
            if (legend_[index].draw && extremes_in_view(host_, position)) {
                T = std::max(T.value_or(legend_[index].max), legend_[index].max);
                t = std::min(t.value_or(legend_[index].min), legend_[index].min);
            }
        }
        // With no reading to scale to, the axis stays where it was.
        if (T && t) {
            const AxisRange range = auto_scale(*t, *T);
            host_.graphmax = range.top;
            host_.graphmin = range.bottom;
        }
    }
    const std::array<AxisLabel, 11> labels = value_labels(host_.graphmax, host_.graphmin);
    for (int k = 0; k < 11 && ytext_[k]; ++k) {
        ytext_[k]->setText(labels[k].text);
        ytext_[k]->setAlignment((labels[k].left_aligned ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    // This also lowers graph_redraw_flag, which lets the mouse in again.
    littleupdate();
}

// Rebuilds only the strokes, using the limits of the last full update; labels and scale stay as
// they are.
void GraphObject::littleupdate() {
    host_.graph_redraw_flag = true;
    traces_.clear();
    for (int row = 1; row <= std::ssize(legend_); ++row)
        if (legend_[row - 1].draw)
            draw1(row);
    overlay_->update();
    host_.graph_redraw_flag = false;
}

// Adds one trace to traces_ without clearing an earlier one of the same row, so littleupdate
// empties the list first. The two unnamed numbers have no effect.
void GraphObject::draw1(int row, double, double) {
    if (row < 1 || row > std::ssize(legend_) || !host_.data)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LegendRow& legend = legend_[row - 1];
    TraceScale scale;
    scale.percentage = host_.graphpcrange;
    scale.graphmin = host_.graphmin;
    scale.graphmax = host_.graphmax;
    if (scale.percentage) {
        // On the percentage scale each trace is stretched over its own range: with min 20 and max
        // 70, a reading of 45 lies at half height.
        scale.ymin = legend.min;
        scale.yspan = legend.max - legend.min;
    } else {
        scale.ymin = host_.graphmin;
        scale.yspan = host_.graphmax - host_.graphmin;
    }
    // The y of the graph object goes along because the strokes are kept in host-form pixels; the
    // trace layer takes it off again when it paints.
    const PlotGeometry plot{gbox_->width(), gbox_->height(), y()};
    traces_.emplace_back(colour_of(legend.colour), trace_strokes(host_, DataViewHost::at(host_.fieldnumber, row), scale,
                                                                 plot, settings_.graphhispd));
    QApplication::restoreOverrideCursor();
}

void GraphObject::drawall() {
    prompter_.tell({.text = "Drawall Called in error"});
}

void GraphObject::regraph() {
    prompter_.tell({.text = "Regraph Called in error"});
}

// Scrolls the legend by one channel, and any direction other than UP counts as down. The visible
// buttons stay consecutive: with 4 places and 10 channels, 3 to 6 becomes 2 to 5 on UP, and down
// stops at 7 to 10.
void GraphObject::arrow(const QString& direction) {
    const int N = legend_size();
    if (buttons_.empty())
        return;
    int step = 0;
    if (direction == "UP") {
        if (buttons_.front()->channel == 1)
            return;
        step = -1;
    } else {
        // The size test comes first, since with fewer than N buttons there is no buttons_[N - 1]
        // to look at.
        if (N > std::ssize(buttons_) || buttons_[N - 1]->channel == std::ssize(legend_))
            return;
        step = 1;
    }
    for (int index = 0; index < std::min<int>(N, static_cast<int>(buttons_.size())); ++index) {
        GraphButton& made = *buttons_[index];
        read_button(made, made.channel + step);
    }
    apply_readouts();
    host_form().update();
}

void GraphObject::graphresize() {
    lay_out(true);
    // The legend column keeps the place that set-up gives it against the right edge, so that its frame, readouts,
    // buttons and arrows stay inside the graph object at any width.
    const int column = width() - legend_inset;
    for (GraphButton* made : buttons_)
        made->move(column, made->y());
    text1_->move(column, text1_->y());
    text2_->move(column, text2_->y());
    shape1_->move(column - 2, shape1_->y());
    if (arrows_)
        arrows_->move(column, arrows_->y());
}

// Builds the button column afresh, because the number of places depends on the host's viewtype: 7
// for type 3, else 4. The column starts at channel 1 again, whatever was scrolled to before.
void GraphObject::resizelegend() {
    for (GraphButton* made : buttons_)
        delete made;
    // The buttons were just deleted, so their pointers must go before add_button appends new ones.
    buttons_.clear();
    const int N = legend_size();
    const bool had_arrows = hasarrows;
    numberofbuttons = static_cast<int>(legend_.size());
    const int left = host_form().width() - 102;
    bool needs_arrows = false;
    for (int r = 1; r <= std::ssize(legend_); ++r) {
        add_button(r, left)->show();
        if (r == N) {
            if (!arrows_) {
                arrows_ = new GraphArrows([this](const QString& direction) { arrow(direction); }, this);
                arrows_->setObjectName("grapharrows1");
            }
            arrows_->setGeometry(left, 53 + 40 * N, 100, 40);
            arrows_->show();
            numberofbuttons = N;
            hasarrows = needs_arrows = true;
            break;
        }
    }
    // Arrows from the former column go when the legend no longer fills N places; clearing the
    // pointer lets a later call make them anew.
    if (had_arrows && !needs_arrows && arrows_) {
        delete arrows_;
        arrows_ = nullptr;
        hasarrows = false;
    }
    // Brings back the draw state from the legend, which add_button has set to off.
    for (GraphButton* made : buttons_)
        read_button(*made, made->channel);
    apply_readouts();
}

// Follows each change of block that zoom, pan or drag_zoom reports: the range is taken from the
// new records, the graph is redrawn, and then the host's callback, if set, is told.
void GraphObject::block_changed() {
    datarange = static_cast<double>(host_.viewblockendrec - host_.viewblockstartrec);
    update();
    if (host_.blockchangerefresh)
        host_.blockchangerefresh();
}

void GraphObject::manual_scale() {
    ManualScale dialog(host_.graphmax, host_.graphmin);
    run_modal(dialog, this);
    // The comparison has to come before the host takes the new limits. If neither limit changed,
    // graphmanual keeps its value, and when that is false the update below scales automatically.
    if (dialog.thisgraphmax() != host_.graphmax || dialog.thisgraphmin() != host_.graphmin)
        host_.graphmanual = true;
    host_.graphmax = dialog.thisgraphmax();
    host_.graphmin = dialog.thisgraphmin();
    host_.graphpcrange = false;
    update();
}

// Commands are matched by their exact text, and an unknown one only brings up a message. Scale
// commands set the host's flags and then redraw.
void GraphObject::menureturn(const QString& command) {
    if (command == "Redraw Graph")
        update();
    else if (command == "Percent Full Scale") {
        host_.graphpcrange = true;
        host_.graphmanual = false;
        update();
    } else if (command == "Strict Numeric") {
        host_.graphpcrange = host_.graphmanual = false;
        update();
    } else if (command == "Manual Scale")
        manual_scale();
    else if (command == "Zoom Full") {
        // The dates are not needed here; the end record that zoom_full has just set to the record
        // count gives the range, so 500 records give 499.
        zoom_full(host_);
        datafrom = 1;
        datato = static_cast<double>(host_.viewblockendrec);
        datarange = datato - datafrom;
        update();
    } else if (command == "Zoom In" || command == "Zoom Out") {
        // A refused zoom still redraws the graph, while a refused pan leaves it as it is.
        if (zoom(host_, command == "Zoom In"))
            block_changed();
        else
            update();
    } else if (command.startsWith("Pan ") &&
               QStringList{"Pan Left 1", "Pan Left 2", "Pan Left 3", "Pan Right 1", "Pan Right 2", "Pan Right 3"}
                   .contains(command)) {
        datarange = static_cast<double>(host_.viewblockendrec - host_.viewblockstartrec);
        if (pan(host_, command))
            block_changed();
    } else
        prompter_.tell({.text = "OOPS"});
}

// Takes x in host-form pixels, since the line is a child of the host form and not of the plot box.
void GraphObject::show_marker(int x) {
    if (!fromline_)
        return;
    fromline_->setGeometry(x, 37, 1, gbox_->height());
    fromline_->show();
    fromline_->raise();
}

// Remembers where a drag may start and shows the marker there. The line is made at the first press
// and reused afterwards, with isfromline telling that it exists.
void GraphObject::plot_pressed(QPoint point, Qt::MouseButtons) {
    if (host_.graph_redraw_flag)
        return;
    xmouse = point.x();
    ymouse = point.y();
    if (!isfromline) {
        fromline_ = new QFrame(&host_form());
        fromline_->setObjectName("fromline");
        fromline_->setFrameShape(QFrame::VLine);
        // The line stands right under the pointer, and would otherwise take the mouse events that
        // the plot box needs.
        fromline_->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = fromline_->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        fromline_->setPalette(palette);
        isfromline = true;
    }
    show_marker(point.x());
}

// Only hides the marker. A drag is completed by the next move without the left button, which still
// finds draging set.
void GraphObject::plot_released() {
    if (fromline_)
        fromline_->hide();
}

// Serves three cases in order: a move with the left button marks a drag, the first move after it
// zooms, and any other move shows the sample under the pointer.
void GraphObject::plot_moved(QPoint point, Qt::MouseButtons buttons) {
    if (host_.graph_redraw_flag)
        return;
    if (buttons & Qt::LeftButton) {
        if (!isfromline)
            plot_pressed(point, buttons);
        else {
            show_marker(point.x());
            draging = true;
        }
        return;
    }
    if (draging) {
        if (fromline_)
            fromline_->hide();
        // Cleared before the zoom, so that one drag zooms once and the following moves go back to
        // the readouts.
        draging = false;
        if (drag_zoom(host_, xmouse, point.x(), gbox_->width()))
            block_changed();
        return;
    }
    if (!host_.data)
        return;
    const auto [sample, record] = pointer_sample(host_, point.x(), gbox_->width());
    // apply_readouts reads the current record, so the table must be moved before it is called.
    host_.data->go(record);
    const LoggerTime time = host_.data->datetime(record);
    text1_->setText(QString::number(static_cast<qint64>(sample)) + "  " + host_.dates.time_text(time));
    text2_->setText(host_.dates.date_text(time));
    apply_readouts();
}

} // namespace varo::older
