#include "records/locations/data_blocks.h"

namespace varo {

DataBlocks make_list_of_data_blocks(const Dataset& rows, DateStyle dates) {
    DataBlocks list;
    std::size_t count = 0;
    bool in_block = false;
    const auto number = [&] { return QString::number(list.blocks.size()); };
    const auto begin_block = [&](LoggerTime first, LoggerTime named_after) {
        list.blocks.push_back({{}, {first, first}});
        list.blocks.back().name = "Block" + number() + u' ' + dates.date_text(named_after);
        list.text += "Start" + number() + u' ' + dates.date_time_text(first) + u'\n';
        count = 0;
        in_block = true;
    };
    const auto end_block = [&](LoggerTime last) {
        list.blocks.back().range.to = last;
        list.text += QString(12, u' ') + QString::number(count) + " Samples\n";
        list.text += "End" + number() + "  " + dates.date_time_text(last) + u'\n';
        in_block = false;
    };

    for (std::size_t index = 0; index < rows.size(); ++index, ++count) {
        const LoggerTime time = rows.sam_dt()[index];
        if (!in_block)
            begin_block(rows.type_name()[index] == start_of_block ? time + 1 : time, time);
        if (rows.type_name()[index] == end_of_block) {
            end_block(time - 1);
            list.text += QString(36, u'-') + u'\n';
        }
    }
    if (in_block)
        end_block(rows.sam_dt().back());
    list.text += "---EOF" + QString(28, u'-') + u'\n';
    return list;
}

} // namespace varo
