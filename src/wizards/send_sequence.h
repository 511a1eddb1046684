// The one way in which the wizards change a logger: prepare the record set, store the channels, write them all.
#pragma once

#include "link/conversations/trips.h"

namespace varo {

/// The pieces of the link that a wizard's Send uses.
struct ChannelSender {
    ConnectedLogger& logger;
    DlProcess& process;
    Trips& trips;
};

/// Asks, unless a record set is prepared already, whether the dataset may be closed; prepares the record set; stores
/// `write` in it and writes every channel page and page 3 to the logger. False when it went no further than the
/// question or the preparation: then nothing has been stored or sent, and the user knows why.
bool send_channel_setup(ChannelSender& sender, const std::function<void(RecordSet&)>& write);

} // namespace varo
