// The small windows of the older controls: the manual graph scale, the units calculator, the two alarm banners and
// the two go-to dialogs. Each hands its result back to its opener.
#pragma once

#include "older/tables/older_tables.h"
#include "older/views/data_host.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QSoundEffect;
class QSpinBox;

namespace varo {
class Clock;
class DateTimeBox;
class NumberBox;
class Prompter;
class Timer;
} // namespace varo

namespace varo::older {

/// The values that these windows set and their openers read.
struct OlderShared {
    bool disablecomputeralarm = false;
    bool hidegotomenu = true;
    double ret_gain = 0;
    double ret_offset = 0;
};

/// The value that the units calculator hands back after its Cancel.
constexpr double calc_cancelled = 999999999;

class ManualScale : public QDialog {
    Q_OBJECT

public:
    ManualScale(double graphmax, double graphmin, QWidget* parent = nullptr);

    /// The new limits after "Apply New Scale", the ones it was opened with after "Cancel".
    double thisgraphmax() const { return max_; }
    double thisgraphmin() const { return min_; }

private:
    double max_;
    double min_;
    NumberBox* new_high_;
    NumberBox* new_low_;
};

/// The scale gain and offset that show a current value v as v × gain + offset. Nothing when the two current values
/// are equal.
std::optional<std::pair<double, double>> scale_from_values(double current_high, double current_low, double new_high,
                                                           double new_low);

class CalcUnits : public QDialog {
    Q_OBJECT

public:
    CalcUnits(OlderShared& shared, Prompter& prompter, QWidget* parent = nullptr);

private:
    OlderShared& shared_;
    std::array<NumberBox*, 4> values_{};
};

/// Sounds the alarm's file, or the bell where there is no file or no sound device.
class Bell {
public:
    explicit Bell(Prompter& prompter);
    ~Bell();

    /// An empty path, or one that does not exist, is the system's own bell.
    void set_sound(const QString& path);
    void ring();
    bool plays_file() const { return effect_ != nullptr; }

private:
    Prompter& prompter_;
    std::unique_ptr<QSoundEffect> effect_;
};

/// `alarm1` (red, near the top of the screen) or `alarm2` (yellow, below it).
class AlarmBanner : public QWidget {
    Q_OBJECT

public:
    AlarmBanner(int alarm_number, const QString& alarm_text, const OlderMaster& master, OlderShared& shared,
                Clock& clock, Prompter& prompter, const QDir& folder, QWidget* parent = nullptr);
    ~AlarmBanner() override;

    int alarm_number() const { return number_; }
    bool sound_running() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void silence();

    int number_;
    OlderShared& shared_;
    QDir folder_;
    Bell bell_;
    std::unique_ptr<Timer> soundtimer_;
};

/// The older real-time display's part: opens and closes the banners by the bits of the alarm status byte.
class AlarmBanners {
public:
    AlarmBanners(const OlderMaster& master, OlderShared& shared, Clock& clock, Prompter& prompter, const QDir& folder)
        : master_(master), shared_(shared), clock_(clock), prompter_(prompter), folder_(folder) {}
    AlarmBanners(const AlarmBanners&) = delete;
    AlarmBanners& operator=(const AlarmBanners&) = delete;
    /// The banners go with their opener.
    ~AlarmBanners();

    /// Bit 7 is alarm 1, bit 6 alarm 2.
    void update(int status_byte, const QString& alarm_text);
    AlarmBanner* banner(int number) const;

private:
    const OlderMaster& master_;
    OlderShared& shared_;
    Clock& clock_;
    Prompter& prompter_;
    QDir folder_;
    std::array<QPointer<AlarmBanner>, 2> banners_;
};

class GotoSample : public QDialog {
    Q_OBJECT

public:
    GotoSample(DataTable& table, OlderShared& shared, QWidget* parent = nullptr);

private:
    QSpinBox* spinner_;
};

class GotoDateTime : public QDialog {
    Q_OBJECT

public:
    GotoDateTime(DataTable& table, DateStyle dates, QWidget* parent = nullptr);

private:
    DateTimeBox* from_;
};

} // namespace varo::older
