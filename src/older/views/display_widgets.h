// Small controls of the older generation: the circular dial, the report chooser, the alarm-row layout, the legend
// scroll arrows, the sound player, the small bar chart and the legend button.
#pragma once

#include "older/views/data_host.h"

#include <QFrame>
#include <QSoundEffect>

class QLabel;
class QListWidget;

namespace varo {
class OptionGroup;
}

namespace varo::older {

/// A dial: a ring, a needle and a hub. Nothing moves the needle.
class CircGauge : public QWidget {
    Q_OBJECT

public:
    explicit CircGauge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The report chooser panel: a list mover, the page orientation and the kind of report. Its button hides it.
class ReportDialog : public QFrame {
    Q_OBJECT

public:
    explicit ReportDialog(const QStringList& entries = {}, QWidget* parent = nullptr);

private:
    QListWidget* available_;
    QListWidget* chosen_;
};

/// The controls of one alarm row, without their behaviour. The host's `aChannel` rows fill the list.
class AlarmRow : public QFrame {
    Q_OBJECT

public:
    explicit AlarmRow(const std::vector<QStringList>* aChannel, QWidget* parent = nullptr);
};

/// The legend's scroll arrows; each calls the holder's `arrow` with "UP" or "DOWN".
class GraphArrows : public QWidget {
    Q_OBJECT

public:
    explicit GraphArrows(const std::function<void(const QString&)>& arrow, QWidget* parent = nullptr);
};

/// The platform's sound player, as it stands.
class WavPlayer : public QSoundEffect {
    Q_OBJECT

public:
    using QSoundEffect::QSoundEffect;
};

/// What the bar chart reads of its host, by the channel's index.
struct TrendHost {
    /// The table `trend`, one row per bar; null when it is not open.
    const DataTable* trend = nullptr;
    std::vector<QString> long_names;
    std::vector<QString> readingtype;
    std::vector<QColor> backcol;
    std::vector<QColor> forecol;
    std::vector<int> fieldnumber;
    std::vector<int> decimalplace;
    std::vector<QString> units;
    /// The time span of the table: 1 an hour, 2 a day, 3 seven days, 4 thirty-one days.
    int optiongroup1 = 1;
};

class Trend : public QWidget {
    Q_OBJECT

public:
    static constexpr int bars = 31;

    Trend(TrendHost& host, int indexnumber, QWidget* parent = nullptr);

    void setup();
    void drawtrend();

    int indexnumber() const { return index_; }
    QWidget* bar(int number) const { return bars_.at(number - 1); }

private:
    TrendHost& host_;
    int index_;
    QFrame* panel_;
    QLabel* title_;
    std::array<QLabel*, 5> scale_{};
    std::vector<QFrame*> bars_;
};

/// The legend button of a channel of the older graph: drawn (sunken, in the channel's colour) or not (raised, grey).
class GraphButton : public QFrame {
    Q_OBJECT

public:
    /// `set_draw` marks the channel's legend row; `update` redraws the graph.
    GraphButton(std::function<void(int channel, bool draw)> set_draw, std::function<void()> update,
                QWidget* parent = nullptr);

    void pushed();
    /// Copies the two text lines into the labels.
    void Refresh();
    /// The look of each state, which the host may also set.
    void show_drawn(bool drawn);
    bool is_sunken() const { return frameShadow() == QFrame::Sunken; }

    QColor color{255, 0, 0};
    QString textline1;
    QString textline2;
    int decplaces = 3;
    int channel = 0;
    QString units;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int, bool)> set_draw_;
    std::function<void()> update_;
    QFrame* page_;
    QLabel* line1_;
    QLabel* line2_;
};

} // namespace varo::older
