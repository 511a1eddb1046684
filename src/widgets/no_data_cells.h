// The cells of a grid of readings that hold no value: plain grey cells, whatever the selection or the current row.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace varo {

/// True, from the grid's model, for a cell that holds no value.
constexpr int no_data_role = Qt::UserRole + 1;
/// The grey that the grid's model gives such a cell, as its background and its text.
inline const QColor no_data_grey{192, 192, 192};

/// A cell without a value stays the plain grey cell that its model colours it, in a selected or current row too: the
/// selection would otherwise paint it in the highlight colours and show the missing-value number, and the current
/// cell's focus frame would tint it.
class NoDataCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace varo
