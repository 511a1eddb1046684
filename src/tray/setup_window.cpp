#include "tray/setup_window.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/secrets.h"
#include "tray/modem_cable.h"
#include "tray/scanner.h"
#include "tray/sms_requests.h"
#include "tray/tables.h"
#include "widgets/application.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace varo {
namespace {

QPushButton* button(const QString& caption, const char* name) {
    auto* pushed = new QPushButton(caption);
    pushed->setObjectName(name);
    return pushed;
}

template <class Box> Box* named(Box* box, const char* name, const QString& accessible) {
    box->setObjectName(name);
    box->setAccessibleName(accessible);
    return box;
}

/// The desktop's style, with a password shown as one asterisk for each character typed.
class AsteriskPasswords : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

SetupWindow::SetupWindow(TrayTables& tables, Scanner& scanner, SmsRequests& requests, ModemCable& modem,
                         const SecretBox& secrets, Clock& clock, Prompter& prompter)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      tables_(tables), scanner_(scanner), requests_(requests), modem_(modem), secrets_(secrets), clock_(clock),
      prompter_(prompter) {
    setObjectName("varu_jex_setup");
    setWindowTitle("VARO Jexor SETUP");
    setWindowIcon(icon("varo_jex"));

    auto* scanning = new QGroupBox("Scanning");
    auto* interval_row = new QHBoxLayout;
    interval_ = named(new QSpinBox, "Spinner1", "Scan interval in minutes");
    interval_->setRange(0, 60);
    interval_->setValue(tables_.options().scan_time);
    interval_row->addWidget(new QLabel("Scan for  data files every"));
    interval_row->addWidget(interval_);
    interval_row->addWidget(new QLabel("Minutes"));
    interval_row->addStretch();
    check_ftp_ = named(new QCheckBox("Check FTP Sites"), "Check1", "Check FTP Sites");
    check_ftp_->setChecked(tables_.options().ftp);
    check_sms_ = named(new QCheckBox("Check for SMS"), "Check2", "Check for SMS");
    check_sms_->setChecked(tables_.options().sms);
    interval_row->addWidget(check_ftp_);
    interval_row->addWidget(check_sms_);
    scanning->setLayout(interval_row);

    auto* ftp = new QGroupBox("FTP Sites");
    auto* ftp_layout = new QVBoxLayout(ftp);
    QPushButton* edit_list = button("Edit FTP Site List", "Command2");
    ftp_layout->addWidget(edit_list, 0, Qt::AlignLeft);
    ftp_editor_ = new QWidget;
    auto* fields = new QFormLayout(ftp_editor_);
    fields->setContentsMargins(0, 0, 0, 0);
    url_ = named(new QLineEdit, "Text1", "FTP site address");
    user_ = named(new QLineEdit, "Text2", "FTP user name");
    password_ = named(new QLineEdit, "Text3", "FTP password");
    password_->setEchoMode(QLineEdit::Password);
    auto* asterisks = new AsteriskPasswords;
    asterisks->setParent(password_);
    password_->setStyle(asterisks);
    fields->addRow("Site address", url_);
    fields->addRow("User name", user_);
    fields->addRow("Password", password_);
    auto* moves = new QHBoxLayout;
    QPushButton* previous = button("Previous", "Command3");
    QPushButton* add_ftp = button("New", "Command4");
    QPushButton* remove_ftp = button("Delete", "Command5");
    QPushButton* next = button("Next", "Command6");
    for (QPushButton* move : {previous, add_ftp, remove_ftp, next})
        moves->addWidget(move);
    fields->addRow(moves);
    ftp_layout->addWidget(ftp_editor_);
    ftp_editor_->hide();

    auto* sms = new QGroupBox("SMS");
    auto* sms_layout = new QVBoxLayout(sms);
    sms_layout->addWidget(new QLabel("SMS Sites"));
    sms_sites_ = named(new QTableWidget(0, 4), "Grid1", "SMS Sites");
    sms_sites_->setHorizontalHeaderLabels({"Site Name", "Cell Phone Number", "Period ", "Number of Samples"});
    sms_sites_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sms_sites_->verticalHeader()->hide();
    sms_sites_->setMinimumHeight(150);
    sms_layout->addWidget(sms_sites_);
    auto* actions = new QHBoxLayout;
    QPushButton* add_site = button("Add New Site", "Command7");
    QPushButton* scan_now = button("Scan Now", "Command8");
    QPushButton* test_modem = button("Check Modem Response", "Command9");
    actions->addWidget(add_site);
    actions->addWidget(scan_now);
    actions->addWidget(test_modem);
    actions->addStretch();
    sms_layout->addLayout(actions);
    auto* request_row = new QHBoxLayout;
    site_chooser_ = named(new QComboBox, "Combo1", "SMS site to ask now");
    site_chooser_->setMinimumContentsLength(20);
    QPushButton* request_now = button("Send SMS Request NOW to...", "Command10");
    request_row->addWidget(request_now);
    request_row->addWidget(site_chooser_, 1);
    sms_layout->addLayout(request_row);

    QPushButton* exit = button("EXIT", "Command1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scanning);
    layout->addWidget(ftp);
    layout->addWidget(sms, 1);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(640, 560);

    fill_sms_sites();

    connect(edit_list, &QPushButton::clicked, this, [this] {
        ftp_editor_->show();
        show_ftp_site(0);
    });
    connect(previous, &QPushButton::clicked, this, [this] { show_ftp_site(std::max(ftp_site_ - 1, 0)); });
    connect(next, &QPushButton::clicked, this,
            [this] { show_ftp_site(std::min<int>(ftp_site_ + 1, int(tables_.ftp_sites().size()) - 1)); });
    connect(add_ftp, &QPushButton::clicked, this, [this] {
        attempt("Adding the FTP site", [this] {
            std::vector<FtpSite> sites = tables_.ftp_sites();
            sites.push_back({});
            tables_.set_ftp_sites(sites);
            show_ftp_site(int(sites.size()) - 1);
            url_->setFocus();
        });
    });
    connect(remove_ftp, &QPushButton::clicked, this, [this] {
        if (ftp_site_ < 0 || ftp_site_ >= std::ssize(tables_.ftp_sites()))
            return;
        if (prompter_.ask({"Do you want to DELETE " + tables_.ftp_sites()[ftp_site_].url, "Delete FTP Site",
                           Icon::question, 0ms, Buttons::yes_no}))
            attempt("Deleting the FTP site", [this] {
                std::vector<FtpSite> sites = tables_.ftp_sites();
                sites.erase(sites.begin() + ftp_site_);
                tables_.set_ftp_sites(sites);
            });
        show_ftp_site(0);
    });
    for (QLineEdit* box : {url_, user_, password_})
        connect(box, &QLineEdit::editingFinished, this, &SetupWindow::store_ftp_site);

    connect(sms_sites_, &QTableWidget::cellChanged, this, [this](int row, int) { store_sms_site(row); });
    connect(sms_sites_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_ && row >= 0) {
            sms_site_ = row;
            site_chooser_->setCurrentIndex(row);
        }
    });
    connect(site_chooser_, &QComboBox::activated, this, [this](int index) { sms_site_ = index; });
    connect(add_site, &QPushButton::clicked, this, [this] {
        attempt("Adding the SMS site", [this] {
            std::vector<SmsSite> sites = tables_.sms_sites();
            sites.push_back({.last_sms = clock_.now()});
            tables_.set_sms_sites(sites);
            fill_sms_sites();
        });
    });
    connect(scan_now, &QPushButton::clicked, this, [this] { scanner_.varo_jex_scan(); });
    connect(test_modem, &QPushButton::clicked, this,
            [this] { scanner_.run_alone("The modem test", [this] { check_modem(); }); });
    connect(request_now, &QPushButton::clicked, this, [this] {
        if (sms_site_ < 0 || sms_site_ >= std::ssize(tables_.sms_sites()))
            return;
        scanner_.run_alone("The SMS request", [this] { requests_.request(sms_site_); });
    });
    connect(exit, &QPushButton::clicked, this, &SetupWindow::exit_window);
}

