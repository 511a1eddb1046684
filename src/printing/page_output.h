// Putting the pages of a document on a printer or into a PDF file.
#pragma once

#include "printing/document.h"

#include <QPageRanges>

class QPagedPaintDevice;

namespace varo {

struct PageChoice {
    /// Empty for all pages.
    QPageRanges ranges;
    bool last_first = false;
    /// Called before each page. Returning false stops the output.
    std::function<bool(int done, int total)> go_on;
};

enum class PrintResult { printed, cancelled, failed };

/// Pages shrink to fit smaller paper.
PrintResult output_pages(const Document& document, QPagedPaintDevice& device, const PageChoice& choice = {});

/// Replaces the file in one step, and only when every page is there. Throws a FileError when it cannot be written.
PrintResult write_pdf(const Document& document, const QString& path, const PageChoice& choice = {});

} // namespace varo
