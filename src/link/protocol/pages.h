// The configuration pages and the channel page, to and from their bytes.
#pragma once

#include "records/record_set.h"

namespace varo {

/// Pages count from 1 to 10, which is page A.
constexpr int page_count = 10;
constexpr int white_list_page = 9;
constexpr int channel_page_size = 102;

int page_size(int page);
QByteArray write_page(int page, const RecordSet& set);
void read_page(int page, QByteArrayView bytes, RecordSet& set);

/// Leaves the white list as page 9 carries it: a number begins with "+" and ends in a zero byte, the rest is erased.
void tidy_white_list(RecordSet& set);

QByteArray write_channel_page(int number, const Channel& channel);
/// False, with nothing stored, when the page names no channel from 1 to 30.
bool read_channel_page(QByteArrayView bytes, RecordSet& set);

} // namespace varo
