// Copies the picture of one top-level window, frame and title bar included, into the pictures "graph.jpg",
// "graph.gif" and "graph.tif" in the working folder.
#pragma once

#include <QDir>
#include <QImage>

namespace varo::older {

/// The window's picture, exactly as wide and high as its frame; a null image when no window has that title.
QImage capture_window(const QString& title);

/// Saves by the name's extension: BMP, JPG or JPEG, GIF, TIF or TIFF, PNG, in any case. False for any other, and
/// when the file could not be written.
bool save_picture(const QImage& picture, const QString& path);

/// The capture of the window titled "PREP_GRAPH"; each save is tried whatever the others did. Nothing when there is
/// no such window.
void form2jpg(const QDir& working_folder);

} // namespace varo::older
