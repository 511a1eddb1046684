/*
 * Puts small input widgets through key presses, clicks and typed text, as a user would, and
 * compares the text they show with the value they hold. Two distinctions recur: what is shown
 * against what is kept, and a change made by code against one made by the user. Lambdas connected
 * to the widgets' signals collect what is reported. The icon test at the end needs no input and
 * only renders the embedded pictures.
 */
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/application.h"
#include "widgets/input_boxes.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QDialog>
#include <QDir>
#include <QVBoxLayout>

namespace varo {
namespace {

TEST(Lbutt, TellsTheMouseButtonsApartAndTakesNoEnterFromABox) {
    QString log;
    QDialog window;
    auto* column = new QVBoxLayout(&window);
    auto* box = new QLineEdit;
    Lbutt* write = make_button("Pages 6 & 7", "Lbutt1", [&] { log += "L"; });
    QObject::connect(write, &Lbutt::right_clicked, [&] { log += "R"; });
    column->addWidget(box);
    column->addWidget(write);
    window.show();

    // In a QDialog, Return in a line edit clicks an auto-default push button, so an L at the front
    // of the log would mean that this button had taken it. The three inputs that follow give R, L
    // and L.
    press_key(*box, Qt::Key_Return);
    click(window, "Pages 6 & 7", Qt::RightButton);
    click(window, "Pages 6 & 7");
    press_key(*write, Qt::Key_Return);
    EXPECT_EQ(log, "RLL");
}

TEST(NumberBox, KeepsItsFullValueUntilEdited) {
    NumberBox box({3, 4});
    double reported = 0;
    QObject::connect(&box, &NumberBox::edited, [&](double value) { reported = value; });
    box.set_value(0.01450374);
    // Return in an untouched box must not read 0.0145 back from the text, or the further digits of
    // 0.01450374 would be lost.
    press_key(box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "0.0145");
    EXPECT_EQ(box.value(), 0.01450374);
    EXPECT_EQ(reported, 0);

    // The same digits, now typed, do count as an edit and replace the value.
    type_into(box, "0.0145");
    EXPECT_EQ(box.value(), 0.0145);
    EXPECT_EQ(reported, 0.0145);

    // A value set by code is shown whole, though its six digits exceed the 3 in the format.
    box.set_value(-123456);
    EXPECT_EQ(box.text(), "-123456.0000");
}

TEST(NumberBox, TakesOnlyWhatItsFormatHolds) {
    // Characters are refused one by one: with {2, 1}, "-123.45" loses the minus, the third digit
    // and the second decimal, which leaves 12.4.
    const std::tuple<NumberFormat, const char*, double> cases[]{
        {{2, 1}, "-123.45", 12.4}, {{2, 1, true}, "-1x.5", -1.5}, {{2, 2}, "1,5", 1.5}, {{2, 2}, "", 0}};
    for (const auto& [format, typed, expected] : cases) {
        NumberBox box(format);
        box.setLocale(QLocale(QLocale::German));
        // The 7 shows that an emptied box gives 0 and not the value it had before.
        box.set_value(7);
        type_into(box, typed);
        EXPECT_EQ(box.value(), expected) << typed;
    }
}

TEST(DateTimeBox, FollowsTheDateStyle) {
    DateTimeBox box({.month_first = true, .twelve_hour = true});
    type_into(box, "03/04/2026 01:30:00 pm");
    EXPECT_EQ(box.value(), LoggerTime::of(2026, 3, 4, 13, 30));
    // A new style rewrites the text but keeps the moment: 4 March, 01:30 pm, turns into 04/03 and
    // 13:30.
    box.set_date_style({});
    EXPECT_EQ(box.text(), "04/03/2026 13:30:00");
    type_into(box, "31/02/2026 00:00:00");
    EXPECT_EQ(box.value(), std::nullopt);
}

TEST(DateTimeBox, TypedDigitsFillTheDateAndTimeAndTheHalfOfTheDayFollows) {
    struct Case {
        DateStyle dates;
        const char* typed;
        const char* shown;
        std::optional<LoggerTime> value;
    };
    for (const auto& [dates, typed, shown, value] : {
             Case{{}, "01032026143005", "01/03/2026 14:30:05", LoggerTime::of(2026, 3, 1, 14, 30, 5)},
             Case{{.month_first = true, .twelve_hour = true},
                  "03012026023000pm",
                  "03/01/2026 02:30:00 PM",
                  LoggerTime::of(2026, 3, 1, 14, 30)},
             // Noon or midnight, unsaid.
             Case{{.twelve_hour = true}, "01032026120000", "01/03/2026 12:00:00", std::nullopt},
             Case{{}, "0103x2026", "01/03/2026   :  :", std::nullopt},
         }) {
        DateTimeBox box(dates);
        type_into(box, typed);
        // Unfilled places show as blanks, and trimming drops those at the end, so "0103x2026"
        // leaves just the two colons after its date.
        EXPECT_EQ(box.displayText().trimmed(), shown) << typed;
        EXPECT_EQ(box.value(), value) << typed;
    }
}

TEST(LoggerTextBox, TakesOnlyWhatTheLoggerCanHold) {
    LoggerTextBox box(4);
    int refused = 0;
    QObject::connect(&box, &QLineEdit::inputRejected, [&] { ++refused; });
    // Ж is refused for what it is, and o, u and r for want of room: four refusals, four characters
    // kept.
    type_into(box, "m³Ж/hour");
    EXPECT_EQ(box.text(), "m³/h");
    EXPECT_EQ(refused, 4);
    // A pasted text that does not fit is refused whole: cut, it would be another text than the one given.
    box.clear();
    // The first text is one character too long; the second would fit but holds Ж.
    for (const QString pasted : {"m³/hr", "mЖ"}) {
        box.insert(pasted);
        EXPECT_EQ(box.text(), "") << pasted.toStdString();
    }
    box.insert("m³/h");
    EXPECT_EQ(box.text(), "m³/h");
}

TEST(OptionGroup, SignalsOnlyTheUsersChoices) {
    OptionGroup group("Units", {"bar", "kPa", "psi"});
    std::vector<int> chosen;
    QObject::connect(&group, &OptionGroup::chosen, [&](int value) { chosen.push_back(value); });
    group.show();
    group.set_value(2);
    EXPECT_TRUE(button(group, "kPa").isChecked());
    // 0 matches none of the three options, which count from 1, and must read back as it is.
    group.set_value(0);
    EXPECT_EQ(group.value(), 0);
    click(group, "psi");
    EXPECT_EQ(group.value(), 3);
    EXPECT_EQ(chosen, std::vector{3});
}

TEST(Icons, AllRender) {
    const QFileInfoList files = QDir(":/icons").entryInfoList();
    // With an empty folder the loop would pass without having checked an icon.
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        const QImage picture = icon(file.baseName()).pixmap(32).toImage();
        // A filled copy has the picture's size and format, so only the pixels can differ. An icon
        // that fails to load gives two null images, which are equal and so fail too.
        QImage blank = picture;
        blank.fill(Qt::transparent);
        EXPECT_TRUE(picture != blank) << file.fileName();
    }
}

} // namespace
} // namespace varo
