// The small windows that stay on top while a conversation or a report is under way. Open them with open_window().
#pragma once

#include <QWidget>

class QProgressBar;
class QVBoxLayout;

namespace varo {

/// Only the program can close it, and it leaves the typing focus where it is.
class WaitWindow : public QWidget {
    Q_OBJECT

protected:
    /// Without a title the window has no title bar.
    WaitWindow(const QString& object_name, const QString& title, const QString& activity);

    void closeEvent(QCloseEvent* event) override;

    QVBoxLayout* column_;
};

class PleaseWait : public WaitWindow {
    Q_OBJECT

public:
    /// `number`, 1 to 10, chooses the text.
    explicit PleaseWait(int number);
};

class LoggerSetupWait : public WaitWindow {
    Q_OBJECT

public:
    LoggerSetupWait();
};

class MakeReportWait : public WaitWindow {
    Q_OBJECT

public:
    MakeReportWait();
};

class DownloadWindow : public WaitWindow {
    Q_OBJECT

public:
    DownloadWindow();

    /// Until a total is known the bar only shows that something is going on.
    void set_progress(int done, int total);

signals:
    /// "Stop Download" was pressed. The window has closed itself.
    void stop_requested();

private:
    QProgressBar* bar_;
};

} // namespace varo
