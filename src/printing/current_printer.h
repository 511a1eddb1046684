// The printer that the program prints to.
#pragma once

#include "printing/page_output.h"

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace varo {

class Prompter;

/// The PDF file that the print dialog offers for a document of that title: its name, in the working folder.
QString pdf_file_offered(const QString& title);

/// The desktop's default printer until another is chosen. The print system is not asked before it is needed. A print
/// that fails has been told to the user by the time that the call returns.
class CurrentPrinter {
public:
    explicit CurrentPrinter(Prompter& prompter) : prompter_(prompter) {}

    /// The printer's name, the path of a PDF file, or "No printer".
    QString name() const;
    /// False while no printer is installed and no PDF file is chosen, when only the print dialog can print.
    bool can_print_at_once() const;
    /// Lets the user choose a printer or a PDF file, which is offered under the title of what is to be printed.
    /// Cancelling goes back to the desktop's default printer.
    void choose(QWidget* owner, const QString& title);
    void choose_pdf_file(const QString& path);

    /// Prints at once.
    PrintResult print(const Document& document);
    /// Shows the print dialog first. What is chosen there holds for this print only.
    PrintResult print_with_dialog(const Document& document, QWidget* owner);

private:
    std::unique_ptr<QPrinter> new_job(const Document& document) const;
    void offer_pdf_file(QPrintDialog& dialog, const QString& title) const;
    PrintResult run_job(const Document& document, QPrinter& job);

    Prompter& prompter_;
    QString printer_name_;
    QString pdf_path_;
};

} // namespace varo
