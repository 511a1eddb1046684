#include "wizards/send_sequence.h"

namespace varo {

bool send_channel_setup(ChannelSender& sender, const std::function<void(RecordSet&)>& write) {
    if (!sender.trips.ok_to_start() || !sender.trips.Ready_To_Start())
        return false;
    // From here on the connected logger's record set is the prepared one.
    if (!sender.logger.update(write))
        return false;
    sender.process.refresh_channels();
    sender.logger.logger_ready_to_start = true;
    return true;
}

} // namespace varo
