/*
 * Checks the real-time gauges at two levels. The first tests call free functions that turn a
 * channel, its probe and a reading into scale texts, bar edges, labels, needle angles and colours.
 * The later ones set up a BarGuage from a RecordSet and Lookups, refresh it with readings and look
 * at what the widget shows. A channel finds its probe by number, so both have to carry the same
 * one for the probe's range and type to apply.
 */
#include "graphs/gauge.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "support/workbench.h"

#include <QLabel>
#include <QLineEdit>

namespace varo {
namespace {

// Lookups that hold nothing but the given probes; an empty list stands for a channel whose probe
// is unknown.
Lookups probes_with(std::vector<Probe> probes) {
    Lookups lookups;
    lookups.probes = std::move(probes);
    return lookups;
}

// The name has spaces around it so that a test can see them trimmed. The decimals are narrowed to
// a byte, as a channel stores them.
Channel channel_with(int probe, int decimals = 2, const char* units = "bar") {
    return {.probe = static_cast<std::uint8_t>(probe),
            .long_name = "  Pressure ",
            .units = units,
            .dec = static_cast<std::uint8_t>(decimals)};
}

TEST(Gauge, ScaleTextsTakeTheirFormatFromTheTop) {
    struct Case {
        double min, max;
        std::array<QString, 6> scale;
    };
    // Six texts run from the maximum down to the minimum in equal steps, and the size of the
    // maximum sets the decimals for all of them: 100 gives none, 5 gives one, 0.5 two and 0.05
    // three. From 40 down to -10 the step is 10, and the negative end takes the same format.
    const std::vector<Case> cases{
        {0, 100, {"100", "80", "60", "40", "20", "0"}},
        {0, 5, {"5.0", "4.0", "3.0", "2.0", "1.0", "0.0"}},
        {0, 0.5, {"0.50", "0.40", "0.30", "0.20", "0.10", "0.00"}},
        {0, 0.05, {"0.050", "0.040", "0.030", "0.020", "0.010", "0.000"}},
        {-10, 40, {"40", "30", "20", "10", "0", "-10"}},
    };
    for (const Case& sample : cases) {
        const Lookups lookups = probes_with({{.pnumber = 15, .rt_type = 1, .min = sample.min, .max = sample.max}});
        EXPECT_EQ(gauge_look(channel_with(15), lookups).scale, sample.scale) << sample.max;
    }
    // No probe has number 99, so the look falls back to a bulb with a scale of zeros, while the
    // name and the decimals still come from the channel.
    const GaugeLook missing = gauge_look(channel_with(99, 9), probes_with({}));
    EXPECT_EQ(missing.scale[0], "0.000");
    EXPECT_EQ(missing.kind(), GaugeKind::bulb);
    EXPECT_EQ(missing.decimals, 6);
    EXPECT_EQ(missing.name, "Pressure");
    // The decimals are a byte: whatever lies above 6 shows 6.
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {127, 6}, {128, 6}, {255, 6}})
        EXPECT_EQ(gauge_look(channel_with(99, stored), probes_with({})).decimals, shown) << stored;
}

TEST(Gauge, TheBarRisesWithinItsRange) {
    // The two numbers of an edge move against each other over 125 units and add up to 175. For 40
    // in 0 to 100 the bar rises 0.4 * 125 = 50, which gives 155 - 50 = 105 and 20 + 50 = 70.
    // Readings beyond the range stop at its ends, and a missing one leaves the bar at the bottom.
    const std::vector<std::pair<double, BarEdge>> cases{
        {40, {105, 70}}, {100, {30, 145}}, {150, {30, 145}}, {-5, {155, 20}}, {0, {155, 20}}, {no_value, {155, 20}},
    };
    for (const auto& [value, edge] : cases)
        EXPECT_EQ(bar_edge(value, 0, 100), edge) << value;
    // A range without width has no share to work out, so the bar stays at the bottom.
    EXPECT_EQ(bar_edge(5, 5, 5), (BarEdge{155, 20}));
}

