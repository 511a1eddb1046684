// A shortcut menu built from a list of texts, which tells the number of the entry chosen.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>

class QMenu;

namespace varo::older {

class MenuLib : public QObject {
    Q_OBJECT

public:
    ~MenuLib() override { deactivatemenu(); }

    /// Shows the texts as a menu at the mouse, and waits until one is chosen or the menu is dismissed. False for a
    /// list that is empty or does not begin with a text, when nothing was chosen, and when `tcOnSelection` is empty.
    bool showmenu(const QVariantList& taMenu, const QString& tcOnSelection);
    bool showmenu() { return false; }
    /// Closes the menu that is open.
    void deactivatemenu();

    /// The position of the entry last chosen, counted from 1; 0 for none.
    int chosen_entry() const { return chosen_; }

private:
    QPointer<QMenu> menu_;
    int chosen_ = 0;
};

} // namespace varo::older
