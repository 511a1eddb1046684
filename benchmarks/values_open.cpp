// How long the values view takes to come up on a long dataset, beside one of 100 rows.
#include "graphs/values_view.h"
#include "measure.h"
#include "support/noisy_rows.h"
#include "support/workbench.h"

#include <QApplication>

using namespace varo;
using namespace varo::bench;

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    Workbench workbench;
    const auto open_ms = [&](int rows) {
        workbench.tables->view.show(logger_trip(), std::make_shared<Dataset>(noisy_rows(rows)));
        return median_ms(9, [&] {
            ValuesView view(workbench.tables->view.snapshot(), workbench.tables->lookups, {});
            view.show();
            // Painted, as the user first sees it.
            view.grab();
        });
    };
    const double long_ms = open_ms(long_dataset_samples);
    const double short_ms = open_ms(100);
    report("values_open", long_ms, "ms");
    report("values_open_100_rows", short_ms, "ms");
    report("values_open_share_of_100_rows", long_ms / short_ms, "ratio");
}
