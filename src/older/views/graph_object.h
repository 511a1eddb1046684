// The older graph object: line traces of the channels of one data table in a plot box with ten divisions each way,
// a legend column of toggle buttons with scroll arrows, automatic, percentage and manual scales, and zooming and
// panning by command or by dragging across the plot box. It keeps its traces and paints them.
#pragma once

#include "older/views/display_widgets.h"
#include "older/views/graph_scale.h"
#include "platform/dbf/layout.h"

class QLineEdit;

namespace varo {
class Prompter;
struct Options;
} // namespace varo

namespace varo::older {

/// A colour as the tables store it: red + 256 × green + 65536 × blue.
QColor colour_of(int stored);

/// The graph settings of `options`.
struct GraphSettings {
    std::array<int, 16> graphcol{};
    /// A white plot box, else black.
    bool graphcolbg = true;
    /// Long traces draw only every so many rows.
    bool graphhispd = false;

    static GraphSettings of(const Options& options);
};

/// A row of the legend table: one per channel, in legend order.
struct LegendRow {
    QString name;
    QString units;
    int colour = 0;
    int decplaces = 0;
    QString fieldname;
    bool draw = false;
    double max = 0;
    double min = 0;

    static void fields(dbf::Fields& row, LegendRow& legend);
};

class GraphObject : public QWidget {
    Q_OBJECT

public:
    GraphObject(DataViewHost& host, GraphSettings settings, Prompter& prompter, QWidget* parent = nullptr);

    void update();
    void makelegend();
    void setup();
    void draw1(int row, double = 0, double = 0);
    void drawall();
    void arrow(const QString& direction);
    void menureturn(const QString& command);
    void regraph();
    void graphresize();
    void littleupdate();
    void resizelegend();

    bool firstupdate = true;
    double xmouse = 0;
    double ymouse = 0;
    double datafrom = 0;
    double datato = 0;
    double datarange = 0;
    int numberofbuttons = 0;
    bool hasarrows = false;
    bool isfromline = false;
    bool draging = false;

    const std::vector<LegendRow>& legend() const { return legend_; }
    QString legend_path() const;
    GraphButton* button(int number) const {
        return number >= 1 && number <= std::ssize(buttons_) ? buttons_[number - 1] : nullptr;
    }
    /// The strokes of each drawn trace, with its colour, as last drawn.
    const std::vector<std::pair<QColor, std::vector<TraceStroke>>>& traces() const { return traces_; }
    QFrame* plot_box() const { return gbox_; }
    QFrame* marker_line() const { return fromline_; }

    /// The plot box's mouse, at a point in host-form pixels.
    void plot_pressed(QPoint host_point, Qt::MouseButtons buttons);
    void plot_moved(QPoint host_point, Qt::MouseButtons buttons);
    void plot_released();

private:
    QWidget& host_form();
    int legend_size() const { return host_.viewtype == 3 ? 7 : 4; }
    void lay_out(bool resizing);
    GraphButton* add_button(int row, int left);
    void read_button(GraphButton& button, int row);
    void apply_readouts();
    void set_draw(int row, bool draw);
    void store_legend();
    void show_marker(int x);
    void manual_scale();
    void block_changed();

    DataViewHost& host_;
    GraphSettings settings_;
    Prompter& prompter_;
    QString legend_name_;
    std::vector<LegendRow> legend_;
    QFrame* gbox_;
    QFrame* shape1_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    std::array<QFrame*, 10> yticks_{};
    std::array<QFrame*, 10> xticks_{};
    std::array<QLabel*, 11> xtext_{};
    std::array<QLabel*, 11> xtextdate_{};
    std::array<QLabel*, 11> xtexttime_{};
    std::array<QLabel*, 11> ytext_{};
    std::vector<GraphButton*> buttons_;
    GraphArrows* arrows_ = nullptr;
    QFrame* fromline_ = nullptr;
    QWidget* overlay_;
    std::vector<std::pair<QColor, std::vector<TraceStroke>>> traces_;
};

} // namespace varo::older
