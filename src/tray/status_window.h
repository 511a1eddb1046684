// The status window: the scan log in a table view, newest row chosen, editable in place.
#pragma once

#include <QDialog>

namespace varo {

class Prompter;
class TrayTables;

/// A window of its own that the caller shows; it lives until the user closes it.
QDialog* make_status_window(TrayTables& tables, Prompter& prompter);

} // namespace varo
