/*
 * Numbers the blocks of a dataset by its marker rows and narrows the view's filter to a run of
 * them. follow_view() copies the rows in view, lists their blocks and resets both spinners; it
 * runs once at construction and again whenever the view reports a change. select_data() works out
 * the time range from that copy, not from the view, then stores it in the view and sets it as the
 * filter.
 */
#include "reports/block_select.h"

#include "platform/prompter.h"
#include "records/locations/data_blocks.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace varo {

Dataset rows_in_view(const DatasetSnapshot& dataset) {
    Dataset rows;
    const RowOrder order = dataset.in_table_order(Rows::all);
    rows.reserve(order.size());
    for (const std::uint32_t index : order)
        rows.append(dataset.rows->row(index));
    return rows;
}

// The last block needs no end marker: two markers make three blocks. An empty dataset counts as
// one block, which gives the spinners a valid range.
int count_blocks(const Dataset& rows) {
    return 1 + static_cast<int>(std::ranges::count(rows.type_name(), end_of_block.toString()));
}

// With end markers at seconds 1000 and 2000 and start markers at 1001 and 2001 there are three
// blocks. Block 2 alone then gives 1002 to 1999, a second inside its markers at either end.
TimeRange block_range_of(const Dataset& rows, int first, int last, TimeRange before) {
    TimeRange range = before;
    const auto times = rows.sam_dt();
    const auto names = rows.type_name();
    if (rows.empty())
        return range;
    // The first block begins with the first row and the last one ends with the last row, so
    // neither needs a marker.
    if (first == 1) {
        range.from = times.front();
    } else {
        // Counting starts at 1 because the first start marker met opens block 2.
        int block = 1;
        for (std::size_t index = 0; index < rows.size(); ++index)
            if (names[index].trimmed() == start_of_block && ++block == first) {
                range.from = times[index] + 1;
                break;
            }
    }
    if (last == count_blocks(rows)) {
        range.to = times.back();
    } else {
        // Counting starts at 0 here because the first end marker closes block 1.
        int block = 0;
        for (std::size_t index = 0; index < rows.size(); ++index)
            if (names[index].trimmed() == end_of_block && ++block == last) {
                range.to = times[index] - 1;
                break;
            }
    }
    return range;
}

BlockSelect::BlockSelect(DatasetView& view, DateStyle dates, Prompter& prompter)
    : view_(view), dates_(dates), prompter_(prompter) {
    setObjectName("block_select");
    setWindowTitle("Data Blocks");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    auto* list = list_ = new QPlainTextEdit;
    list->setObjectName("blocks");
    list->setAccessibleName("Data blocks");
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = list->font();
    fixed.setFamily("monospace");
    // The hint lets Qt choose another fixed-pitch font where no family of that name is installed.
    fixed.setStyleHint(QFont::Monospace);
    list->setFont(fixed);
    list->setMinimumSize(list->fontMetrics().horizontalAdvance(QString(40, u'0')),
                         12 * list->fontMetrics().lineSpacing());

    first_ = new QSpinBox;
    first_->setObjectName("first_block");
    last_ = new QSpinBox;
    last_->setObjectName("last_block");
    // The two spinners push each other so that the first block does not pass the last. This
    // settles at once: raising the first to 5 sets the last to 5, and the other handler then finds
    // nothing to change.
    connect(first_, &QSpinBox::valueChanged, this, [this](int first) {
        if (first > last_->value())
            last_->setValue(first);
    });
    connect(last_, &QSpinBox::valueChanged, this, [this](int last) {
        if (last < first_->value())
            last_->setValue(first_->value());
    });
    auto* form = new QFormLayout;
    add_row(form, "Select Data from Start of Block", first_);
    add_row(form, "To End of Block", last_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(make_button("Select Data", "select", [this] { select_data(); }));
    buttons->addWidget(make_button(
        "Close", "close", [this] { close(); }, "exit"));

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(plain_label("Data Blocks of the Location", "heading"));
    column->addWidget(list, 1);
    column->addLayout(form);
    column->addLayout(buttons);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->addWidget(frame);

    // Comes after the list and both spinners have been made, because it fills them.
    follow_view();
    connect(&view_, &DatasetView::changed, this, &BlockSelect::follow_view);
}

void BlockSelect::follow_view() {
    rows_ = rows_in_view(view_.snapshot());
    const int blocks = count_blocks(rows_);
    view_.blocks_in_loc_file = blocks;
    list_->setPlainText(make_list_of_data_blocks(rows_, dates_).text);
    // Any change of the view brings both spinners back to block 1, as the numbers belong to the
    // rows now listed.
    for (QSpinBox* spinner : {first_, last_}) {
        spinner->setRange(1, blocks);
        spinner->setValue(1);
    }
}

void BlockSelect::select_data() {
    // The block range already in the view is passed as the fallback for an end whose marker is not
    // found.
    const TimeRange range = block_range_of(rows_, first_->value(), last_->value(), view_.block_range);
    view_.block_range = range;
    // The window closes on its choice: it goes on showing the blocks that the choice was made from.
    disconnect(&view_, &DatasetView::changed, this, &BlockSelect::follow_view);
    view_.set_filter(range);
    prompter_.tell(
        {"Data Range\nFrom " + dates_.date_time_text(range.from) + "    To " + dates_.date_time_text(range.to),
         "Data Range", Icon::information, std::chrono::seconds(5)});
    close();
}

} // namespace varo
