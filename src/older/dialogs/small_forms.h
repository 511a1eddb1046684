// Small windows that nothing opens: a real-time read-out, a polynomial viewer, two test windows, a wait message, the
// older launcher of the tray program, a window that hands the focus back, and a message window.
#pragma once

#include "records/record_set.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;

namespace varo {
class Clock;
class Commands;
class ConnectedLogger;
class RecordSets;
class Timer;
} // namespace varo

namespace varo::older {

/// Asks for a real-time reading every 500 ms, and shows the last one received for channels 1 to 5.
class RealtimeRead : public QWidget {
    Q_OBJECT

public:
    RealtimeRead(ConnectedLogger& logger, Commands& commands, Clock& clock, QWidget* parent = nullptr);
    ~RealtimeRead() override;

    QString text() const;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tick();

    ConnectedLogger& logger_;
    Commands& commands_;
    QPlainTextEdit* box_;
    std::unique_ptr<Timer> timer_;
};

/// The six polynomials of the record set's configuration page 8.
QString polynomials_text(const RecordSet& set);

class ViewPoly : public QWidget {
    Q_OBJECT

public:
    explicit ViewPoly(const RecordSet& set, QWidget* parent = nullptr);
};

/// A window with one button that does nothing.
class LbuttTest : public QWidget {
    Q_OBJECT

public:
    explicit LbuttTest(QWidget* parent = nullptr);
};

/// A wait message that the user cannot close.
class OpeningFileMessage : public QWidget {
    Q_OBJECT

public:
    explicit OpeningFileMessage(QWidget* parent = nullptr);
    /// For the action that opened it.
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool may_close_ = false;
};

struct TestZxcHost {
    RecordSets& record_sets;
    /// The dataset list and the location list of the main window.
    std::function<QWidget*()> make_dataset_grid;
    std::function<QWidget*()> make_location_grid;
};

class TestZxc : public QWidget {
    Q_OBJECT

public:
    explicit TestZxc(TestZxcHost& host, QWidget* parent = nullptr);

    QWidget* thisgrid() const { return thisgrid_; }

private:
    void add_grid(const std::function<QWidget*()>& make);

    TestZxcHost& host_;
    QPointer<QWidget> thisgrid_;
};

/// The older launcher of the tray program.
class V2Daq : public QWidget {
    Q_OBJECT

public:
    explicit V2Daq(const std::function<void()>& launch, QWidget* parent = nullptr);
};

/// A second after it opens, hands the focus to the main window's Data page and closes.
class Blank : public QWidget {
    Q_OBJECT

public:
    Blank(Clock& clock, const std::function<void()>& focus_data_page, QWidget* parent = nullptr);
    ~Blank() override;

private:
    std::unique_ptr<Timer> timer_;
};

/// A modal message that only its button closes. While it has the focus itself, it waits for a key.
class MesgWin : public QDialog {
    Q_OBJECT

public:
    explicit MesgWin(const QString& message = {}, QWidget* parent = nullptr);

    void reject() override {}
    bool waits_for_key() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* prompt_;
};

} // namespace varo::older
