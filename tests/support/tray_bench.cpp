/*
 * Plugs the simulated modem in before any set-up, and clears the set-up's messages so that a test
 * starts with an empty prompter.
 */
#include "support/tray_bench.h"

namespace varo {

TrayBench::TrayBench(bool set_up_modem) {
    usb.plug_in(modem_cable, &modem);
    if (set_up_modem) {
        requests.set_up_modem();
        prompter.shown.clear();
    }
}

std::vector<UpdateRow> TrayBench::samples() {
    std::vector<UpdateRow> rows;
    for (const auto& entry : tables.samples().rows())
        rows.push_back(entry.row);
    return rows;
}

} // namespace varo
