/*
 * Builds the bar lists of three shortcut menus, turns a list into a QMenu and runs it at the mouse
 * pointer. The actions capture the host by reference and look up its active form only when they
 * run, so a list must not outlive its host but does follow a change of the active form. An entry
 * does nothing when there is no active form, or when the form lacks the procedure, table or graph
 * object that the entry needs.
 */
#include "older/views/popup_menus.h"

#include "older/views/graph_object.h"
#include "widgets/labels.h"
#include "widgets/windows.h"

#include <QCursor>

namespace varo::older {
namespace {

/// Calls a procedure of the active form, which may lack it.
std::function<void()> call(PopupHost& host, std::function<void()> DataViewHost::*procedure) {
    // The member pointer names a std::function inside the form, so it is fetched anew at each
    // choice. An empty one is tested for first, since calling it would throw
    // std::bad_function_call.
    return [&host, procedure] {
        if (host.active && host.active->*procedure)
            (host.active->*procedure)();
    };
}

std::function<void()> select_view(PopupHost& host, int layout) {
    return [&host, layout] {
        if (host.active && host.active->selectview)
            host.active->selectview(layout);
    };
}

std::function<void()> graph_command(PopupHost& host, const QString& command) {
    // The command is captured by value because the caller's string is a temporary that is gone
    // when the entry is chosen.
    return [&host, command] {
        if (host.active && host.active->graph_object1)
            host.active->graph_object1->menureturn(command);
    };
}

// The further arguments are copied into the closure when the menu is built. What the dialog must
// share rather than copy has to come in std::ref, as the shared values of the sample dialog do.
template <class Dialog, class... Arguments> std::function<void()> go_to(PopupHost& host, Arguments... arguments) {
    return [&host, arguments...] {
        // The table that the active form names at the moment the entry is chosen.
        if (!host.active || !host.active->data)
            return;
        Dialog dialog(*host.active->data, arguments...);
        run_modal(dialog, host.owner);
    };
}

} // namespace

std::vector<MenuBar> stat_popup_bars(PopupHost& host) {
    // The layout numbers do not follow the order of the entries: 4 is values with statistics, 6
    // graph with values and 5 graph with statistics. An empty pair of braces has no prompt and so
    // makes a separator.
    return {{"Values View", select_view(host, 1)},
            {"Statistics View", select_view(host, 2)},
            {"Graph View", select_view(host, 3)},
            {},
            {"Values and Statistics View", select_view(host, 4)},
            {"Graph and Values View", select_view(host, 6)},
            {"Graph and Statistics View", select_view(host, 5)}};
}

std::vector<MenuBar> view_popup_bars(PopupHost& host) {
    return {{"Start of Block", call(host, &DataViewHost::ViewStartBlock)},
            {"End of Block", call(host, &DataViewHost::ViewEndBlock)},
            {"Clear Block", call(host, &DataViewHost::ViewClearBlock)},
            {},
            {"Go to Sample...", go_to<GotoSample>(host, std::ref(host.shared))},
            {"Go to Date Time...",
             [&host] {
                 // Written out instead of using go_to, whose arguments are evaluated while the
                 // menu is built. The dates belong to the active form, which may be null at that
                 // time.
                 if (host.active && host.active->data) {
                     GotoDateTime dialog(*host.active->data, host.active->dates);
                     run_modal(dialog, host.owner);
                 }
             }},
            {},
            {"Values View", select_view(host, 1)},
            {"Statistics View", select_view(host, 2)},
            {"Graph View", select_view(host, 3)},
            {},
            {"Values and Statistics View", select_view(host, 4)},
            {"Graph and Values View", select_view(host, 6)},
            {"Graph and Statistics View", select_view(host, 5)}};
}

std::vector<MenuBar> graph_popup_bars(PopupHost& host) {
    // The second text is what the graph object receives, and it often differs from the prompt:
    // "Auto Scale" sends "Strict Numeric", and "Pan to Start <<<" sends "Pan Left 3". Rewording a
    // prompt must leave the command alone.
    return {{"Zoom to Full", graph_command(host, "Zoom Full")},
            {"Zoom In", graph_command(host, "Zoom In")},
            {"Zoom Out", graph_command(host, "Zoom Out")},
            {"Redraw Graph", graph_command(host, "Redraw Graph")},
            {},
            {"Pecentage Scale", graph_command(host, "Percent Full Scale")},
            {"Auto Scale", graph_command(host, "Strict Numeric")},
            {"Manual Scale...", graph_command(host, "Manual Scale")},
            {},
            {"Values View", select_view(host, 1)},
            {"Statistics View", select_view(host, 2)},
            {"Graph View", select_view(host, 3)},
            {},
            {"Values and Statistics", select_view(host, 4)},
            {"Graph and Values", select_view(host, 6)},
            {"Graph and Statistics", select_view(host, 5)},
            {},
            {"Pan",
             {},
             {{"Pan to Start <<<", graph_command(host, "Pan Left 3")},
              {"Pan Left Full Screen <<", graph_command(host, "Pan Left 2")},
              {"Pan Left 1/2 Screen <", graph_command(host, "Pan Left 1")},
              {},
              {"Pan Right 1/2 Screen >", graph_command(host, "Pan Right 1")},
              {"Pan Right Full Screen >>", graph_command(host, "Pan Right 2")},
              {"Pan to End >>>", graph_command(host, "Pan Right 3")}}}};
}

std::unique_ptr<QMenu> make_shortcut_menu(const std::vector<MenuBar>& bars) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName("shortcut");
    // A std::function, because the lambda calls itself for submenus and a plain auto variable
    // cannot be used in its own initializer.
    const std::function<void(QMenu&, const std::vector<MenuBar>&)> fill = [&fill](QMenu& into,
                                                                                  const std::vector<MenuBar>& entries) {
        for (const MenuBar& bar : entries) {
            // The order of the tests decides: without a prompt, a bar's action and submenu are
            // ignored, and with a submenu, its action is.
            if (bar.is_separator())
                into.addSeparator();
            else if (!bar.submenu.empty()) {
                QMenu* sub = into.addMenu(literal_caption(bar.prompt));
                sub->setObjectName("pan");
                fill(*sub, bar.submenu);
            } else {
                QAction* action = into.addAction(literal_caption(bar.prompt));
                // The connection keeps its own copy of the action, so the menu still works after
                // the bars are gone.
                QObject::connect(action, &QAction::triggered, action, bar.action);
            }
        }
    };
    fill(*menu, bars);
    return menu;
}

void show_popup(const std::vector<MenuBar>& bars) {
    const std::unique_ptr<QMenu> menu = make_shortcut_menu(bars);
    // The call returns once the menu has closed and the chosen action has run, so the menu can be
    // destroyed right after it.
    menu->exec(QCursor::pos());
}

} // namespace varo::older
