/*
 * Sends the chosen pages of a document to a paged device through one loop, output_pages. write_pdf
 * runs that loop into a buffer in memory and touches the file only after it reports success, so a
 * cancelled or failed run leaves an earlier file as it was.
 */
#include "printing/page_output.h"

#include "platform/files.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace varo {
namespace {

// Tests the document's own pages against the ranges, so a page past the end drops out and one
// named twice comes once: 2-3 and 3-9 of four pages give 2, 3, 4.
std::vector<int> chosen_pages(const Document& document, const PageChoice& choice) {
    std::vector<int> pages;
    for (int page = 1; page <= document.page_count; ++page)
        if (choice.ranges.isEmpty() || choice.ranges.contains(page))
            pages.push_back(page);
    if (choice.last_first)
        std::ranges::reverse(pages);
    return pages;
}

// The first term is true size and the other two are what fits the width and the height. Taking the
// smallest lets a page shrink but not grow.
double scale_on(const QPaintDevice& device, QSizeF page) {
    return std::min({double(device.logicalDpiX()) / page_units_per_inch, device.width() / page.width(),
                     device.height() / page.height()});
}

} // namespace

PrintResult output_pages(const Document& document, QPagedPaintDevice& device, const PageChoice& choice) {
    const std::vector<int> pages = chosen_pages(document, choice);
    QPainter painter;
    if (pages.empty() || !painter.begin(&device))
        return PrintResult::failed;
    const int total = int(pages.size());
    for (int done = 0; done < total; ++done) {
        if (choice.go_on && !choice.go_on(done, total)) {
            if (auto* printer = dynamic_cast<QPrinter*>(&device))
                printer->abort();
            return PrintResult::cancelled;
        }
        // The device stands on its first page after begin, so asking for a new one at once would
        // put out a blank sheet.
        if (done > 0 && !device.newPage())
            return PrintResult::failed;
        paint_page(painter, document, pages[done], scale_on(device, document.page_size()));
    }
    return painter.end() ? PrintResult::printed : PrintResult::failed;
}

PrintResult write_pdf(const Document& document, const QString& path, const PageChoice& choice) {
    // Made in memory, because Qt's PDF writer does not notice a full disk.
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    QPdfWriter writer(&image);
    writer.setTitle(document.title);
    writer.setCreator("Varo2");
    writer.setResolution(page_units_per_inch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.orientation, {}));
    const PrintResult result = output_pages(document, writer, choice);
    if (result == PrintResult::printed)
        replace_file(path, image.data());
    return result;
}

} // namespace varo
