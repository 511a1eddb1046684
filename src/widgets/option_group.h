// A titled group of radio buttons.
#pragma once

#include <QGroupBox>

class QAbstractButton;
class QButtonGroup;

namespace varo {

/// The options count from 1, and the first is chosen at the start. Without a title the group has no frame.
class OptionGroup : public QGroupBox {
    Q_OBJECT

public:
    OptionGroup(const QString& title, const QStringList& captions, const QString& object_name = {},
                Qt::Orientation orientation = Qt::Vertical);

    /// 0 when no option is chosen.
    int value() const;
    /// A value that no option has leaves none chosen.
    void set_value(int value);
    /// For disabling, hiding or renaming one option.
    QAbstractButton* option(int value) const;

signals:
    /// Only for a choice that the user makes.
    void chosen(int value);

private:
    QButtonGroup* options_;
};

} // namespace varo
