#include "wizards/send_sequence.h"

namespace varo {

bool send_channel_setup(const ChannelSender& sender, std::function<void(RecordSet&)> write) {
    if (!sender.trips.ok_to_start())
        return false;
    // The window may be closed while the logger's count is read; the link's pieces outlast it.
    return sender.trips.Ready_To_Start([sender, write = std::move(write)] {
        // From here on the connected logger's record set is the prepared one.
        if (!sender.logger.update(write))
            return;
        sender.process.refresh_channels();
        sender.logger.logger_ready_to_start = true;
    });
}

} // namespace varo
