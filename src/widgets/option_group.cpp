/*
 * Lines up radio buttons in an exclusive QButtonGroup whose ids are the option values. Reading,
 * setting and finding an option all go through those ids.
 */
#include "widgets/option_group.h"

#include "widgets/labels.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>

namespace varo {

OptionGroup::OptionGroup(const QString& title, const QStringList& captions, const QString& object_name,
                         Qt::Orientation orientation)
    : QGroupBox(literal_caption(title)), options_(new QButtonGroup(this)) {
    setObjectName(object_name);
    setAccessibleName(title);
    auto* line = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    if (title.isEmpty()) {
        setStyleSheet("QGroupBox { border: none; }");
        line->setContentsMargins({});
    }
    int value = 0;
    for (const QString& caption : captions) {
        auto* button = new QRadioButton(literal_caption(caption));
        // Ids follow the order of the captions, so reordering the captions changes what a stored
        // value means.
        options_->addButton(button, ++value);
        line->addWidget(button);
    }
    line->addStretch();
    set_value(1);
    // idClicked follows clicks and not setChecked(), so set_value() does not emit chosen().
    connect(options_, &QButtonGroup::idClicked, this, &OptionGroup::chosen);
}

int OptionGroup::value() const {
    // checkedId() is -1 when nothing is checked, which becomes 0.
    return std::max(options_->checkedId(), 0);
}

void OptionGroup::set_value(int value) {
    if (QAbstractButton* wanted = option(value)) {
        wanted->setChecked(true);
    } else if (QAbstractButton* checked = options_->checkedButton()) {
        // An exclusive group refuses to have none chosen.
        options_->setExclusive(false);
        checked->setChecked(false);
        // Without this, later clicks could leave several options chosen at once.
        options_->setExclusive(true);
    }
}

QAbstractButton* OptionGroup::option(int value) const {
    return options_->button(value);
}

} // namespace varo
