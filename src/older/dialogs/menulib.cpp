/*
 * Builds a popup menu on the stack from the texts and blocks in exec until it closes;
 * deactivatemenu, called meanwhile, closes it through menu_, and the call then ends with nothing
 * chosen.
 */
#include "older/dialogs/menulib.h"

#include "widgets/labels.h"

#include <QCursor>
#include <QMenu>

namespace varo::older {

bool MenuLib::showmenu(const QVariantList& taMenu, const QString& tcOnSelection) {
    chosen_ = 0;
    if (taMenu.isEmpty() || taMenu.front().typeId() != QMetaType::QString)
        return false;
    QMenu menu;
    menu.setObjectName("shortcut");
    // Numbering starts at 1 so that 0 can mean no choice: the second of three texts gives 2.
    for (int position = 1; const QVariant& entry : taMenu)
        menu.addAction(literal_caption(entry.toString()))->setData(position++);
    menu_ = &menu;
    const QAction* chosen = menu.exec(QCursor::pos());
    menu_ = nullptr;
    chosen_ = chosen ? chosen->data().toInt() : 0;
    return chosen_ != 0 && !tcOnSelection.isEmpty();
}

void MenuLib::deactivatemenu() {
    if (menu_)
        menu_->close();
}

} // namespace varo::older