TEST(Gauge, LabelsShowValuesRawNumbersOrHexadecimal) {
    using enum RtTextType;
    struct Case {
        double value;
        GaugeKind kind;
        RtTextType type;
        QString label;
    };
    // A missing reading becomes "No Data" among values, but the decimal form shows the raw number
    // that stands for it. Decimal rounds, so 99.6 gives 100, and hexadecimal keeps the low 16
    // bits, so 65536 gives 0000. A switch counts as on at 2.5 as well as at 1.
    const std::vector<Case> cases{
        {3, GaugeKind::bar, values, "3.00bar"},
        {no_value, GaugeKind::bar, values, "No Data"},
        {no_value, GaugeKind::bar, decimal, "-999999999 Dec"},
        {99.6, GaugeKind::bar, decimal, "100 Dec"},
        {255, GaugeKind::bar, hexadecimal, "00FF Hex"},
        {171, GaugeKind::bar, hexadecimal, "00AB Hex"},
        {65536, GaugeKind::bar, hexadecimal, "0000 Hex"},
        {0, GaugeKind::on_off, values, "OFF"},
        {2.5, GaugeKind::on_off, values, "ON"},
        {1, GaugeKind::on_time, values, "ON"},
    };
    for (const Case& sample : cases)
        EXPECT_EQ(gauge_label(sample.value, sample.kind, 2, "bar", sample.type), sample.label) << sample.value;
}

TEST(Gauge, DialsPointClockwiseFromTheTop) {
    // Angles are whole degrees: 90.7 on the compass points to 90. The clock dial has 24 hours of
    // 15 degrees, so 6 lies at 90 and 18 at 270. For a flow direction 1 is forward, while 0 and 2
    // both read as reverse. A value without a place on the dial has no angle, and its text tells a
    // bad reading from a missing one.
    const std::vector<std::tuple<double, GaugeKind, std::optional<int>, QString>> cases{
        {90.7, GaugeKind::compass, 90, "E 90"},       {6, GaugeKind::clock, 90, "06:00"},
        {18, GaugeKind::clock, 270, "18:00"},         {1, GaugeKind::flow_direction, 0, "FWD"},
        {0, GaugeKind::flow_direction, 180, "REV"},   {2, GaugeKind::flow_direction, 180, "REV"},
        {361, GaugeKind::compass, std::nullopt, "?"}, {no_value, GaugeKind::clock, std::nullopt, "No Data"},
    };
    for (const auto& [value, kind, angle, text] : cases) {
        EXPECT_EQ(needle_angle(value, kind), angle) << value;
        EXPECT_EQ(dial_text(value, kind), text) << value;
    }
}

TEST(Gauge, ColourSchemesPairABarWithABackground) {
    const QColor red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, cyan{0, 255, 255}, black{0, 0, 0},
        white{255, 255, 255}, orange{255, 127, 0};
    const std::vector<std::pair<int, std::pair<QColor, QColor>>> cases{
        {1, {red, blue}},    {4, {red, white}},   {20, {orange, black}}, {21, {blue, green}},
        {24, {blue, black}}, {25, {green, blue}}, {29, {cyan, blue}},    {32, {cyan, black}},
    };
    // The bar's colour comes first in each pair. Scheme 32 still has colours, and 33 has none.
    for (const auto& [scheme, colours] : cases)
        EXPECT_EQ(gauge_colours(scheme), colours) << scheme;
    EXPECT_EQ(gauge_colours(33), std::nullopt);
}

