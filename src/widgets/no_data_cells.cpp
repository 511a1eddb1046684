/*
 * Once the base class has filled a cell's style option, takes selection, focus and text out where
 * no value exists.
 */
#include "widgets/no_data_cells.h"

namespace varo {

void NoDataCells::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(no_data_role).toBool()) {
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->text.clear();
    }
}

} // namespace varo
