// Opens the report and export windows on the dataset in view, one of each kind at a time, beside the main window.
#pragma once

#include <QPointer>
#include <QWidget>

namespace varo {

class Clock;
class CurrentPrinter;
class Desktop;
class Prompter;
struct Tables;

class ReportWindows {
public:
    ReportWindows(Tables& tables, CurrentPrinter& printer, Desktop& desktop, Clock& clock, Prompter& prompter)
        : tables_(tables), printer_(printer), desktop_(desktop), clock_(clock), prompter_(prompter) {}

    /// "Reports" of the Data page.
    void open_report_writer(QWidget* owner);
    /// "PreView Print" of the values view.
    void open_values_report(QWidget* owner);
    /// "Export" of the Data page.
    void open_export(QWidget* owner);
    /// A double-click on the block list of a location dataset.
    void open_block_select(QWidget* owner);

private:
    /// Brings a window of that kind to the front when one is open, and makes one otherwise.
    template <class Make> void open(QPointer<QWidget>& window, Make make);

    Tables& tables_;
    CurrentPrinter& printer_;
    Desktop& desktop_;
    Clock& clock_;
    Prompter& prompter_;
    QPointer<QWidget> report_writer_;
    QPointer<QWidget> values_report_;
    QPointer<QWidget> export_;
    QPointer<QWidget> block_select_;
};

} // namespace varo