void SetupWindow::attempt(const QString& what, const std::function<void()>& work) {
    try {
        work();
    } catch (const FileError& error) {
        prompter_.tell({what + " failed: " + error.message(), "Varo Jexor", Icon::warning});
    }
}

void SetupWindow::show_ftp_site(int index) {
    const std::vector<FtpSite>& sites = tables_.ftp_sites();
    ftp_site_ = sites.empty() ? -1 : std::clamp(index, 0, int(sites.size()) - 1);
    const FtpSite site = ftp_site_ >= 0 ? sites[ftp_site_] : FtpSite{};
    url_->setText(site.url);
    user_->setText(site.user);
    password_->setText(secrets_.open(site.pass).value_or(QString()));
    for (QLineEdit* box : {url_, user_, password_})
        box->setEnabled(ftp_site_ >= 0);
}

void SetupWindow::store_ftp_site() {
    if (ftp_site_ < 0 || ftp_site_ >= std::ssize(tables_.ftp_sites()))
        return;
    attempt("Storing the FTP site", [this] {
        std::vector<FtpSite> sites = tables_.ftp_sites();
        FtpSite& site = sites[ftp_site_];
        site.url = url_->text();
        site.user = user_->text();
        if (secrets_.open(site.pass).value_or(QString()) != password_->text())
            site.pass = secrets_.seal(password_->text());
        if (!(sites[ftp_site_] == tables_.ftp_sites()[ftp_site_]))
            tables_.set_ftp_sites(sites);
    });
}

