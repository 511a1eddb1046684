// The graph window: the logged outputs of the dataset in view as coloured lines against time, with a legend that
// switches them on and off, three scales, zoom and pan by the mouse, readouts at the pointer, and printing.
#pragma once

#include "graphs/graph.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace varo {

class CurrentPrinter;
class Lbutt;
class NumberBox;
class OptionGroup;
class OptionsTable;
struct Lookups;

/// The colour swatch of a legend entry. Grey means that the output's line is hidden.
class Graphbutton2 : public QPushButton {
    Q_OBJECT

public:
    Graphbutton2();

    /// The output number; the window sets it after making the entry.
    int outchannel = 0;

    QColor colour() const { return colour_; }
    void set_colour(QColor colour);
    bool is_grey() const;

private:
    QColor colour_;
};

/// One legend entry: the swatch, the output's short name and its value at the pointer. A click on either label is a
/// click on the swatch.
class GraphButton2 : public QWidget {
    Q_OBJECT

public:
    explicit GraphButton2(int output);

    /// Shows the output's short name.
    void refresh(const OutChMap& outputs);
    void set_readout(const QString& text);

    Graphbutton2* swatch() const { return swatch_; }

signals:
    void toggled(int output, bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press();

    Graphbutton2* swatch_;
    QLabel* chname_;
    QLabel* readout_;
};

/// The plot, under the mouse: a drag draws the zoom box, the wheel zooms, a right click shows everything.
class PlotArea : public QWidget {
    Q_OBJECT

public:
    explicit PlotArea(const Graph& graph);

    /// The zoom box's left edge and width, while the left button is held.
    std::optional<std::pair<double, double>> zoom_box() const { return box_; }

signals:
    void zoom_box_moved(double left, double width);
    void zoom_box_released(double left, double width);
    void wheel_turned(bool away, double x);
    void right_clicked();
    void pointer_moved(double x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const Graph& graph_;
    std::optional<std::pair<double, double>> box_;
    int wheel_angle_ = 0;
};

/// `graph_manual`: the limits of the manual scale.
class GraphManual : public QDialog {
    Q_OBJECT

public:
    explicit GraphManual(ManualLimits& limits);

private:
    ManualLimits& limits_;
    NumberBox* max_;
    NumberBox* min_;
};

/// `drawgraph`. It works on the rows that the dataset held when it opened; a zoom or a pan filters the dataset to
/// its range so that the windows opened meanwhile see the same rows, and closing takes the filter away.
class DrawGraph : public QWidget {
    Q_OBJECT

public:
    DrawGraph(DatasetView& view, OptionsTable& options, const Lookups& lookups, CurrentPrinter& printer);

    const Graph& graph() const { return *graph_; }
    PlotArea& plot() const { return *plot_; }

    /// Redraws every line and the value labels.
    void draw_graphs();
    /// Sets the range, both ends included, filters the dataset to it and draws.
    void apply_range(ViewRange range, bool show_pan);
    /// The legend's scroll position; the arrows stop at the ends.
    void scroll_legend(int by);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void set_filter(const std::optional<TimeRange>& range);
    void show_time_labels();
    void show_pointer(double x);
    void choose_scale(int value);
    void open_print_dialog();
    QLayout* make_legend();
    QLayout* make_controls();

    DatasetView& view_;
    OptionsTable& options_;
    const Lookups& lookups_;
    CurrentPrinter& printer_;
    std::shared_ptr<Graph> graph_;
    SyncKey key_;
    int disp_ch_index_ = 0;

    PlotArea* plot_;
    std::vector<GraphButton2*> legend_;
    QVBoxLayout* legend_rows_;
    QLabel* max_label_;
    QLabel* mid_label_;
    QLabel* min_label_;
    QLabel* from_label_;
    QLabel* to_label_;
    QLabel* readout_line_;
    OptionGroup* scale_;
    std::vector<Lbutt*> pan_buttons_;
    Lbutt* up_arrow_;
    Lbutt* down_arrow_;
};

} // namespace varo