TEST(Gauge, ASwitchPanelTurnsRedAtZeroAndAnEditedScaleMovesTheBar) {
    FakePrompter prompter;
    RecordSet set;
    set.channel(1) = channel_with(4);
    set.channel(2) = channel_with(15);
    const Lookups lookups = probes_with({{.pnumber = 4, .rt_type = 3, .rt_col = 4, .min = 0, .max = 1},
                                         {.pnumber = 15, .rt_type = 1, .rt_col = 23, .min = 0, .max = 100}});
    BarGuage on_off(1, prompter);
    on_off.setup(set, lookups);
    on_off.refresh(0, RtTextType::values);
    EXPECT_EQ(on_off.panel_colour(), QColor(255, 0, 0));
    // A missing reading isn't zero, so the panel turns green although the text says that there is
    // no data.
    on_off.refresh(no_value, RtTextType::values);
    EXPECT_EQ(on_off.panel_colour(), QColor(0, 255, 0));
    EXPECT_EQ(on_off.value_text(), "No Data");

    BarGuage bar(2, prompter);
    bar.setup(set, lookups);
    EXPECT_EQ(bar.panel_colour(), QColor(255, 255, 255));
    bar.show();
    // Box 1 holds the top of the scale. Until the edit is finished the bar is still measured
    // against 100, so 40 stays at the edge it has in that range.
    type_into(bar.scale_box(1), "50");
    bar.refresh(40, RtTextType::values);
    EXPECT_EQ(bar.bar(), (BarEdge{105, 70})) << "the box is still being edited";
    // Leaving the box takes the new top over: 40 of 50 is 0.8 * 125 = 100, so the edges become 155
    // - 100 = 55 and 20 + 100 = 120.
    press_key(bar.scale_box(1), Qt::Key_Tab);
    bar.refresh(40, RtTextType::values);
    EXPECT_EQ(bar.bar(), (BarEdge{55, 120}));
}

TEST(Gauge, ShowsLongNamesValuesAndScalesWholeAboveTheBar) {
    FakePrompter prompter;
    RecordSet set;
    set.channel(1) = {.probe = 15, .long_name = "Upstream Pressure 22", .units = "m3/hour", .dec = 6};
    BarGuage gauge(1, prompter);
    gauge.setup(set, probes_with({{.pnumber = 15, .rt_type = 2, .min = -2500000, .max = 7500000}}));
    gauge.show();
    // Compares the text in the widget's current font with the widget's size, and allows the height
    // one pixel over.
    const auto whole = [](const QWidget& widget, const QString& text) {
        const QFontMetrics metrics(widget.font());
        return metrics.horizontalAdvance(text) <= widget.width() && metrics.height() <= widget.height() + 1;
    };
    const auto& name = child<QLabel>(gauge, "Label1");
    const auto& value = child<QLabel>(gauge, "Label2");
    EXPECT_TRUE(whole(name, name.text())) << name.text();
    // One gauge takes the readings in turn, so the short last one is checked on a label that has
    // just held long texts.
    for (const auto& [reading, type] : std::vector<std::pair<double, RtTextType>>{
             {1234567.123456, RtTextType::values}, {no_value, RtTextType::decimal}, {3, RtTextType::values}}) {
        gauge.refresh(reading, type);
        EXPECT_TRUE(whole(value, value.text())) << value.text();
        EXPECT_LT(value.geometry().bottom(), 29) << "the panel's top edge is drawn below the label";
    }
    for (int number = 1; number <= 6; ++number) {
        const QLineEdit& box = gauge.scale_box(number);
        EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.text()), box.width() - 4) << box.text();
        EXPECT_LT(box.geometry().right(), 48) << "left of the panel";
        // The six boxes must share one font, even where a shorter number would have room for a
        // larger one.
        EXPECT_EQ(box.font(), gauge.scale_box(1).font());
    }
}

TEST(Gauge, TellsOfAWindDirectionBeyond360OncePerValue) {
    FakePrompter prompter;
    RecordSet set;
    set.channel(3) = channel_with(5);
    BarGuage compass(3, prompter);
    compass.setup(set, probes_with({{.pnumber = 5, .rt_type = 4, .min = 0, .max = 360}}));
    // Five of the six readings lie beyond 360 but three messages are expected, so a display that
    // is refreshed over and over doesn't repeat itself for an unchanged direction.
    for (double value : {400.0, 400.5, 400.0, 90.0, 400.0, 500.0})
        compass.refresh(value, RtTextType::values);
    EXPECT_EQ(prompter.texts(), QStringList(3, "Wind Direction is Greater then 360deg ???"));
    EXPECT_EQ(prompter.last().icon, Icon::none);
    // A reading within the circle moves the needle again after the bad ones.
    compass.refresh(45, RtTextType::values);
    EXPECT_EQ(compass.angle(), 45);
}

} // namespace
} // namespace varo
