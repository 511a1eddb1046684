// The shortcut menus of the older data views: statistics, view and graph (with its pan submenu). Each acts on the
// host form that is active.
#pragma once

#include "older/dialogs/older_dialogs.h"

#include <QMenu>

namespace varo::older {

/// One bar of a menu: a prompt and its action, or a separator (no action).
struct MenuBar {
    QString prompt;
    std::function<void()> action;
    /// The bars of a submenu opened from this one.
    std::vector<MenuBar> submenu;

    bool is_separator() const { return prompt.isEmpty(); }
};

/// What the menus reach: the active host form (null when there is none) and the values the go-to dialogs set.
struct PopupHost {
    DataViewHost* active = nullptr;
    OlderShared& shared;
    QWidget* owner = nullptr;
};

std::vector<MenuBar> stat_popup_bars(PopupHost& host);
std::vector<MenuBar> view_popup_bars(PopupHost& host);
std::vector<MenuBar> graph_popup_bars(PopupHost& host);

/// The menu `shortcut` of those bars, in the shortcut style.
std::unique_ptr<QMenu> make_shortcut_menu(const std::vector<MenuBar>& bars);

/// Shows the bars at the mouse pointer and runs the action of the entry chosen.
void show_popup(const std::vector<MenuBar>& bars);

inline void stat_popup(PopupHost& host) {
    show_popup(stat_popup_bars(host));
}
inline void view_popup(PopupHost& host) {
    show_popup(view_popup_bars(host));
}
inline void graph_popup(PopupHost& host) {
    show_popup(graph_popup_bars(host));
}

} // namespace varo::older
