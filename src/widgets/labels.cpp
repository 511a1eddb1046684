/*
 * Builds labels that show their text literally. plain_label() switches rich text off, and
 * label_for() builds on it; a QLabel with a buddy reads "&" as a shortcut mark, so "R&D" is first
 * doubled to "R&&D".
 */
#include "widgets/labels.h"

#include <QFormLayout>
#include <QLabel>

namespace varo {

QString literal_caption(QString caption) {
    return caption.replace('&', "&&");
}

QLabel* plain_label(const QString& text, const QString& object_name) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(object_name);
    return label;
}

QLabel* label_for(const QString& caption, QWidget* input) {
    QLabel* label = plain_label(literal_caption(caption));
    label->setBuddy(input);
    input->setAccessibleName(caption.trimmed());
    return label;
}

QLabel* add_row(QFormLayout* form, const QString& caption, QWidget* input) {
    QLabel* label = label_for(caption, input);
    form->addRow(label, input);
    return label;
}

} // namespace varo
