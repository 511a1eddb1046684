// The older logger status panel and its battery gauge. The panel shows the record set in view; the gauge grades a
// battery voltage from the older record, or from the record of a data transport device.
#pragma once

#include "older/tables/older_tables.h"
#include "records/record_set.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

class QPlainTextEdit;

namespace varo {
class Prompter;
}

namespace varo::older {

enum class BatteryGrade { ok = 1, marginal = 2, replace = 3 };

/// Above the OK voltage is OK, below the flat one is to be replaced, anything else (both limits too) is marginal.
BatteryGrade grade_battery(double vref, double vrefok, double vrefdead);

/// Where the gauge finds the voltages. A missing record shows nothing.
struct BatteryHost {
    Prompter& prompter;
    const OlderMaster* master = nullptr;
    const CarrixMaster* carrix = nullptr;
};

class BatStat : public QFrame {
    Q_OBJECT

public:
    explicit BatStat(BatteryHost& host, QWidget* parent = nullptr);

    /// The device from the name of the host form: "VARO_CONTROL" a logger, "VARO_CARRIX" the transport device; any
    /// other name keeps the kind it has. Then grade 1, and a refresh.
    void Init(const QString& form_name);
    void Refresh();

    /// "Logger" or "Carrix".
    QString devicetype = "Logger";
    int batterystatus = 1;

private:
    /// The voltages of the device, or null for another kind.
    const double* voltages(double& ok, double& dead) const;
    void show_voltages();

    BatteryHost& host_;
    QFrame* bar_;
    QLabel* word_;
};

struct LogStatusHost {
    /// The record set in view.
    const RecordSet& master1;
    DateStyle dates;
    BatteryHost battery;
};

class LogStatus : public QFrame {
    Q_OBJECT

public:
    explicit LogStatus(LogStatusHost& host, QWidget* parent = nullptr);

    void Refresh();
    BatStat& battery() const { return *battery_; }

private:
    QLineEdit* box(const QString& object_name) const;

    LogStatusHost& host_;
    BatStat* battery_;
    QPlainTextEdit* user_;
};

} // namespace varo::older