void SetupWindow::fill_sms_sites() {
    filling_ = true;
    const std::vector<SmsSite>& sites = tables_.sms_sites();
    sms_sites_->setRowCount(int(sites.size()));
    site_chooser_->clear();
    for (int row = 0; row < std::ssize(sites); ++row) {
        const SmsSite& site = sites[row];
        sms_sites_->setItem(row, 0, new QTableWidgetItem(site.name));
        sms_sites_->setItem(row, 1, new QTableWidgetItem(site.phone));
        auto* period = new QComboBox;
        period->setAccessibleName("Period");
        period->addItems(tables_.period_names());
        period->setCurrentIndex(site.period >= 1 && site.period <= period->count() ? site.period - 1 : -1);
        connect(period, &QComboBox::activated, this, [this, row] { store_sms_site(row); });
        sms_sites_->setCellWidget(row, 2, period);
        sms_sites_->setItem(row, 3, new QTableWidgetItem(QString::number(site.number)));
        site_chooser_->addItem(site.name);
    }
    site_chooser_->setCurrentIndex(std::min(sms_site_, int(sites.size()) - 1));
    filling_ = false;
}

void SetupWindow::store_sms_site(int row) {
    if (filling_ || row < 0 || row >= std::ssize(tables_.sms_sites()))
        return;
    attempt("Storing the SMS site", [&] {
        std::vector<SmsSite> sites = tables_.sms_sites();
        SmsSite& site = sites[row];
        site.name = sms_sites_->item(row, 0) ? sms_sites_->item(row, 0)->text() : QString();
        site.phone = sms_sites_->item(row, 1) ? sms_sites_->item(row, 1)->text() : QString();
        if (auto* period = qobject_cast<QComboBox*>(sms_sites_->cellWidget(row, 2));
            period && period->currentIndex() >= 0)
            site.period = period->currentIndex() + 1;
        site.number = sms_sites_->item(row, 3) ? sms_sites_->item(row, 3)->text().trimmed().toInt() : 0;
        tables_.set_sms_sites(sites);
        site_chooser_->setItemText(row, site.name);
    });
}

void SetupWindow::check_modem() {
    modem_.ClearSerialBuff();
    modem_.PutSerialStr("AT\r");
    clock_.pause(400ms);
    const QByteArray reply = modem_.GetSerialStr();
    prompter_.tell(
        {reply.isEmpty() ? QString("No Reply") : "Reply from cell Modem was \"" + QString::fromLatin1(reply) + '"',
         "Testing Cell Moden response", Icon::information});
}

void SetupWindow::exit_window() {
    attempt("Storing the settings", [this] {
        store_ftp_site();
        tables_.set_options({interval_->value(), check_ftp_->isChecked(), check_sms_->isChecked()});
        std::vector<FtpSite> ftp_sites = tables_.ftp_sites();
        std::erase_if(ftp_sites, [](const FtpSite& site) { return site.url.trimmed().isEmpty(); });
        tables_.set_ftp_sites(ftp_sites);
        std::vector<SmsSite> sms_sites = tables_.sms_sites();
        std::erase_if(sms_sites, [](const SmsSite& site) {
            return site.name.trimmed().isEmpty() || site.phone.trimmed().isEmpty();
        });
        for (SmsSite& site : sms_sites)
            if (!site.last_sms || site.last_sms->seconds < 0)
                site.last_sms = clock_.now();
        tables_.set_sms_sites(sms_sites);
    });
    scanner_.set_interval(tables_.options().scan_time);
    exiting_ = true;
    close();
}

void SetupWindow::closeEvent(QCloseEvent* event) {
    if (exiting_)
        event->accept();
    else
        event->ignore();
}

} // namespace varo
