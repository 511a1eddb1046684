// Captions and labels that show their text as it stands.
#pragma once

#include <QString>

class QFormLayout;
class QLabel;
class QWidget;

namespace varo {

/// For the caption of a tab, check box or group, where Qt would take "&" for the mark of a shortcut.
QString literal_caption(QString caption);

/// A label that never reads its text as HTML, whatever a logger or a file puts into it.
QLabel* plain_label(const QString& text = {}, const QString& object_name = {});

/// A label that is the buddy of `input` and gives it its accessible name.
QLabel* label_for(const QString& caption, QWidget* input);

/// Adds `input` with such a label, and returns the label.
QLabel* add_row(QFormLayout* form, const QString& caption, QWidget* input);

} // namespace varo
