/*
 * Keeps the user's choice of a printer or a PDF file and runs print jobs with it. new_job() builds
 * a new QPrinter from that choice each time it is needed, and a PDF path wins over a printer name.
 * choose() and choose_pdf_file() change the stored choice, while print_with_dialog() lets the
 * dialog change its own job only. Both ways of printing end in run_job(), which shows the
 * progress, sends the pages to the printer or the file and reports a failure.
 */
#include "printing/current_printer.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "records/table_names.h"
#include "widgets/windows.h"

#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>

namespace varo {
namespace {

constexpr int progress_delay_ms = 500;

// An empty range stands for no selection by the user. The callback moves the progress bar and
// returns false once Cancel has been pressed; it refers to `progress`, which must outlive the
// choice.
PageChoice choice_of(const QPrinter& job, QProgressDialog& progress) {
    return {job.printRange() == QPrinter::PageRange ? job.pageRanges() : QPageRanges(),
            job.pageOrder() == QPrinter::LastPageFirst, [&progress](int done, int total) {
                progress.setMaximum(total);
                progress.setValue(done);
                return !progress.wasCanceled();
            }};
}

} // namespace

QString pdf_file_offered(const QString& title) {
    // A title of nothing but spaces counts as empty and gets the general name.
    const QString name = title.simplified().isEmpty() ? QString("Varo2 Print") : title.simplified();
    return QDir::current().absoluteFilePath(safe_file_name(name) + ".pdf");
}

void CurrentPrinter::offer_pdf_file(QPrintDialog& dialog, const QString& title) const {
    const QString path = pdf_path_.isEmpty() ? pdf_file_offered(title) : pdf_path_;
    // Wide enough to show the whole path beside the box's label and button, as far as the screen allows.
    const int wanted = dialog.fontMetrics().horizontalAdvance(path) + 30 * dialog.fontMetrics().averageCharWidth();
    const QScreen* screen = dialog.screen();
    // With a path 900 pixels wide and characters of 8, the dialog asks for 900 + 240 = 1140
    // pixels. A screen 1920 wide allows up to 1728.
    dialog.resize(screen ? std::min(wanted, screen->availableGeometry().width() * 9 / 10) : wanted,
                  dialog.sizeHint().height());
    // A file chosen before is offered again by the dialog itself. Otherwise it would offer one in the home folder,
    // named after the job or "print.pdf", where the user works in the working folder.
    if (!pdf_path_.isEmpty())
        return;
    // The dialog fills its file box itself as it is shown, so the offer is made just after.
    if (auto* file = dialog.findChild<QLineEdit*>("filename"))
        on_event(&dialog, QEvent::Show, file, [file, path](const QEvent&) { file->setText(path); });
}

QString CurrentPrinter::name() const {
    if (!pdf_path_.isEmpty())
        return pdf_path_;
    // An empty document will do, since the job is made only to ask which printer it would use. A
    // chosen PDF file has returned above without asking the print system.
    const QString printer = new_job({})->printerName();
    return printer.isEmpty() ? "No printer" : printer;
}

bool CurrentPrinter::can_print_at_once() const {
    return !pdf_path_.isEmpty() || !new_job({})->printerName().isEmpty();
}

// The job starts from the present choice, so the dialog opens with it.
void CurrentPrinter::choose(QWidget* owner, const QString& title) {
    const std::unique_ptr<QPrinter> job = new_job({.title = title});
    QPrintDialog dialog(job.get());
    dialog.setWindowTitle("Select Printer");
    offer_pdf_file(dialog, title);
    // This replaces the dialog's whole set of options, so printing to a file is the only extra it
    // offers; page ranges have no meaning while nothing is being printed.
    dialog.setOptions(QPrintDialog::PrintToFile);
    const bool chosen = run_modal(dialog, owner);
    // Both are set together: a real printer leaves the file name empty, which clears an earlier
    // PDF path that would otherwise win. Cancelling empties both.
    printer_name_ = chosen ? job->printerName() : QString();
    pdf_path_ = chosen ? job->outputFileName() : QString();
}

// `printer_name_` is kept, so an empty path goes back to the printer chosen before.
void CurrentPrinter::choose_pdf_file(const QString& path) {
    pdf_path_ = path;
}

PrintResult CurrentPrinter::print(const Document& document) {
    return run_job(document, *new_job(document));
}

PrintResult CurrentPrinter::print_with_dialog(const Document& document, QWidget* owner) {
    const std::unique_ptr<QPrinter> job = new_job(document);
    QPrintDialog dialog(job.get());
    // Lets the user pick pages from 1 to the last; the page count must be at least 1 for this
    // range to hold.
    dialog.setMinMax(1, document.page_count);
    offer_pdf_file(dialog, document.title);
    // run_job() gets the very job that the dialog has changed, and the stored choice stays as it
    // was.
    return run_modal(dialog, owner) ? run_job(document, *job) : PrintResult::cancelled;
}

std::unique_ptr<QPrinter> CurrentPrinter::new_job(const Document& document) const {
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdf_path_.isEmpty())
        job->setOutputFileName(pdf_path_);
    else if (!printer_name_.isEmpty())
        job->setPrinterName(printer_name_);
    job->setDocName(document.title);
    job->setPageSize(QPageSize(QPageSize::A4));
    job->setPageOrientation(document.orientation);
    // Puts the origin at the paper's corner instead of the printable area's, as the documents'
    // coordinates expect.
    job->setFullPage(true);
    return job;
}

PrintResult CurrentPrinter::run_job(const Document& document, QPrinter& job) {
    const QString file = job.outputFileName();
    if (file.isEmpty() && job.printerName().isEmpty()) {
        prompter_.tell(
            {"No printer is installed\nThe print dialog can print to a PDF file", "Not Printed", Icon::stop});
        return PrintResult::failed;
    }
    // A modal progress window lets events run during a long print.
    QProgressDialog progress("Printing - Please Wait", "Cancel", 0, document.page_count);
    progress.setWindowTitle("Print");
    progress.setWindowModality(Qt::ApplicationModal);
    // Closing this window must not end the program if it happens to be the last one open.
    progress.setAttribute(Qt::WA_QuitOnClose, false);
    // A print that is done within half a second shows no progress window.
    progress.setMinimumDuration(progress_delay_ms);
    const PageChoice choice = choice_of(job, progress);

    PrintResult result = PrintResult::failed;
    try {
        result = file.isEmpty() ? output_pages(document, job, choice) : write_pdf(document, file, choice);
    } catch (const FileError& error) {
        // The modal window goes before the message appears. Returning here also keeps the general
        // message below from following this one.
        progress.reset();
        tell_failure(prompter_, error);
        return PrintResult::failed;
    }
    progress.reset();
    // The printer can report an error after all pages were sent, so success is checked once more.
    // A cancelled print stays cancelled.
    if (result == PrintResult::printed && job.printerState() == QPrinter::Error)
        result = PrintResult::failed;
    if (result == PrintResult::failed)
        prompter_.tell({"The pages could not be printed to " + (file.isEmpty() ? job.printerName() : file),
                        "Not Printed", Icon::stop});
    return result;
}

} // namespace varo
