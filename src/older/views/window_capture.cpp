/*
 * Takes a picture of a window found by its title and writes it in the format that the file
 * extension names. GIF goes through an encoder built here on giflib, the other formats through
 * QImage. Both write under a temporary name first, so that an existing picture is replaced only by
 * a complete one.
 */
#include "older/views/window_capture.h"

#include "platform/files.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <gif_lib.h>

#include <functional>
#include <vector>

namespace varo::older {
namespace {

/// Has `write` put a picture under a name of its own beside `path`; one written in full takes its place, and one that
/// was not is removed.
bool write_beside(const QString& path, const std::function<bool(const QString& name)>& write) {
    // Leaving before put_in_place gives the new file up. A FileError on the way becomes false too,
    // so callers see one kind of failure.
    try {
        UnfinishedFile unfinished(path);
        if (!write(unfinished.name()))
            return false;
        unfinished.put_in_place();
        return true;
    } catch (const FileError&) {
        return false;
    }
}

/// A GIF of at most 256 colours, chosen by the library's quantizer.
bool save_gif(const QImage& picture, const QString& path) {
    // This format has three bytes per pixel in the order red, green, blue. Its lines are padded to
    // a multiple of 4 bytes (5 pixels use 15 of 16), so each line is fetched by constScanLine,
    // while the arrays below have no gaps.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    if (width == 0 || height == 0)
        return false;
    // The cast comes before the product, so that a large picture does not overflow int.
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indexes(pixels);
    for (int y = 0; y < height; ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            red[at] = line[3 * x];
            green[at] = line[3 * x + 1];
            blue[at] = line[3 * x + 2];
        }
    }
    // The quantizer takes the largest number of colours allowed here and puts back the number it
    // used.
    int colours = 256;
    std::vector<GifColorType> palette(256);
    if (GifQuantizeBuffer(width, height, &colours, red.data(), green.data(), blue.data(), indexes.data(),
                          palette.data()) == GIF_ERROR)
        return false;
    return write_beside(path, [&](const QString& unfinished) {
        int error = 0;
        // The false lets the library open a name that already exists.
        GifFileType* file = EGifOpenFileName(QFile::encodeName(unfinished).constData(), false, &error);
        if (!file)
            return false;
        // All 256 entries are passed, whatever number the quantizer used, because giflib makes a
        // colour map only for a power of two.
        ColorMapObject* map = GifMakeMapObject(256, palette.data());
        bool written = map && EGifPutScreenDesc(file, width, height, 8, 0, map) != GIF_ERROR &&
                       EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) != GIF_ERROR;
        // The first line that fails ends the loop, and `written` stays false.
        for (int y = 0; written && y < height; ++y)
            written = EGifPutLine(file, indexes.data() + static_cast<std::size_t>(y) * width, width) != GIF_ERROR;
        GifFreeMapObject(map);
        // The close stands first so that it happens even after a failed write; with the operands
        // swapped, the file would stay open. Closing also writes the end of the GIF, so its
        // failure counts.
        return EGifCloseFile(file, &error) != GIF_ERROR && written;
    });
}

} // namespace

QImage capture_window(const QString& title) {
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->isVisible() && candidate->windowTitle() == title) {
            window = candidate;
            break;
        }
    if (!window)
        return {};
    const QRect frame = window->frameGeometry();
    QImage picture(frame.size(), QImage::Format_RGB32);
    // This colour remains wherever nothing is painted, such as the frame and title bar when the
    // window paints only itself.
    picture.fill(window->palette().color(QPalette::Window));
    QPainter painter(&picture);
    QScreen* screen = window->screen();
    const QPixmap shot =
        screen ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()) : QPixmap();
    // On a scaled display the shot counts device pixels: at 150% a frame 400 wide gives 600, so
    // the sizes differ and the window paints itself.
    if (!shot.isNull() && shot.size() == frame.size())
        painter.drawPixmap(0, 0, shot);
    else {
        // Where the screen cannot be read, or the window reaches past its edge, the window paints itself in place.
        painter.drawPixmap(window->geometry().topLeft() - frame.topLeft(), window->grab());
    }
    return picture;
}

bool save_picture(const QImage& picture, const QString& path) {
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (picture.isNull())
        return false;
    if (extension == "GIF")
        return save_gif(picture, path);
    // The format is passed by name, so the temporary name need not carry the extension.
    const char* format = extension == "BMP"                          ? "BMP"
                         : extension == "JPG" || extension == "JPEG" ? "JPG"
                         : extension == "TIF" || extension == "TIFF" ? "TIFF"
                         : extension == "PNG"                        ? "PNG"
                                                                     : nullptr;
    if (!format)
        return false;
    return write_beside(path, [&](const QString& unfinished) { return picture.save(unfinished, format); });
}

void form2jpg(const QDir& working_folder) {
    // One capture serves all three files, so they show the same moment.
    const QImage picture = capture_window("PREP_GRAPH");
    if (picture.isNull())
        return;
    for (const char* name : {"graph.jpg", "graph.gif", "graph.tif"})
        save_picture(picture, working_folder.filePath(name));
}

} // namespace varo::older
