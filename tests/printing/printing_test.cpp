/*
 * Prints to PDF files and reads their text back with pdftotext, and works the preview windows by
 * clicks, wheel turns and drags. The test documents carry a word and the page number on each page,
 * so the text shows which pages came out and in which order. Modal windows block the call that
 * opens them; a test therefore first sets up what is to happen in the window and then makes the
 * call.
 */
#include "printing/current_printer.h"
#include "printing/previews.h"
#include "printing/test_page.h"
#include "support/fake_prompter.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

namespace varo {
namespace {

// Pages count from 1. The word is captured by value, because the painting happens after this
// function has returned and a reference would dangle.
Document numbered(int pages, const QString& word = "Sheet") {
    return {"Numbers", QPageLayout::Portrait, pages, [word](QPainter& painter, int page) {
                // The units are 960 to the inch: 960 across and 1920 down come out in the PDF at
                // 72 and 144 points.
                draw_text(painter, {960, 1920}, word + QString::number(page));
            }};
}

QString text_of(const QString& pdf, const QString& option = "-raw") {
    // The last "-" sends the text to standard output. simplified() turns line and page breaks into
    // single spaces, so two pages read as "Sheet1 Sheet2".
    return QString::fromUtf8(output_of("pdftotext", {option, pdf, "-"})).simplified();
}

/// Cancels every print dialog that is shown while it lives, and notes that one came.
struct PrintDialogRefused : QObject {
    // A filter on the application sees the events of all its widgets, so the dialog need not be
    // known beforehand.
    PrintDialogRefused() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* dialog = qobject_cast<QPrintDialog*>(watched); dialog && event->type() == QEvent::Show) {
            came = true;
            // Put off until the event loop runs, since Show arrives while the dialog is still
            // being opened. With the dialog as context, the call is dropped if the dialog is gone
            // by then.
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        // The event is only watched, so the dialog still gets it.
        return false;
    }
    bool came = false;
};

// The path is made from the folder and the printer from the prompter, so each pair must be
// declared in this order.
class Printing : public testing::Test {
protected:
    QTemporaryDir folder;
    QString pdf = folder.filePath("out.pdf");
    FakePrompter prompter;
    CurrentPrinter printer{prompter};
};

TEST_F(Printing, PutsTextWhereItsUnitsSayOnA4) {
    write_pdf(numbered(1), pdf);
    const QString layout = text_of(pdf, "-bbox");
    const auto figure = [&](const QString& name) {
        // Takes the first match, so "width" is that of the page and "xMin" that of the first word.
        // A name that is not found gives 0.
        return QRegularExpression(name + "=\"([0-9.]+)").match(layout).captured(1).toDouble();
    };
    EXPECT_NEAR(figure("width"), 595, 1);
    EXPECT_NEAR(figure("xMin"), 72, 0.5);
    EXPECT_NEAR(figure("yMin"), 144, 2);
    EXPECT_NEAR(figure("yMax") - figure("yMin"), 11, 2);

    write_pdf(varo2graph2(), pdf);
    // A4 is 595 by 842 points, so a width of 842 means that this page lies on its side.
    EXPECT_THAT(text_of(pdf, "-bbox"), HasText("<page width=\"842"));
}

TEST_F(Printing, WritesTheChosenPagesOrLeavesTheFileAlone) {
    // Page 9 is dropped because the document has only five, and the true has the rest written last
    // page first: "Sheet3 Sheet2".
    write_pdf(numbered(5), pdf, {QPageRanges::fromString("2-3,9"), true});
    // Stops once two pages are done. The text read below is still that of the first call, so a
    // cancelled run must not touch the file.
    EXPECT_EQ(write_pdf(numbered(5), pdf, {.go_on = [](int done, int) { return done < 2; }}), PrintResult::cancelled);
    EXPECT_EQ(text_of(pdf), "Sheet3 Sheet2");
}

TEST_F(Printing, TellsOfAFailure) {
    // The folder does not exist, so the file cannot be created. The failure is both returned and
    // shown to the user, once.
    printer.choose_pdf_file(folder.filePath("missing/out.pdf"));
    EXPECT_EQ(printer.print(numbered(1)), PrintResult::failed);
    EXPECT_THAT(prompter.texts(), testing::ElementsAre(HasText("out.pdf")));
}

TEST_F(Printing, ACancelledChoiceGoesBackToTheDefaultPrinter) {
    const QString default_printer = printer.name();
    printer.choose_pdf_file(pdf);
    const auto user = WhenModal::opens<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    printer.choose(nullptr, "Site Graph");
    // Cancelling does not keep the PDF file chosen before; the printer is the default one again.
    EXPECT_EQ(printer.name(), default_printer);
}

TEST_F(Printing, OffersAPdfFileNamedAfterWhatIsPrintedInTheWorkingFolder) {
    const QString offered = pdf_file_offered("Pump 3/North Hourly Report");
    EXPECT_EQ(QFileInfo(offered).absolutePath(), QDir::current().absolutePath());
    const QString name = QFileInfo(offered).fileName();
    // A slash cannot stand in a file name. Only the start and the end are checked, which leaves
    // open what takes its place.
    EXPECT_TRUE(name.startsWith("Pump 3") && name.endsWith("North Hourly Report.pdf")) << name;
    EXPECT_EQ(QFileInfo(pdf_file_offered(" ")).fileName(), "Varo2 Print.pdf");

    const QString long_title = "PV6_SN1000011_Trip12_North Reservoir Upper Pressure Zone Main Graph";
    QStringList shown;
    const auto reading = [&shown](QPrintDialog& dialog) {
        const QLineEdit& file = child<QLineEdit>(dialog, "filename");
        shown << file.text();
        // The whole path shows in the box, or the dialog is as wide as the screen allows.
        const bool whole = file.contentsRect().width() >= file.fontMetrics().horizontalAdvance(file.text());
        EXPECT_TRUE(whole || dialog.width() >= dialog.screen()->availableGeometry().width() * 9 / 10)
            << file.text().toStdString() << " in " << dialog.width();
        dialog.reject();
    };
    {
        const auto user = WhenModal::opens<QPrintDialog>(reading);
        printer.print_with_dialog(numbered(1), nullptr);
    }
    {
        const auto user = WhenModal::opens<QPrintDialog>(reading);
        printer.choose(nullptr, long_title);
    }
    // From here on a chosen file goes before the title, so the third dialog shows its path and not
    // a name made from "Numbers".
    printer.choose_pdf_file(pdf);
    const auto user = WhenModal::opens<QPrintDialog>(reading);
    printer.print_with_dialog(numbered(1), nullptr);
    EXPECT_THAT(shown, testing::ElementsAre(pdf_file_offered("Numbers"), pdf_file_offered(long_title), pdf));
}

TEST_F(Printing, OnlyThePrintButtonOfAPreviewPrints) {
    printer.choose_pdf_file(pdf);
    // Comes first, while no PDF exists yet, so the missing file proves that closing printed
    // nothing.
    const auto closing = WhenModal::opens<ReportPreview>([](QWidget& window) { click(window, "Close"); });
    preview_report(numbered(2), printer, nullptr);
    EXPECT_FALSE(QFile::exists(pdf));

    {
        // The report's Print goes to the program's printer at once.
        PrintDialogRefused refused;
        const auto printing = WhenModal::opens<ReportPreview>([](QWidget& window) { click(window, "Print"); });
        preview_report(numbered(2), printer, nullptr);
        EXPECT_FALSE(refused.came);
        EXPECT_EQ(text_of(pdf), "Sheet1 Sheet2");
    }

    const auto printing = WhenModal::opens<SimplePreview>([](QWidget& window) { click(window, "Print"); });
    const auto agreeing = WhenModal::opens<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    // Of the two documents the second is the one that Print sends to paper, as the text shows.
    preview_graph(numbered(1, "Thin"), numbered(2, "Thick"), printer, nullptr);
    EXPECT_EQ(text_of(pdf), "Thick1 Thick2");
}

TEST_F(Printing, AReportPreviewWithNoPrinterToPrintToAsksThroughThePrintDialog) {
    // With a printer at hand the preview would print at once and no dialog would come.
    if (printer.can_print_at_once())
        GTEST_SKIP() << "this machine has a printer";
    const auto printing = WhenModal::opens<ReportPreview>([](QWidget& window) { click(window, "Print"); });
    bool asked = false;
    const auto choosing = WhenModal::opens<QPrintDialog>([&](QPrintDialog& dialog) {
        asked = true;
        child<QLineEdit>(dialog, "filename").setText(pdf);
        dialog.accept();
    });
    preview_report(numbered(2), printer, nullptr);
    EXPECT_TRUE(asked);
    EXPECT_EQ(text_of(pdf), "Sheet1 Sheet2");
    // Going through the dialog is no failure, so no message may appear.
    EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join(" | ");
}

TEST(Previews, TakeTheirSizeFromTheScreenHeight) {
    // Heights the table does not name get the designed size.
    for (const auto& [screen, height] : {std::pair{480, 400},
                                         {599, 400},
                                         {600, 500},
                                         {720, 600},
                                         {768, 650},
                                         {800, 700},
                                         {864, 725},
                                         {900, 700},
                                         {1024, 850},
                                         {1200, 1000}})
        EXPECT_EQ(preview_size(screen, 1), QSize(height, height)) << screen;
    // The second argument is the width for a height of 1: 650 * 1.4142 = 919.2, which gives 919.
    EXPECT_EQ(preview_size(768, 1.4142), QSize(919, 650));
}

TEST(ReportPreview, TurnsPagesAndPaintsOnlyThoseShown) {
    std::set<int> painted;
    // Notes each page that is painted; with 5000 pages, painting them all beforehand would show at
    // once in the set.
    ReportPreview window({.page_count = 5000, .paint = [&](QPainter&, int page) { painted.insert(page); }});
    window.show();
    activate(window);
    const auto& label = child<QLabel>(window, "page_label");
    EXPECT_EQ(label.text(), "1 / 5000");
    // Turning back from the first page or on from the last stays where it is.
    for (const auto& [name, text] : {std::pair{"previous", "1 of 5000"},
                                     {"next", "2 of 5000"},
                                     {"first", "1 of 5000"},
                                     {"last", "5000 of 5000"},
                                     {"next", "5000 of 5000"},
                                     {"previous", "4999 of 5000"}}) {
        click(child(window, name));
        EXPECT_EQ(label.text(), text);
    }
    choose(child<QComboBox>(window, "zoom"), "50%");
    EXPECT_EQ(child(window, "page_image").size(), QSize(396, 561));
    EXPECT_EQ(painted, (std::set{1, 2, 4999, 5000}));

    QWidget other;
    other.show();
    activate(other);
    activate(window);
    // Activating the window again writes the label anew with a slash, where the buttons write
    // "of", and keeps the page.
    EXPECT_EQ(label.text(), "4999 / 5000");
}

TEST(SimplePreview, ZoomsByTheWheelAndFollowsADrag) {
    SimplePreview window(varo2graph2());
    window.show();
    QWidget& image = child(window, "page_image");
    // One notch of a wheel is 120. The widths move between fixed steps and stop at both ends: 561
    // stays 561 on a further turn down, and 5612 stays 5612 on a further turn up.
    for (const auto& [angle, width] :
         {std::pair{-120, 561}, {-120, 561}, {120, 1122}, {120, 2245}, {120, 5612}, {120, 5612}}) {
        QWheelEvent wheel({}, {}, {}, {0, angle}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&image, &wheel);
        EXPECT_EQ(image.width(), width);
    }
    settle();
    // There is no move event in between, so the release alone must scroll. The pointer goes 200 to
    // the left and 50 up, which moves the view 200 to the right and 50 down.
    QTest::mousePress(&image, Qt::RightButton, {}, {300, 200});
    QTest::mouseRelease(&image, Qt::RightButton, {}, {100, 150});
    const auto& view = child<QScrollArea>(window, "view");
    EXPECT_EQ(view.horizontalScrollBar()->value(), 200);
    EXPECT_EQ(view.verticalScrollBar()->value(), 50);
}

} // namespace
} // namespace varo
